/*
 * Asks open pages one after another whether they may be left, and turns a callback-style question
 * into something a coroutine can await. LeaveAnswer shares a Decision with the callbacks from
 * decide(); its promise finishes on the first choice or when the last callback is destroyed. Call
 * decide() before choice(), which gives up the object's own share.
 */
#include "lib_base/route/leave_guard.h"

#include <QCoroFuture>
#include <QFuture>
#include <QList>
#include <QPromise>

#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"

struct LeaveAnswer::Decision {
    explicit Decision(std::shared_ptr<std::optional<bool>> value) : value(std::move(value)) {
        promise.start();
    }
    void set(bool left) {
        // The first choice stands; later calls are ignored.
        if (*value) {
            return;
        }
        *value = left;
        promise.finish();
    }
    std::shared_ptr<std::optional<bool>> value;
    // Finished (cancelled) by its destructor when no action ran.
    QPromise<void> promise;
};

QCoro::Task<bool> navigatorMayLeave(QPointer<Navigator> navigator) {
    if (!navigator) {
        co_return true;
    }
    // Guarded pointers are collected up front because the stack can change during each wait; a
    // page deleted meanwhile reads as null and is skipped.
    QList<QPointer<QWidget>> pages;
    for (const Route* route : navigator->routes()) {
        pages.prepend(route->page());
    }
    for (const QPointer<QWidget>& page : pages) {
        auto* guard = dynamic_cast<LeaveGuard*>(page.data());
        if (!guard) {
            continue;
        }
        const bool mayLeave = co_await guard->mayLeave();
        if (!mayLeave) {
            co_return false;
        }
    }
    co_return true;
}

QCoro::Task<bool> openPagesMayLeave(const AppNavigation& navigation) {
    auto rootAsks = navigatorMayLeave(navigation.rootNavigator());
    if (const bool mayLeave = co_await std::move(rootAsks); !mayLeave) {
        co_return false;
    }
    // Asked only now: the root's questions may have changed the tabs.
    const MainTabHost* host = navigation.mainTabHost();
    const NavigatorKey* tab = host ? host->currentTabNavigatorKey() : nullptr;
    auto tabAsks = navigatorMayLeave(tab ? tab->currentState() : nullptr);
    co_return co_await std::move(tabAsks);
}

LeaveAnswer::LeaveAnswer()
    : value_(std::make_shared<std::optional<bool>>()),
      decision_(std::make_shared<Decision>(value_)) {}

std::function<void(bool left)> LeaveAnswer::decide() const {
    return [decision = decision_](bool left) {
        if (decision) {
            decision->set(left);
        }
    };
}

QCoro::Task<bool> LeaveAnswer::choice() {
    const std::shared_ptr<std::optional<bool>> value = value_;
    if (!decision_) {
        // A repeated call does not wait: it returns what is recorded so far, or false.
        co_return value->value_or(false);
    }
    QFuture<void> decided = decision_->promise.future();
    // Without this reset the promise would stay alive here, and a question closed without a choice
    // would leave the wait below hanging.
    decision_.reset();
    co_await decided;
    co_return value->value_or(false);
}
