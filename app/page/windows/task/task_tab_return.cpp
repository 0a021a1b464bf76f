/*
 * Unwinds the navigator that holds a page to its first page, then runs the caller's tab switch
 * from a delayed callback, with one step back as the fallback when there is no navigator or the
 * switch throws.
 */
#include "page/windows/task/task_tab_return.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#include <QPointer>

#include "framework/delay_scheduler.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "new/pages/main/main_logic.h"
#include "utils/clog.h"

namespace {

// The tab switch waits until the popped pages have left.
constexpr std::chrono::milliseconds kTaskTabDelay{200};

}  // namespace

void showMainTaskTab(const ShellServices& services) {
    selectMainTab(services, MainLogic::kTaskTab);
}

void backToTaskTab(QWidget* page, std::function<void()> showTaskTab, DelayScheduler& delays) {
    const Route* route = Route::of(page);
    QPointer<Navigator> navigator = route ? route->navigator() : nullptr;
    if (!navigator) {
        clog(QStringLiteral("返回任务tab失败: the page is on no navigator"));
        ones().back();
        return;
    }
    while (navigator->canPop()) {
        navigator->pop();
    }
    delays.schedule(kTaskTabDelay, navigator, [showTaskTab = std::move(showTaskTab)] {
        try {
            // An empty function is turned into an exception here so that it takes the same log and
            // fallback path as a switch that throws.
            if (!showTaskTab) {
                throw std::runtime_error("no task tab");
            }
            showTaskTab();
        } catch (const std::exception& error) {
            clog(QStringLiteral("返回任务tab失败: ") + QString::fromUtf8(error.what()));
            ones().back();
        }
    });
}
