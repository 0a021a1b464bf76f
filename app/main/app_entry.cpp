#include <QDebug>
#include <QPointer>
#include <QStringList>

#include <nlohmann/json.hpp>
#include "framework/global_providers.h"

#include "config/size_config.h"
#include "database/entity_registry.h"
#include "engine/engine.h"
#include "engine/runtime_view.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/delay_scheduler.h"
#include "framework/ui_presenter.h"
#include "http/extra_ca_trust.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/overlay_ui_presenter.h"
#include "lib_base/dialog_builder/desktop_device_conflict_dialog.h"
#include "lib_base/utils/local_record_damage_notice.h"
#include "main/app_composition.h"
#include "main/app_init.h"
#include "main/app_startup.h"
#include "main/controls_composition.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_shell_loads.h"
#include "new/pages/start/start_logic.h"
#include "new/utils/desktop_account_steps.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "platform_channel/host_volume_channel.h"
#include "plugins/brellin/brellin.h"
#include "plugins/desktop_window_manager.h"
#include "theme/application_look.h"
#include "utils/audio_volume_utils.h"
#include "utils/clog.h"
#include "utils/windows_log_upload.h"
#include "utils/windows_logger.h"
#include "window/frameless_window.h"
#include "window/window_manager.h"

namespace {

// The main engine's share of the app: its root view and the application context, destroyed in
// that order when the engine goes (the pages may still use the services while they close).
class AppInstance {
public:
    explicit AppInstance(std::unique_ptr<AppContext> context) : context_(std::move(context)) {
        setUiPresenter(&uiPresenter_);
    }
    ~AppInstance() {
        delete root_.data();
        setUiPresenter(nullptr);
    }
    AppInstance(const AppInstance&) = delete;
    AppInstance& operator=(const AppInstance&) = delete;

    void setRoot(QWidget* root) { root_ = root; }
    AccountSteps& accountSteps() { return accountSteps_; }
    DeviceConflictPresenter& conflictDialog() { return conflictDialog_; }

private:
    std::unique_ptr<AppContext> context_;
    // Read once, after the log exists: the services' https reaches a stand-in through it.
    std::unique_ptr<ExtraCaTrust> extraCaTrust_ = ExtraCaTrust::fromEnvironment();
    OverlayUiPresenter uiPresenter_;
    DesktopAccountSteps accountSteps_;
    DesktopDeviceConflictDialog conflictDialog_;
    QPointer<QWidget> root_;
};

// Fits the main window to its screen; the service lives until the fitting ends.
QCoro::Task<void> maximizeMainWindow(std::shared_ptr<EngineWindowService> window) {
    co_await DesktopWindowManager::maximizeWindowOnCurrentScreen(*window);
}

}  // namespace

// The entry the runtime calls: stores and schema first, then the window, the log, the start
// controller, the provider container and the root view on "/start".
extern "C" __attribute__((visibility("default"))) void app_main(runtime::Engine& engine,
                                                                const QStringList& /*arguments*/) {
    auto* windowManager = engine.service<runtime::WindowManager>();
    auto* framelessWindow = engine.service<runtime::FramelessWindow>();
    auto* view = dynamic_cast<runtime::RuntimeView*>(engine.view());
    if (!windowManager || !framelessWindow || !view) {
        qWarning() << "The window services or the view are missing; the application stays hidden";
        return;
    }
    // Sub-window engines run this entry too; they share the context that the main engine's run
    // built and owns, so every window of the process sees the same services.
    std::shared_ptr<AppInstance> instance;
    if (!AppContext::isInstalled()) {
        AppContext::Options options = appContextOptionsFromEnvironment();
        options.messenger = &engine.messenger();
        instance = std::make_shared<AppInstance>(composeAppContext(std::move(options)));
        engine.registerService(instance);
        AudioVolumeUtils::setChannel(std::make_shared<HostVolumeChannel>(engine.messenger()));
        installApplicationLook();
    }
    Brellin::box().init();
    initializeEntityRegistry();
    clog(QStringLiteral("反射初始化完成"));
    // The screen stays awake: the host holds the desktop's screen-saver inhibit while it runs.
    engine.setNextFrameCallback([windowManager, framelessWindow, view] {
        setUpStartWindow(*windowManager, *framelessWindow, DelayScheduler::system(), view);
    });
    WindowsLogger::instance().init(appContext().options().logsFolder);
    windowsLogUpload().startLoginLogUploadTimer();

    ControlsServices& controls = appContext().controls();
    const std::shared_ptr<StartLogic> startLogic = ControllerRegistry::instance().putPermanent(
        createStartLogic(appContext().preferences(), controls.navigation));
    if (instance) {
        installStartupSessionServices(instance->accountSteps(), instance->conflictDialog(),
                                      controls.navigation);
        installQrCodeDialogRoutes(controls);
        installMainShellLoads(mainShellHooks());
        installLoginWindowSizeRestore(*windowManager);
        mainShellHooks().maximizeWindow = [windowManager] {
            appContext().tasks().start(
                maximizeMainWindow(std::make_shared<EngineWindowService>(*windowManager)));
        };
    }
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    auto* root = new MyApp(DelayScheduler::system(), controls.navigation);
    view->setRootWidget(root);
    // Layouts scale with the window that shows them.
    SizeConfig::instance().setMetricsSource(SizeConfig::windowOf(root));
    if (instance) {
        instance->setRoot(root);
    }
    if (instance) {
        new ExitCloseGuard(*root->window());
    }
    // The start page's first picture is on the screen before the start's work (device facts,
    // the database) begins.
    engine.setNextPaintCallback([startLogic] {
        startLogic->onReady();
        // The window shows the root view: a local record found damaged so far is told now.
        appContext().localRecordDamageNotice().viewReady();
    });
}
