#pragma once

#include <memory>

#include <QPointer>

#include <QCoroTask>

#include "base/desktop_base_page_state_fit.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_base/route/leave_guard.h"
#include "lib_base/route/navigator.h"

// The two ways out of a page holding work: its back bar, and a tab change, which asks the
// guarded pages of the tab's navigator and, when they agree, takes the tab back to its root
// (as the main window does before it shows another tab).
enum class LeaveDoor { back, tab };

inline const char* leaveDoorName(LeaveDoor door) {
    return door == LeaveDoor::back ? "返回" : "tab";
}

// What a tab change asked of the navigator: whether it answered and what.
struct LeaveDoorOutcome {
    bool answered = false;
    bool left = false;
};

inline QCoro::Task<void> leaveDoorTabChange(QPointer<Navigator> navigator,
                                            std::shared_ptr<LeaveDoorOutcome> outcome) {
    outcome->left = co_await navigatorMayLeave(navigator);
    outcome->answered = true;
    if (outcome->left && navigator) {
        while (navigator->canPop()) {
            navigator->pop();
        }
    }
}

// Goes through `door` of `page`, the top page of `navigator`; the question it asks stays open.
inline std::shared_ptr<LeaveDoorOutcome> knockOnLeaveDoor(LeaveDoor door,
                                                          DeskTopBasePageStateFit* page,
                                                          Navigator* navigator) {
    auto outcome = std::make_shared<LeaveDoorOutcome>();
    if (door == LeaveDoor::back) {
        page->goBack();
    } else {
        appContext().tasks().start(leaveDoorTabChange(navigator, outcome));
    }
    return outcome;
}
