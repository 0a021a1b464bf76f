/*
 * Runs the application's start-up steps, loads the learner's data after login, clears it at logout
 * and reloads the desktop tabs. A table of callables drives start-up, so the sequence stays
 * separate from the services it touches. The later work goes through notifiers read from the
 * global provider container, which must be set before any of those functions runs. Longer work is
 * mostly handed to a task set instead of awaited, so a function returning does not mean its data
 * has arrived.
 */
#include "main/app_init.h"

#include <chrono>
#include <memory>

#include "common/provider/app_providers.h"
#include "common/provider/practice_provider.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/delay_scheduler.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "framework/ui_presenter.h"
#include "http/api.h"
#include "http/http.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/study/study_provider.h"
#include "page/app/mine_home_model.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/rkl_course/view/audio_player_manager.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "page/home/ranking/ranking_history/ranking_history_model.h"
#include "page/home/ranking/ranking_model.h"
#include "page/mine/setting/setting_model.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/shell_services.h"
#include "page/windows/task/task_desktop_provider.h"
#include "service/online_args/online_param_util.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"
#include "utils/oss_utils.h"
#include "utils/score_result/score_utils.h"
#include "utils/test/train_utils.h"

QJsonObject AppConfig::packageInfo;

void setupServiceLocator(ServiceLocator& locator) {
    locator.registerLazySingleton<AppInfoModel>();
    registerOnlineParamModel(locator);
    locator.registerLazySingleton<AppModel>();
    locator.registerLazySingleton<MineHomeModel>();
    locator.registerLazySingleton<SettingModel>();
    locator.registerLazySingleton<RankingModel>();
    locator.registerLazySingleton<RankingHistoryModel>();
}

void registerAppHttpClients(ControllerRegistry& registry, const ServiceSettings& settings) {
    // Start-up can run again in the same process, so an existing client registry is looked up
    // first and `settings` matters only when none is found. Building a new one each time would
    // leave the controllers already registered on different clients from the HTTP stack.
    std::shared_ptr<HttpClientRegistry> clients = registry.find<HttpClientRegistry>();
    if (!clients) {
        clients = registry.putPermanent(HttpClientRegistry::create(settings));
    }
    registry.putPermanent(clients->untagged());
    // The callback holds its own shared pointer to the registry, so the reference it returns stays
    // valid for as long as the API object keeps the callback.
    registry.putPermanent(
        std::make_shared<API>([clients]() -> HttpClientRegistry& { return *clients; }, &uiPresenter,
                              appContext().logger()));
    // A plain client after the configured one: the registry keeps the first.
    registry.putPermanent(std::make_shared<HttpClient>());
    // One tag serves as both the lookup key and the registration key: the client found under
    // commonTag is registered under commonTag.
    for (const QString& tag : {commonTag, otherTag, testTag}) {
        registry.putPermanent(clients->lookup(tag), tag);
    }
    registerHttpClients(clients);
}

void getPackageInfo() {
    AppConfig::packageInfo = QJsonObject{{"version", "101"}};
}

// Each member must hold a callable, since calling an empty std::function throws. An exception from
// one step also keeps the later ones from starting.
void initApp(const AppInitSteps& steps) {
    steps.setupServiceLocator();
    steps.registerHttpClients();
    steps.startOnlineArgs();
    steps.startStorageCredentials();
    steps.getPackageInfo();
    steps.startCompute();
    steps.resolveLocalFolders();
}

AppInitSteps AppInitSteps::production() {
    // The leading :: is needed: inside this member function the plain names would find the
    // struct's own fields instead of the free functions. The initialisers must also keep the order
    // in which the fields are declared.
    return {
        .setupServiceLocator = [] { ::setupServiceLocator(getIt()); },
        .registerHttpClients =
            [] { registerAppHttpClients(ControllerRegistry::instance(), serviceSettings()); },
        .startOnlineArgs = [] { appContext().tasks().start(onlineParamUtil().initOnlineArgs()); },
        .startStorageCredentials = [] { appContext().tasks().start(OssUtils::initClient()); },
        .getPackageInfo = &::getPackageInfo,
        .startCompute = [] { appContext().tasks().start(initializeCompute()); },
        .resolveLocalFolders = &FileUtils::initFileLocalPath,
    };
}

namespace {

// The topic chapters are loaded ahead, quietly, once the base courses name the topic course.
QCoro::Task<void> preloadTopicChapters() {
    // This reference is used again after the await, so the provider has to outlive the course
    // request.
    Practice& practice = globalProvider().readNotifier(practiceProvider);
    co_await practice.getAllNormalExamBaseCourse();
    const QString topicCourseId = practice.getTopicCourseId();
    // An empty id means there is no topic course to load chapters for, and the task simply ends.
    if (!topicCourseId.isEmpty()) {
        co_await globalProvider()
            .readNotifier(normalExamChapterProvider)
            .getChapterList(topicCourseId, false, false);
    }
}

}  // namespace

void startLearnerDataLoads() {
    globalProvider().readNotifier(frequentWordProvider).initData();
    HomeProvider& home = globalProvider().readNotifier(homeProvider);
    home.initHomeData();
    home.getCurrentWeekMachineRecords();
    globalProvider().readNotifier(practiceProvider).getOnlineTrainData();
    appContext().tasks().start(preloadTopicChapters());
}

QCoro::Task<void> initAppData() {
    AppInfoProvider& appInfo = globalProvider().readNotifier(appInfoProvider);
    AppProvider& app = globalProvider().readNotifier(appProvider);
    appInfo.initAppInfo();
    // Starts from the hooks already set and replaces four of them, so any others are kept. They
    // are installed before the first await, so work running during it already sees them.
    AppProviderHooks hooks = app.hooks();
    hooks.storeOutlineTestWords = &TrainUtils::getAllOurLineTestWords;
    hooks.startTabLoads = &startDesktopTabLoads;
    hooks.selectIndex = &selectDesktopTab;
    hooks.pauseAllPlayers = [] { AudioPlayerManager::instance().pauseAll(); };
    app.setHooks(std::move(hooks));
    co_await app.initTrainOutLineTestWord();
    // The word score file is merged into the bank filled just above.
    startLearnerDataLoads();
    // Started, not awaited: initAppData can complete before the scores are merged.
    appContext().tasks().start(ScoreUtils::initScoreData());
    app.scheduleMidnightReset();
    globalProvider().readNotifier(taskDesktopProvider).scheduleMidnightReset();
}

// Nothing here suspends and a QCoro task starts at once, so all five providers are cleared by the
// time the call returns.
QCoro::Task<void> clearUserData() {
    globalProvider().readNotifier(homeProvider).clearData();
    globalProvider().readNotifier(machineExamResultRecordProvider).clear();
    globalProvider().readNotifier(mineDesktopProvider).clear();
    globalProvider().readNotifier(studyProvider).clear();
    // A different provider from the one above despite the shared name; the namespace tells them
    // apart, and both need clearing.
    globalProvider().readNotifier(course_detail_provider::studyProvider).clear();
    co_return;
}

void refreshUserViews() {
    globalProvider().readNotifier(homeProvider).refreshPage();
}

// Indexes other than 0 and 2 start nothing.
void startDesktopTabLoads(int64_t index) {
    MineDesktopProvider& mine = globalProvider().readNotifier(mineDesktopProvider);
    TaskSet& tasks = mine.services().tasks;
    if (index == 0) {
        tasks.start(mine.getCountTaskStatus());
        tasks.start(mine.getBasicTestRecord());
        // The points tab and the comment page a moment later, once the tab is shown.
        DelayScheduler::system().schedule(std::chrono::milliseconds(300), nullptr, [] {
            // The provider and its state are read when the timer fires, not when the tab is
            // switched. If the learner has moved to points tab 1 within the 300 ms, index 1 is
            // applied and not the earlier one.
            MineDesktopProvider& later = globalProvider().readNotifier(mineDesktopProvider);
            later.changePointTabIndex(later.state().pointTabIndex);
            later.services().tasks.start(
                later.getDuxueComment(later.state().messageTabIndex, later.state().pageNum));
        });
    } else if (index == 2) {
        globalProvider().readNotifier(taskDesktopProvider).refresh();
        tasks.start(mine.getCountTaskStatus());
    }
}

void selectDesktopTab(int64_t index) {
    // The hook carries a 64-bit index and the shell call takes an int, so the index must fit an
    // int.
    selectMainTab(appContext().shell(), static_cast<int>(index));
}
