#include "main/training_composition.h"

#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "new/base/page_builders/intensive_train_test_desktop_page_builder.h"
#include "new/base/page_builders/intensive_train_test_page_builder.h"
#include "new/route/basic_train_result_page_builder.h"
#include "page/exam/basic_train/basic_train_result_desktop_page.h"
#include "page/exam/basic_train/basic_train_result_page.h"
#include "page/exam/basic_train/basic_train_test_page.h"
#include "page/exam/compare_course/compare_course_result_provider.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_desktop_page.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "page/exam/wrong_word_retest/wrong_word_pages.h"
#include "page/exam/wrong_word_retest/wrong_word_result_refreshers.h"
#include "widget/bottom_sheet/bottom_train_sheet.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"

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
    // The intensive run the training setup opens.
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
