#include "main/app_startup.h"

#include <optional>

#include <QApplication>
#include <QCoroTask>
#include <QEvent>
#include <QVBoxLayout>

#include "common/manager/oss_manager.h"
#include "database/app_database.h"
#include "framework/app_context.h"
#include "framework/app_info_util.h"
#include "framework/controller_registry.h"
#include "framework/delay_scheduler.h"
#include "lib_base/click/click_debounce.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/dialog_builder/desktop_device_conflict_dialog.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "main/database_start.h"
#include "manager/idle_timeout_manager.h"
#include "manager/study_time_manager.h"
#include "network/sentence_800/sentence_api.h"
#include "new/pages/login/desktop_login_page.h"
#include "new/pages/start/start_device_facts.h"
#include "new/pages/start/start_logic.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "new/utils/session_services.h"
#include "new/utils/user_network_session.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "service/online_args/online_args_service.h"
#include "service/online_args/online_param_provider.h"
#include "service/online_args/online_param_util.h"
#include "theme/keyboard_focus_ring.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/user_utils.h"
#include "utils/windows_log_upload.h"
#include "utils/windows_logger.h"
#include "window/frameless_window.h"
#include "window/window_manager.h"

namespace {

QCoro::Task<void> registerOnlineParams() {
    ControllerRegistry::instance().putPermanent(
        std::make_shared<OnlineParams>(co_await OnlineService::initOnlineParams()));
}

QCoro::Task<QString> logUploadDeviceCode() {
    const std::optional<QString> code = co_await UserUtils::getDeviceCode();
    co_return code.value_or(QString());
}

BackgroundInitSteps appBackgroundInitSteps() {
    return {
        .initDataBase =
            [] { startFreshDatabaseOrStop(AppDatabase::instance(), &showStartStopNotice); },
        .initStorageClient = [] { return OSSManager::instance().initClient(); },
        .initApp = [] { initApp(); },
        .uploadSavedLogs = [] { appContext().tasks().start(windowsLogUpload().uploadSavedLogs()); },
        .initOnlineParams = &registerOnlineParams,
    };
}

}  // namespace

namespace {

struct StartupFrameRefresh {
    Rx<int64_t> counter{0};
};

}  // namespace

Rx<int64_t>& startupFrameRefresh() {
    return AppContext::current("The start-up frame refresh").state<StartupFrameRefresh>().counter;
}

void triggerStartupFrameRefresh() {
    startupFrameRefresh().set(startupFrameRefresh().value() + 1);
}

namespace {

constexpr QSizeF kDesktopInitialSize(1228.8, 768);

// Minimum and size 1228.8 x 768 as far as the screen's available area allows, centred.
void fitToStartSize(runtime::WindowManager& window) {
    window.setMinimumSize(kDesktopInitialSize);
    window.setSize(kDesktopInitialSize);
    window.center();
}

}  // namespace

void setUpStartWindow(runtime::WindowManager& window, runtime::FramelessWindow& frame,
                      DelayScheduler& scheduler, QObject* context) {
    fitToStartSize(window);
    window.setTitle(QStringLiteral("OravinSonara系统"));
    // Mapped once, at its place, size and title: nothing moves or retitles after it shows.
    frame.show();
    window.show();
    // Only a shown window knows the frame the window system gave it: on a screen too small for
    // the start size with that frame, the window is fitted again; elsewhere nothing changes.
    fitToStartSize(window);
    scheduler.schedule(std::chrono::milliseconds(100), context, [&window] {
        window.setResizable(false);
        window.setMaximizable(false);
        window.hideTitleBar();
        window.show();
    });
}

void installLoginWindowSizeRestore(runtime::WindowManager& window) {
    desktopLoginHooks().restoreWindowSize = [&window] {
        QWidget* target = window.window();
        if (!target) {
            return;
        }
        // A window at the start size stays where the learner put it.
        const QSize before = target->size();
        window.setSize(kDesktopInitialSize);
        if (target->size() != before) {
            window.center();
        }
    };
}

std::shared_ptr<StartLogic> createStartLogic(SpUtil& preferences, const AppNavigation& navigation) {
    return std::make_shared<StartLogic>(StartLogicServices{
        .replaceAllRoutes =
            [&navigation](const QString& route) { RootNavigation::offAllNamed(navigation, route); },
        .triggerStartupFrameRefresh = &triggerStartupFrameRefresh,
        .recordDeviceFacts =
            [&preferences] {
                AppInfoUtil::printInfo();
                recordStartDeviceFacts(preferences, AppInfoUtil::deviceInfo());
            },
        .backgroundInit = appBackgroundInitSteps(),
    });
}

void installStartupSessionServices(AccountSteps& accountSteps,
                                   DeviceConflictPresenter& conflictDialog,
                                   const AppNavigation& navigation) {
    SessionServices services;
    services.accountSteps = &accountSteps;
    services.offAllNamed = [&navigation](const QString& route) {
        RootNavigation::offAllNamed(navigation, route);
    };
    services.initAppData = &initAppData;
    services.clearUserData = &clearUserData;
    services.forgetLoggedOutUser = &forgetLoggedOutUser;
    services.refreshUserViews = &refreshUserViews;
    services.preloadExamChapters = &startMachineExamChapterPreload;
    services.conflictDialog = &conflictDialog;
    services.currentLogUpload = [](bool run) {
        if (run) {
            windowsLogUpload().startCurrentLogUploadTimer();
        } else {
            windowsLogUpload().stopCurrentLogUploadTimer();
        }
    };
    setSessionServices(std::move(services));
    // Requests and records carry the user of the stored session from the first login on.
    appContext().setNetworkSession(std::make_shared<UserNetworkSession>());
}

QCoro::Task<void> forgetLoggedOutUser() {
    co_await sentence800::SentencePracticePreferenceStore::clear();
    StudyTimeManager::instance().clear();
}

WindowsLogUpload& windowsLogUpload() {
    return AppContext::current("The log upload").state<WindowsLogUpload>([] {
        return std::make_unique<WindowsLogUpload>(
            WindowsLogger::instance(), AppContext::current().options().logsFolder, Clock::system(),
            WindowsLogUploadServices{
                .isUserLoggedIn = &UserUtil::isLogin,
                .remoteParameter =
                    [](const QString& name) {
                        const QString value = onlineParamUtil().getValue(name);
                        return value.isEmpty() ? QStringLiteral("off") : value;
                    },
                .deviceCode = &logUploadDeviceCode,
                .deviceId = &AppInfoUtil::getUUID,
            });
    });
}

MyApp::MyApp(DelayScheduler& scheduler, AppNavigation& navigation, QWidget* parent)
    : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(
        RootNavigation::build(navigation, RouteNames::kStart, RoutePage::tables(), this));
    DialogOverlay::attach(this);
    // The program's one click debounce: every guarded control lives below the root view.
    new ClickDebounce(this);
    new KeyboardFocusRing(this);
    qApp->installEventFilter(this);
    // Widgets keep their state, so a refresh repaints the tree instead of rebuilding it.
    startupFrameRefresh().ever(this, [this](int64_t) { update(); });
    for (const int delayMs : {80, 180, 320, 520}) {
        clog(QStringLiteral("start refresh"));
        scheduler.schedule(std::chrono::milliseconds(delayMs), this, &triggerStartupFrameRefresh);
    }
}

MyApp::~MyApp() {
    qApp->removeEventFilter(this);
    // Pages answer the window's hiding (a running exam quits and rebuilds its page): hidden
    // here, while the tree is whole, not by QWidget's destructor, which has begun to take it
    // apart.
    hide();
}

bool MyApp::eventFilter(QObject* watched, QEvent* event) {
    // Presses reach the filter once per widget they propagate through; the window sees each
    // press exactly once.
    const bool pointerDown =
        event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin;
    if (pointerDown && watched->isWindowType()) {
        IdleTimeoutManager::instance().recordInteraction();
    }
    return QWidget::eventFilter(watched, event);
}
