#include "main/app_composition.h"

#include <QDir>
#include <QStandardPaths>

#include "base/base_audio_service.h"
#include "base/global_audio_desktop_manager.h"
#include "common/manager/evaluation_manager.h"
#include "common/manager/oss_manager.h"
#include "common/manager/wx_manager.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/delay_scheduler.h"
#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "framework/ui_presenter.h"
#include "http/api.h"
#include "http/http.h"
#include "http/http_manager.h"
#include "http/network_session.h"
#include "lib_audio_record/media_engine.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_audio_record/record_utils.h"
#include "lib_base/controls_services.h"
#include "lib_base/utils/local_record_damage_notice.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/picture_raster_cache.h"
#include "main/controls_composition.h"
#include "main/courses_composition.h"
#include "main/desktop_shell_install.h"
#include "main/home_composition.h"
#include "main/mock_exam_composition.h"
#include "main/normal_exam_composition.h"
#include "main/sentence_800_composition.h"
#include "main/training_composition.h"
#include "manager/idle_timeout_manager.h"
#include "manager/midnight_reload.h"
#include "manager/study_time_manager.h"
#include "new/utils/region_switch_manager.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "page/windows/practice/exam_testing.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "service/unsaved_results.h"
#include "service/word_pinyin_match_service.h"
#include "utils/clock.h"
#include "utils/compute_manager.h"
#include "utils/console_print.h"
#include "utils/ffmpeg_utils.h"
#include "utils/oss_client.h"
#include "utils/test/context_train_engine.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_engine_utils.h"
#include "utils/toast_utils.h"
#include "utils/windows_logger.h"
#include "widget/dialog/unsaved_results_dialogs.h"

AppContext::Options appContextOptionsFromEnvironment() {
    AppContext::Options options;
    // The data folder, not the working one: a program started from anywhere keeps its files
    // in one place the user can write to.
    const QDir dataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    options.preferencesFile = dataFolder.filePath(QStringLiteral("preferences.json"));
    options.databaseFolder = dataFolder.absoluteFilePath(QStringLiteral("databases"));
    options.logsFolder = WindowsLogger::defaultLogsFolder();
    options.pictureCacheFolder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
            .filePath(QStringLiteral("pictures"));
    options.settings = std::make_shared<const ServiceSettings>(ServiceSettings::fromEnvironment());
    return options;
}

// Builds the context's services area by area, in the order the context declares them: each
// area gets what it uses from the areas built before it.
class AppComposition {
public:
    // What every service may use while it is built: the log, the settings and the clocks.
    static void composeBasics(AppContext& c) {
        const AppContext::Options& given = c.options_;
        c.logger_ = AppContext::make<WindowsLogger>(Clock::system(), printToConsole);
        c.localRecordDamageNotice_ = std::make_shared<LocalRecordDamageNotice>();
        c.settings_ =
            given.settings
                ? given.settings
                : std::make_shared<const ServiceSettings>(ServiceSettings::fromEnvironment());
        c.networkSession_ = std::make_shared<FixedNetworkSession>();
        c.delayScheduler_ =
            given.delayScheduler ? given.delayScheduler : createTimerDelayScheduler();
        c.mediaScheduler_ = given.mediaScheduler ? given.mediaScheduler
                                                 : createSystemMediaScheduler(*c.delayScheduler_);
        c.pictureRasters_ = std::make_shared<PictureRasterCache>(given.pictureCacheFolder);
    }

    static void composeData(AppContext& c) {
        const AppContext::Options& given = c.options_;
        c.preferences_ =
            AppContext::make<SpUtil>(given.preferencesFile, *c.localRecordDamageNotice_);
        c.entityRegistry_ = AppContext::make<ModelReflector>();
        c.database_ =
            AppContext::make<AppDatabase>(given.databaseFolder, *c.entityRegistry_, *c.logger_);
    }

    static void composeNetwork(AppContext& c) {
        c.httpClients_ = HttpClientRegistry::create(*c.settings_);
        // What may be replaced while the context lives is read through it at each use.
        const auto settings = [&c]() -> const ServiceSettings& { return c.settings(); };
        const auto session = [&c]() -> const NetworkSession& { return c.networkSession(); };
        const auto httpClients = [&c]() -> HttpClientRegistry& { return c.httpClients(); };
        c.httpManager_ = AppContext::make<HttpManager>(settings, session, &uiPresenter, c.tasks_);
        c.api_ = AppContext::make<API>(httpClients, &uiPresenter, *c.logger_);
        c.ossClient_ = AppContext::make<OssClient>(Clock::system());
        c.ossManager_ = AppContext::make<OSSManager>(
            OssSettings::fromEnvironment(), OSSManager::fetchWith(*c.httpManager_), *c.ossClient_);
    }

    // The toasts, the event bus and the registries the screens look their state up in.
    static void composeRegistries(AppContext& c) {
        c.toasts_ = AppContext::make<ToastUtils>();
        c.eventBus_ = AppContext::make<EventBus>();
        c.serviceLocator_ = AppContext::make<ServiceLocator>();
        c.controllers_ = AppContext::make<ControllerRegistry>();
        c.providers_ = AppContext::make<GlobalProviders>();
        installMachineExamStateLog(c);
    }

    static void composeMedia(AppContext& c) {
        c.compute_ = AppContext::make<ComputeManager>();
        c.audioDesktopManager_ =
            AppContext::make<GlobalAudioDesktopManager>(createMediaEngine, *c.mediaScheduler_);
        c.audioService_ = AppContext::make<AudioService>();
    }

    // The session, the process-wide managers and what keeps unsaved results.
    static void composeManagers(AppContext& c) {
        c.session_ = AppContext::make<SessionServices>();
        c.idleTimeout_ = AppContext::make<IdleTimeoutManager>(Clock::system());
        c.midnightReload_ = AppContext::make<MidnightReload>(Clock::system());
        c.studyTime_ = AppContext::make<StudyTimeManager>();
        c.regionSwitch_ = AppContext::make<RegionSwitchManager>();
        c.evaluation_ = AppContext::make<EvaluationManager>();
        c.wx_ = AppContext::make<WxManager>(createDesktopWxBinding());
        c.wordPinyinMatches_ = AppContext::make<WordPinyinMatchService>();
        c.unsavedResults_ = AppContext::make<UnsavedResults>(
            *c.delayScheduler_, c.tasks_, std::make_shared<DialogUnsavedResultsPresenter>());
    }

    // The speech bridge over the host's channels: one recording level for both recorders, read
    // by the level meters through the engine facade.
    static void composeSpeech(AppContext& c) {
        runtime::BinaryMessenger* messenger = c.options_.messenger;
        if (!messenger) {
            return;
        }
        c.nerioEngine_ =
            std::make_shared<NerioEnginePlatformChannel>(*messenger, *c.mediaScheduler_, c.tasks_);
        c.testEngine_ = std::make_shared<TestEngineUtils>(*c.nerioEngine_);
        NerioEnginePlatformChannel* channel = c.nerioEngine_.get();
        c.recordUtils_ = std::make_shared<RecordUtils>(
            *c.mediaScheduler_, c.tasks_, RecordUtils::Recognizer(), RecordUtils::RecorderFactory(),
            [channel](double percent) { channel->setVolumeValue(percent); });
    }

    // The evaluation of a recording that every scoring flow runs, over the context's engine.
    static void composeEvaluation(AppContext& c) {
        c.evaluationRun_ = std::make_shared<const EvaluationRun>(contextTrainEngine(),
                                                                 &TestEngineUtils::engineModel);
    }

    static void composeControls(AppContext& c) { c.controls_ = composeControlsServices(c); }

    // The pages one feature opens in another, registered by the library that builds them.
    static void composeFeatures(AppContext& c) {
        registerMockExamPages(c);
        registerTrainingPages();
        registerNormalExamPages(c);
        registerCoursePages();
        registerHomePages();
        registerSentencePages();
    }

    // The shell's screens over the features and the controls, and the hooks the layers below
    // call it through.
    static void composeShell(AppContext& c) {
        c.shell_ = composeShellServices(c);
        installShellHooks(*c.shell_);
    }

    // The compute worker last: a request ending here may still start it (the start-up steps
    // run again when their credentials request fails).
    static void composeTeardown(AppContext& c) {
        c.endWorkInFlight_ = [&c] {
            for (const std::shared_ptr<HttpClientRegistry>& replaced : c.replacedHttpClients_) {
                replaced->abortAll();
            }
            c.httpClients().abortAll();
            c.httpManager().abortAll();
            c.api().abortAll();
            c.ossClient().abortAll();
            FfmpegUtils::endAll();
            c.compute().dispose();
        };
    }
};

std::unique_ptr<AppContext> composeAppContext(AppContext::Options options) {
    std::unique_ptr<AppContext> context(new AppContext(std::move(options)));
    AppContext& c = *context;
    // Services built here may already reach those built before them through their accessors.
    AppComposition::composeBasics(c);
    AppComposition::composeData(c);
    AppComposition::composeNetwork(c);
    AppComposition::composeRegistries(c);
    AppComposition::composeMedia(c);
    AppComposition::composeControls(c);
    installShellNavigation(c.controls().navigation);
    AppComposition::composeManagers(c);
    AppComposition::composeFeatures(c);
    AppComposition::composeShell(c);
    AppComposition::composeSpeech(c);
    AppComposition::composeEvaluation(c);
    AppComposition::composeTeardown(c);
    return context;
}
