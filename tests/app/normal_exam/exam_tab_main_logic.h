#pragma once

#include <memory>

#include "framework/app_context.h"
#include "lib_base/route/navigator.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_state.h"
#include "support/route_test_pages.h"

// A main window controller whose exam tab is a test's navigator `examTab`, beside an empty
// personal-centre tab. The controller makes itself the tab host; `host` is put back over
// `examTab`, so that the test's pages stay on its navigator.
struct ExamTabMainLogic {
    ExamTabMainLogic(NavigatorKey& examTab, std::unique_ptr<FakeMainTabHost>& host)
        : state(std::make_shared<MainState>()) {
        state->navigatorKeys.push_back(std::make_shared<NavigatorKey>());
        state->navigatorKeys.push_back(
            std::shared_ptr<NavigatorKey>(&examTab, [](NavigatorKey*) {}));
        logic = std::make_unique<MainLogic>(appContext().shell(), state);
        host.reset();
        host = std::make_unique<FakeMainTabHost>(QList<NavigatorKey*>{&examTab});
    }

    std::shared_ptr<MainState> state;
    std::unique_ptr<MainLogic> logic;
};
