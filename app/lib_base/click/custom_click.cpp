#include "lib_base/click/custom_click.h"

#include <chrono>
#include <memory>
#include <optional>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/widgets/tap_target.h"
#include "utils/clock.h"
#include "utils/user_utils.h"

namespace {

struct ClickDebounceState {
    const Clock* clock = &Clock::system();
    std::optional<std::chrono::system_clock::time_point> lastTimeClick;
};

ClickDebounceState& clickDebounceState() {
    return AppContext::current("The click debounce").state<ClickDebounceState>();
}

bool customClickNeedsLogin(const std::function<bool()>& isLoggedIn) {
    return !isLoggedIn || !isLoggedIn();
}

// A disabled control is no Tab stop.
Qt::FocusPolicy customClickFocusPolicy(bool disabled) {
    return disabled ? Qt::NoFocus : Qt::TabFocus;
}

}  // namespace

bool ClickDebounce::ableToClick(int intervalMs) {
    using namespace std::chrono;
    ClickDebounceState& state = clickDebounceState();
    const auto now = state.clock->now();
    if (!state.lastTimeClick) {
        // The first click after start is always accepted.
        state.lastTimeClick = now - seconds(1);
    }
    const auto elapsedMs = duration_cast<microseconds>(now - *state.lastTimeClick).count() / 1000;
    // A clock set back before the stamp accepts at once rather than refusing until it catches up.
    if (elapsedMs >= 0 && elapsedMs <= intervalMs) {
        return false;
    }
    state.lastTimeClick = state.clock->now();
    return true;
}

void ClickDebounce::setClock(const Clock* clock) {
    clickDebounceState().clock = clock ? clock : &Clock::system();
}

QColor customClickRippleColor(const CustomClickOptions& options, bool disabled) {
    if (options.rippleColor) {
        return *options.rippleColor;
    }
    return options.enableSplashColor && !disabled ? QColor::fromRgba(0x1A000000)
                                                  : QColor::fromRgba(0x00000000);
}

QWidget* onCustomClick(QWidget* child, std::function<void()> onTap, CustomClickOptions options) {
    auto disabled =
        std::make_shared<bool>(options.disabledNotifier && options.disabledNotifier->value());
    TaskSet* loginTasks = options.loginTasks;
    auto guardedTap = [disabled, loginTasks, isLoggedIn = options.isLoggedIn,
                       onTap = std::move(onTap)] {
        if (*disabled) {
            return;
        }
        if (loginTasks && customClickNeedsLogin(isLoggedIn)) {
            loginTasks->start(UserUtils::goLoginPage());
            return;
        }
        if (!ClickDebounce::ableToClick(ClickDebounce::kIntervalMs)) {
            return;
        }
        if (onTap) {
            onTap();
        }
    };
    // The long tap skips every guard.
    auto longTap = [onLongTap = options.onLongTap](int /*count*/) {
        if (onLongTap) {
            onLongTap();
        }
    };
    auto* ripple = new TouchRipple(child, std::move(guardedTap), std::move(longTap),
                                   std::chrono::seconds(options.longTappableDuration));
    ripple->setBorderRadius(options.borderRadius);
    ripple->setRippleColor(customClickRippleColor(options, *disabled));
    ripple->setFocusPolicy(customClickFocusPolicy(*disabled));
    if (Rx<bool>* notifier = options.disabledNotifier) {
        notifier->ever(ripple, [ripple, disabled, options = std::move(options)](const bool& value) {
            *disabled = value;
            ripple->setRippleColor(customClickRippleColor(options, value));
            ripple->setFocusPolicy(customClickFocusPolicy(value));
        });
    }
    return ripple;
}

QWidget* onClick(QWidget* child, std::function<void()> onTap) {
    return new TapTarget(child, std::move(onTap));
}
