#pragma once

#include <cstdint>
#include <memory>

#include <QCoroTask>
#include <QWidget>

#include "framework/rx.h"

class AccountSteps;
class AppNavigation;
class DelayScheduler;
class DeviceConflictPresenter;
class SpUtil;
class StartLogic;
class WindowsLogUpload;

namespace runtime {
class FramelessWindow;
class WindowManager;
}  // namespace runtime

// Grows by one at each request to build the page tree afresh.
Rx<int64_t>& startupFrameRefresh();
void triggerStartupFrameRefresh();

// The desktop window at start: minimum and initial size 1228.8 x 768, centred, titled, then
// shown through `frame`; 100 ms later neither resizable nor maximisable, and shown (raised) again.
void setUpStartWindow(runtime::WindowManager& window, runtime::FramelessWindow& frame,
                      DelayScheduler& scheduler, QObject* context);

// Lets every login window after the first give the window its start size again, centred, when
// the main window had made it fill the screen.
void installLoginWindowSizeRestore(runtime::WindowManager& window);

// The start controller on the application's own services.
std::shared_ptr<StartLogic> createStartLogic(SpUtil& preferences, const AppNavigation& navigation);

// What the session reaches of start-up's services, and the network layer's view of the
// signed-in user.
void installStartupSessionServices(AccountSteps& accountSteps,
                                   DeviceConflictPresenter& conflictDialog,
                                   const AppNavigation& navigation);

// What a logout clears of the features: the sentence-practice preferences, then the study time.
QCoro::Task<void> forgetLoggedOutUser();

// The log uploads of this process, on the logger of clog().
WindowsLogUpload& windowsLogUpload();

// The root view: the root navigator of `navigation` on "/start". Every mouse press or touch
// anywhere in the application counts as an interaction for the idle timeout; four start-up refresh
// pulses follow its creation.
class MyApp : public QWidget {
    Q_OBJECT
public:
    MyApp(DelayScheduler& scheduler, AppNavigation& navigation, QWidget* parent = nullptr);
    ~MyApp() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
