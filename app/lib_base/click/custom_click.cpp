/*
 * Wraps a widget in a control that runs a callback when tapped. The custom variant passes a tap
 * through three tests in order: disabled, login, debounce. A shared flag follows the optional
 * notifier, so the tap test, the ripple colour and the focus policy change together.
 */
#include "lib_base/click/custom_click.h"

#include <chrono>
#include <memory>

#include "framework/task_set.h"
#include "lib_base/click/click_debounce.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/widgets/tap_target.h"
#include "utils/user_utils.h"

namespace {

bool customClickNeedsLogin(const std::function<bool()>& isLoggedIn) {
    // Without a login test the user counts as logged out.
    return !isLoggedIn || !isLoggedIn();
}

// A disabled control is no Tab stop.
Qt::FocusPolicy customClickFocusPolicy(bool disabled) {
    return disabled ? Qt::NoFocus : Qt::TabFocus;
}

}  // namespace

QColor customClickRippleColor(const CustomClickOptions& options, bool disabled) {
    // An explicit colour wins even while disabled; otherwise the splash is black at alpha 0x1A,
    // about 10%, or fully transparent.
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
    // The ripple that runs the tap, known once it is made; its debounce is the one of its tree.
    auto tapArea = std::make_shared<QWidget*>(nullptr);
    auto guardedTap = [disabled, loginTasks, tapArea, isLoggedIn = options.isLoggedIn,
                       onTap = std::move(onTap)] {
        if (*disabled) {
            return;
        }
        // Tested only when loginTasks is given, and before the debounce, so a tap that leads to
        // the login page does not move the shared stamp.
        if (loginTasks && customClickNeedsLogin(isLoggedIn)) {
            loginTasks->start(UserUtils::goLoginPage());
            return;
        }
        // After a tap accepted at 0 ms, one at 300 ms is still refused and one at 301 ms runs,
        // even if the first hit another control under the same debounce.
        if (!ClickDebounce::of(*tapArea).ableToClick(ClickDebounce::kIntervalMs)) {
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
    *tapArea = ripple;
    ripple->setBorderRadius(options.borderRadius);
    ripple->setRippleColor(customClickRippleColor(options, *disabled));
    ripple->setFocusPolicy(customClickFocusPolicy(*disabled));
    if (Rx<bool>* notifier = options.disabledNotifier) {
        // The options move into this handler, which needs them to work out the colour again at
        // each change.
        notifier->ever(ripple, [ripple, disabled, options = std::move(options)](const bool& value) {
            *disabled = value;
            ripple->setRippleColor(customClickRippleColor(options, value));
            ripple->setFocusPolicy(customClickFocusPolicy(value));
        });
    }
    return ripple;
}

// The disabled and login tests of onCustomClick play no part here.
QWidget* onClick(QWidget* child, std::function<void()> onTap) {
    return new TapTarget(child, std::move(onTap));
}
