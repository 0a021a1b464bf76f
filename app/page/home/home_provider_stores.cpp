// The home provider's work with the other global stores: its construction over the study and
// mock-exam record stores, the start of its loads, the frequent-word figures and the logout
// wipe.
#include <exception>
#include <memory>
#include <utility>

#include "database/app_database.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "new/model/machine_exam_stores.h"
#include "new/utils/user_util.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "page/home/home_services.h"

const Provider<HomeProvider> homeProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<HomeModel>();
    const HomeServices& services = homeServices();
    return std::make_unique<HomeProvider>(services, locator.get<HomeModel>(),
                                          services.examRecords());
}};

void HomeProvider::initHomeData() {
    services_.tasks.start(getExamScore());
    services_.tasks.start(services_.loadCourseList());
    services_.tasks.start(sortCompareCourse());
    getCurrentWeekMachineRecords();
}

void HomeProvider::updateFrequentWordData() {
    if (UserUtil::user().userId.isEmpty()) {
        return;
    }
    const FrequentWordModel& words = globalProvider().read(frequentWordProvider);
    HomeModel next = state();
    next.totalNumber = static_cast<int>(words.testWords.size());
    next.flatTongueRatio = words.flatTongueRatio;
    next.noseWordsRatio = words.noseWordsRatio;
    next.nlhfWordsRatio = words.nlhfWordsRatio;
    next.jqxWordsRatio = words.jqxWordsRatio;
    next.otherWordsRatio = words.otherWordsRatio;
    setState(std::move(next));
}

void HomeProvider::clearData() {
    // A ranking of the learner who leaves must not publish after the wipe.
    ++rankingGeneration_;
    mutableState().currentWeekMachineRecords = std::make_shared<WeekScores>();
    HomeModel next = state();
    next.examScoreTotalInfoEntity = ExamScoreTotalInfoEntity{};
    next.currentWeekMachineRecords = std::make_shared<WeekScores>();
    next.totalNumber = 0;
    next.flatTongueRatio = 0.0;
    next.noseWordsRatio = 0.0;
    next.nlhfWordsRatio = 0.0;
    next.jqxWordsRatio = 0.0;
    next.otherWordsRatio = 0.0;
    next.currentCompareCourseSort.clear();
    next.trainPageCompareCourseSort.clear();
    next.trainPagePronunciationSort.clear();
    setState(std::move(next));
    globalProvider().readNotifier(frequentWordProvider).clear();
    services_.practice.clear();
    // Closed first, then deleted; the next use opens a new file.
    try {
        services_.database.deleteDatabase();
    } catch (const std::exception&) {
        // Logged by the database; the logout goes on.
    }
}
