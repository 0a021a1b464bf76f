#include "main/training_composition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "common/provider/practice_provider.h"
#include "common/provider/practice_training_calls.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "lib_base/controls_services.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/base/page_builders/basic_train_result_page_builder.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "new/base/page_builders/intensive_train_test_desktop_page_builder.h"
#include "new/base/page_builders/intensive_train_test_page_builder.h"
#include "page/exam/basic_train/basic_train_result_desktop_page.h"
#include "page/exam/basic_train/basic_train_result_page.h"
#include "page/exam/basic_train/basic_train_test_page.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/basic_train/unfinished_train_upload.h"
#include "page/exam/compare_course/compare_course_result_provider.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_desktop_page.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_page.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "page/exam/machine_exam/machine_result/bottom_consult_teacher_sheet.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "page/exam/wrong_word_retest/wrong_word_pages.h"
#include "page/exam/wrong_word_retest/wrong_word_result_refreshers.h"
#include "page/windows/practice/page/basic_train/basic_train_test_desktop_page.h"

namespace {

TrainingPracticeCalls composeTrainingPracticeCalls(SpUtil& preferences) {
    TrainingPracticeCalls calls;
    calls.trainData = []() -> const TrainData& {
        return globalProvider().read(practiceProvider).trainData;
    };
    calls.needsContinueLastTrain = [] {
        return globalProvider().read(practiceProvider).isNeedContinueLastTrain;
    };
    calls.askContinueOrStart = [](TrainTypeModelEntity card, std::vector<TestWord> words) {
        globalProvider()
            .readNotifier(practiceProvider)
            .showMyContinueNewTrainSelectDialog(std::move(card), std::move(words));
    };
    calls.saveLastSingleTrain = [&preferences](const TrainTypeModelEntity& entity) {
        Practice::saveLastSingleTrainRecord(preferences, entity);
    };
    calls.refreshTrainData = [] {
        globalProvider().readNotifier(practiceProvider).refreshTrainData();
    };
    calls.refreshLatestTrain = [] {
        globalProvider().readNotifier(practiceProvider).getLatestTrainAiPaper();
    };
    return calls;
}

// The practice state continues an intensive run from its kept queue and hands in a run left
// unfinished through the trainings' upload steps.
PracticeTrainingCalls composePracticeTrainingCalls(AppDatabase& database) {
    PracticeTrainingCalls calls;
    calls.cachedIntensiveWords = &IntensiveTrainTestProvider::getCachedWordsList;
    calls.sendBasicRun = &unfinished_train_upload::sendBasicRun;
    calls.sendIntensiveRun = [&database](TrainAiPaper& paper, std::vector<DyeWordPin> testedWords,
                                         std::optional<int64_t> taskId) {
        return unfinished_train_upload::sendIntensiveRun(database, paper, std::move(testedWords),
                                                         taskId);
    };
    return calls;
}

// Leaving a wrong-word set's collection page makes the result page it came from read the set
// again.
WrongWordResultRefreshers composeWrongWordRefreshers() {
    WrongWordResultRefreshers refreshers;
    refreshers.machineExam = [] {
        return globalProvider().readNotifier(machineResultProvider).refreshWrongWord();
    };
    refreshers.normalCourse = [] {
        return globalProvider().readNotifier(normalExamResultProvider).refreshWrongWord();
    };
    refreshers.compareCourse = [] {
        return globalProvider().readNotifier(compareCourseResultProvider).refreshWrongWord();
    };
    return refreshers;
}

std::unique_ptr<const TrainingServices> composeTrainingServices(AppContext& c) {
    return std::make_unique<const TrainingServices>(TrainingServices{
        c.tasks(), c.database(), c.preferences(), c.entityRegistry(), c.delayScheduler(),
        [&c]() -> const EvaluationRun& { return c.evaluationRun(); },
        composeTrainingPracticeCalls(c.preferences()),
        [&c](AdTrainAddTeacherEntity entry, std::function<void()> onClose) {
            showConsultTeacherBottomSheet(c.controls().navigation, std::move(entry),
                                          std::move(onClose));
        },
        composeWrongWordRefreshers(), c.controls()});
}

}  // namespace

void registerTrainingPages() {
    AppContext& context = AppContext::current("The training composition");
    // Before the practice state's first read.
    context.state<PracticeTrainingCalls>() = composePracticeTrainingCalls(context.database());
    // The context owns them; the builders run while it lives.
    const TrainingServices& services = installTrainingServices(composeTrainingServices(context));
    registerWrongWordPages(services);
    // The result of a finished training run and of a training record.
    BasicTrainResultDesktopPageBuilder::set(
        [&services](const BasicTrainResultDesktopPageArgs& args) -> QWidget* {
            return new BasicTrainResultDesktopPage(
                services, {args.trainAiPaper ? *args.trainAiPaper : TrainAiPaper(), args.taskId});
        });
    // The phone-layout result of a training record.
    BasicTrainResultPageBuilder::set([&services](const BasicTrainResultPageArgs& args) -> QWidget* {
        return new BasicTrainResultPage(services, {args.trainAiPaper, args.taskId});
    });
    // The intensive run the training setup opens.
    IntensiveTrainTestDesktopPageBuilder::set(
        [&services](const IntensiveTrainTestDesktopPageArgs& args) -> QWidget* {
            return new IntensiveTrainTestDesktopPage(services, args);
        });
    // The phone-layout training's test page its set-up sheet starts.
    BasicTrainTestPageBuilder::set([&services](const BasicTrainTestPageArgs& args) -> QWidget* {
        return new BasicTrainTestPage(services, args);
    });
    // The intensive run the practice state continues.
    IntensiveTrainTestPageBuilder::set(
        [&services](const IntensiveTrainTestPageArgs& args) -> QWidget* {
            return new IntensiveTrainTestPage(services, args);
        });
}
