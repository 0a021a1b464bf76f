#pragma once

#include <QTest>

#include "framework/app_context.h"
#include "framework/task_set.h"
#include "motion_wait.h"
#include "support/event_loop_settle.h"

// Waits until no task of the application context runs, what was posted delivered first: the
// work the last step set going is over, so what it would have done has been done.
[[nodiscard]] inline bool waitForIdleTasks(int timeoutMs = 10000) {
    settleEventLoop();
    return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, timeoutMs);
}

// The same once nothing moves on any window: a page's push or pop may start its work at the end
// of its transition.
[[nodiscard]] inline bool waitForStillAndIdle() {
    return waitForStillApp() && waitForIdleTasks();
}
