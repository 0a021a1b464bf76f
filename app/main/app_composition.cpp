#include "main/app_composition.h"

#include <QDir>
#include <QStandardPaths>

#include "base/base_audio_service.h"
#include "base/global_audio_desktop_manager.h"
#include "common/manager/evaluation_manager.h"
#include "common/manager/oss_manager.h"
#include "common/manager/wx_manager.h"
#include "common/provider/machine_exam_provider.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/delay_scheduler.h"
#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "framework/shared_views.h"
#include "framework/ui_presenter.h"
#include "http/api.h"
#include "http/http.h"
#include "http/http_manager.h"
#include "http/network_session.h"
#include "lib_audio_record/ffmpeg_utils.h"
#include "lib_audio_record/media_engine.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_audio_record/record_utils.h"
#include "lib_base/controls_services.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "main/controls_composition.h"
#include "main/desktop_shell_install.h"
#include "manager/idle_timeout_manager.h"
#include "manager/midnight_reload.h"
#include "manager/study_time_manager.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "new/base/page_builders/intensive_train_test_desktop_page_builder.h"
#include "new/base/page_builders/intensive_train_test_page_builder.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "new/pages/exam/course/course_content/course_content_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_hooks.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_page.h"
#include "new/pages/login/desktop_login_page.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/study/course/course_detail/course_detail_view.h"
#include "new/pages/study/course/course_detail/course_detail_win_view.h"
#include "new/route/basic_train_result_page_builder.h"
#include "new/route/machine_exam_desktop_page_builder.h"
#include "new/route/navigator_get_extension.h"
#include "new/route/navigator_vodu_vodez.h"
#include "new/route/normal_exam_result_page_builder.h"
#include "new/route/proposition_speaking_result_page_builder.h"
#include "new/utils/region_switch_manager.h"
#include "new/utils/session_services.h"
#include "page/exam/basic_train/basic_train_result_desktop_page.h"
#include "page/exam/basic_train/basic_train_result_page.h"
#include "page/exam/basic_train/basic_train_test_page.h"
#include "page/exam/compare_course/compare_course_result_provider.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_desktop_page.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_page.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_page.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record_pages.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_builder.h"
#include "page/exam/machine_exam/machine_result/machine_result_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_page_builder.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/machine_test/machine_test_page.h"
#include "page/exam/machine_exam/machine_test/widget/loading_widget.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_widget.h"
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice.h"
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice_builder.h"
#include "page/exam/normal_exam/article_reading/article_reading_page.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/exam/normal_exam/article_video_reading/article_video_reading_page.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page_builder.h"
#include "page/exam/normal_exam/result_page/normal_exam_result_page.h"
#include "page/exam/normal_exam/topic/topic_record_page.h"
#include "page/exam/normal_exam/topic/topic_record_page_builder.h"
#include "page/exam/video_exam/course_detail_page.h"
#include "page/exam/wrong_word_retest/wrong_word_pages.h"
#include "page/exam/wrong_word_retest/wrong_word_result_refreshers.h"
#include "page/home/frequent_wrong_word/frequent_word_page.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "page/login/phone/phone_page.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "page/windows/exam/page/chapter_practice_desk_top_page.h"
#include "page/windows/exam/page/machine_exam_desktop_page.h"
#include "page/windows/mine/basic_exam_all_record_desktop_page.h"
#include "page/windows/mine/basic_exam_all_record_desktop_page_builder.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/practice/page/basic_train/basic_train_test_desktop_page.h"
#include "page/windows/practice/page/compare_course/compare_course_pages.h"
#include "page/windows/practice/page/frequent_word/frequent_word_windows_page.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/article_reading_record/article_reading_record_desktop_page.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"
#include "page/windows/practice/page/normal_exam/normal_exam_chapter/normal_exam_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/record/normal_exam_record_desktop_page.h"
#include "page/windows/practice/page/normal_exam/record_detail/reading_record_detail_desktop_page.h"
#include "page/windows/practice/page/normal_exam/result/normal_exam_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_and_record_pages.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_pages.h"
#include "plugins/nerio/nerio_engine_platform_channel.h"
#include "service/unsaved_results.h"
#include "service/word_pinyin_match_service.h"
#include "utils/clock.h"
#include "utils/compute_manager.h"
#include "utils/console_print.h"
#include "utils/oss_client.h"
#include "utils/test/context_train_engine.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_engine_utils.h"
#include "utils/toast_utils.h"
#include "utils/windows_logger.h"
#include "widget/bottom_sheet/bottom_train_sheet.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/dialog/unsaved_results_dialogs.h"
#include "widget/progress_bar/recording_volume.h"

AppContext::Options appContextOptionsFromEnvironment() {
    AppContext::Options options;
    // The data folder, not the working one: a program started from anywhere keeps its files
    // in one place the user can write to.
    const QDir dataFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    options.preferencesFile = dataFolder.filePath(QStringLiteral("preferences.json"));
    options.databaseFolder = dataFolder.absoluteFilePath(QStringLiteral("databases"));
    options.logsFolder = WindowsLogger::defaultLogsFolder();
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
        c.settings_ =
            given.settings
                ? given.settings
                : std::make_shared<const ServiceSettings>(ServiceSettings::fromEnvironment());
        c.networkSession_ = std::make_shared<FixedNetworkSession>();
        c.delayScheduler_ =
            given.delayScheduler ? given.delayScheduler : createTimerDelayScheduler();
        c.mediaScheduler_ = given.mediaScheduler ? given.mediaScheduler
                                                 : createSystemMediaScheduler(*c.delayScheduler_);
    }

    static void composeData(AppContext& c) {
        const AppContext::Options& given = c.options_;
        c.preferences_ = AppContext::make<SpUtil>(given.preferencesFile);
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
        recordingVolumeSource().query = []() -> QCoro::Task<double> {
            co_return appContext().testEngine().getVolumeValue();
        };
    }

    // The evaluation of a recording that every scoring flow runs, over the context's engine.
    static void composeEvaluation(AppContext& c) {
        c.evaluationRun_ = std::make_shared<const EvaluationRun>(contextTrainEngine(),
                                                                 &TestEngineUtils::engineModel);
    }

    static void composeControls(AppContext& c) { c.controls_ = composeControlsServices(c); }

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

namespace {

// The mock exam: its flow, results and records, and its desktop pages.
void registerMockExamPages() {
    // The mark the reading, topic and retest pages show while a recording is scored.
    sharedViews().scoringDots = [] { return new ThreeDotsLoading; };
    // The page a finished test and a past exam's record open.
    setMachineResultDesktopPage(std::make_shared<MachineResultDesktopPageBuilder>());
    // The mobile result page, opened by the comment and record views.
    MachineResultPageBuilder::set([](const MachineResultMobilePageArgs& args) -> QWidget* {
        return new MachineResultPage(args.aiPaper);
    });
    MachineTestPageBuilder::set(
        [](const MachineTestPageArgs& args) -> QWidget* { return new MachineTestPage(args); });
    ChapterPracticePageBuilder::set([](const ChapterPracticePageArgs& args) -> QWidget* {
        return new ChapterPracticePage(args);
    });
    RealModeExamPageBuilder::set(
        [](const RealModeExamPageArgs& args) -> QWidget* { return new RealModeExamPage(args); });
    ChapterPracticeDeskTopPageBuilder::set(
        [](const ChapterPracticeDeskTopPageArgs& args) -> QWidget* {
            return new ChapterPracticeDeskTopPage(args);
        });
    MachineExamDesktopPageBuilder::set([](const MachineExamDesktopPageArgs& args) -> QWidget* {
        return new MachineExamDesktopPage(args);
    });
    registerMachineExamRecordPages();
    BasicExamAllRecordDesktopPageBuilder::set(
        [](const BasicExamAllRecordDesktopPageArgs&) -> QWidget* {
            return new BasicExamAllRecordDesktopPage;
        });
    RealModeTestDesktopPageBuilder::set([](const RealModeTestDesktopPageArgs& args) -> QWidget* {
        return new RealModeTestDesktopPage(args);
    });
    MachineExamWeaknessWordPracticeBuilder::set(
        [](const MachineExamWeaknessWordPracticeArgs& args) -> QWidget* {
            return new MachineExamWeaknessWordPractice(args.letters, MediaEnvironment::system(),
                                                       appContext().controls().compare);
        });
}

// The basic and intensive training and the wrong-word retest.
void registerTrainingPages() {
    registerWrongWordPages();
    // Leaving a wrong-word set's collection page makes the result page it came from read the set
    // again.
    WrongWordResultRefreshers& refreshers = wrongWordResultRefreshers();
    refreshers.machineExam = [] {
        return globalProvider().readNotifier(machineResultProvider).refreshWrongWord();
    };
    refreshers.normalCourse = [] {
        return globalProvider().readNotifier(normalExamResultProvider).refreshWrongWord();
    };
    refreshers.compareCourse = [] {
        return globalProvider().readNotifier(compareCourseResultProvider).refreshWrongWord();
    };
    // The result of a finished training run and of a training record.
    BasicTrainResultDesktopPageBuilder::set(
        [](const BasicTrainResultDesktopPageArgs& args) -> QWidget* {
            return new BasicTrainResultDesktopPage(
                {args.trainAiPaper ? *args.trainAiPaper : TrainAiPaper(), args.taskId});
        });
    // The phone-layout result of a training record.
    BasicTrainResultPageBuilder::set([](const BasicTrainResultPageArgs& args) -> QWidget* {
        return new BasicTrainResultPage({args.trainAiPaper, args.taskId});
    });
    // The basic and the intensive run the training setup opens.
    registerBasicTrainTestDesktopPage();
    IntensiveTrainTestDesktopPageBuilder::set(
        [](const IntensiveTrainTestDesktopPageArgs& args) -> QWidget* {
            return new IntensiveTrainTestDesktopPage(args);
        });
    // The phone-layout training: its set-up sheet and the test page the sheet starts.
    const ControlsServices& services = appContext().controls();
    setShowTrainBottomSheet([&services](TrainType type, const TrainBottomSheetOptions& options) {
        bottom_train_sheet::openTrainBottomSheet(services, type, options);
    });
    BasicTrainTestPageBuilder::set([](const BasicTrainTestPageArgs& args) -> QWidget* {
        return new BasicTrainTestPage(args);
    });
    // The intensive run the practice state continues.
    IntensiveTrainTestPageBuilder::set([](const IntensiveTrainTestPageArgs& args) -> QWidget* {
        return new IntensiveTrainTestPage(args);
    });
}

// The normal exam's reading, chapters and topics, and the desktop practice pages.
void registerNormalExamPages() {
    // The report of a normal-exam reading, from the records, the comments and a mock-exam part.
    NormalExamResultPageBuilder::set([](const NormalExamResultPageArgs& args) -> QWidget* {
        return new NormalExamResultPage(args);
    });
    // The proposition-speaking result the mock exam swaps in for its topic part.
    PropositionSpeakingResultPageBuilder::set(
        [](const PropositionSpeakingResultPageArgs& args) -> QWidget* {
            return new PropositionSpeakingResultPage(args.arguments);
        });
    NormalExamRecordPageBuilder::set([](const NormalExamRecordPageArgs& args) -> QWidget* {
        return new NormalExamRecordPage(args);
    });
    // The catalogue of a normal-exam course, from the practice tab and the school data page.
    NormalExamChapterDeskTopPageBuilder::set(
        [](const NormalExamChapterDeskTopPageArgs& args) -> QWidget* {
            return new NormalExamChapterDeskTopPage(args);
        });
    // Their desktop page, from the exam home and the training result.
    registerFrequentWordWindowsPage();
    // The close of a topic test whose score post went unanswered.
    TopicRecordPageBuilder::set([](const TopicRecordPageArgs& args) -> QWidget* {
        return new TopicRecordPage(args.audioPath);
    });
    // The timed reading test of a course's characters, words or passage.
    ArticleReadingTestDesktopPageBuilder::set(
        [](const ArticleReadingTestDesktopPageArgs& args) -> QWidget* {
            return new ArticleReadingTestDesktopPage(args);
        });
    // The compact text page the video follow-reading page switches to.
    ArticleReadingPageBuilder::set([](const ArticleReadingPageArgs& args) -> QWidget* {
        return new ArticleReadingPage(args);
    });
    // The phone login page the login checks open.
    registerPhonePage();
    // The free reading over background music that the reading page opens.
    registerArticleReadingRecordDesktopPage();
    // The lesson study and topic pages the normal-exam catalogue and the task page open.
    registerArticleReadingDeskTopPage();
    registerTopicDesktopPage();
    // The video follow-reading page the text page and the course catalogue open.
    ArticleVideoReadingPageBuilder::set([](const ArticleVideoReadingPageArgs& args) -> QWidget* {
        return new ArticleVideoReadingPage(args);
    });
    // The desktop normal-exam result, the lesson's records and a saved free reading.
    NormalExamResultDeskTopPageBuilder::set(
        [](const NormalExamResultDeskTopPageArgs& args) -> QWidget* {
            return new NormalExamResultDeskTopPage(args);
        });
    NormalExamRecordDesktopPageBuilder::set(
        [](const NormalExamRecordDesktopPageArgs& args) -> QWidget* {
            return new NormalExamRecordDesktopPage(args);
        });
    ReadingRecordDetailDesktopPageBuilder::set(
        [](const ReadingRecordDetailDesktopPageArgs& args) -> QWidget* {
            return new ReadingRecordDetailDesktopPage(args);
        });
}

// The compare course, the video courses, the pronunciation table and the tongue twisters.
void registerCoursePages() {
    // The proposition-speaking training offers the other contents of the course it came from.
    propositionSpeakingTrainingHooks().courseChapters = [](const QString& courseId) {
        const auto course = ControllerRegistry::instance().find<CourseContentLogic>(courseId);
        return course ? course->getAllChapter() : std::vector<CourseListDataChapters>();
    };
    // The compare course: its catalogue, course screen, practice, records and result.
    registerCompareCoursePages();
    // The syllable table the sound trainer goes back to.
    registerPronunciationPages();
    // The video course page the school-data and task pages open, and its tab lock.
    registerCourseDetailPages();
    CourseDetailPageBuilder::set([](const CourseDetailPageArgs& args) -> QWidget* {
        return new video_exam::CourseDetailPage(args);
    });
    // The timed tongue-twister test the study page and the task page open.
    registerRklTestAiDeskTopPage();
    // The tongue-twister catalogue the practice tab opens, and the test records.
    registerRklChapterAndRecordPages();
    // The tongue-twister result the test and the records pages open.
    registerRklResultDeskTopPage();
    // The tongue-twister study page the catalogue opens.
    registerDetailsDesktopPage();
}

void registerHomePages() {
    // The frequent and collected words, from the mock-exam records and the training result.
    registerFrequentWordPage();
    // The frequent-word store the trainings, the exams and the word controls update.
    frequentWordStoreSource().store = []() -> FrequentWordStore& {
        return globalProvider().readNotifier(frequentWordProvider);
    };
    // The dashboard figures the exam and practice tabs show and the finished tests refresh.
    homeStoreSource().store = []() -> HomeStore& {
        return globalProvider().readNotifier(homeProvider);
    };
}

void registerSentencePages() {
    // The result page opens a new round of the sentences it shows.
    SentenceLearningPageBuilder::set([](const SentenceLearningArgs& args) -> QWidget* {
        return new SentenceLearningPage(args);
    });
}

// The desktop shell refuses tab changes and the user menu while a desktop test runs, with the
// test's prompt.
void installShellHooks() {
    mainShellHooks().isExamTesting = &isExamTesting;
    // A video task that must be finished holds the tab bar.
    mainShellHooks().canSwitchTab = &canSwitchTab;
    // Each opening of the login window runs the framework's set-up again.
    desktopLoginHooks().initApp = [] { initApp(); };
    desktopLoginHooks().dragArea = [] { return new WindowDragArea; };
    desktopLoginHooks().windowButtons = [] { return new WindowButtons; };
    mainShellHooks().showInterruptDialog = [](const QString& text) {
        globalProvider().readNotifier(articleReadingTestProvider).showDeskTopInterruptDialog(text);
    };
    installDesktopShellCalls();
}

// Screens navigate through the helpers of the framework; the navigators behind them are the
// shell's.
void installNavigation() {
    installOnes(std::make_unique<NavigatorVoduVodez>());
    GetExtension::install(std::make_unique<NavigatorGetExtension>());
}

// The pages one feature opens in another, registered by the library that builds them.
void registerPageBuilders() {
    registerMockExamPages();
    registerTrainingPages();
    registerNormalExamPages();
    registerCoursePages();
    registerHomePages();
    registerSentencePages();
    installShellHooks();
}

}  // namespace

std::unique_ptr<AppContext> composeAppContext(AppContext::Options options) {
    std::unique_ptr<AppContext> context(new AppContext(std::move(options)));
    AppContext& c = *context;
    installNavigation();
    // Services built here may already reach those built before them through their accessors.
    AppComposition::composeBasics(c);
    AppComposition::composeData(c);
    AppComposition::composeNetwork(c);
    AppComposition::composeRegistries(c);
    AppComposition::composeMedia(c);
    AppComposition::composeControls(c);
    AppComposition::composeManagers(c);
    registerPageBuilders();
    AppComposition::composeSpeech(c);
    AppComposition::composeEvaluation(c);
    AppComposition::composeTeardown(c);
    return context;
}
