#include "main/mock_exam_composition.h"

#include <utility>

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/shared_views.h"
#include "framework/task_set.h"
#include "lib_base/controls_services.h"
#include "new/base/page_builders/machine_exam_desktop_page_builder.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "new/model/machine_exam_stores.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/machine_exam/area_paper/area_paper_provider.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_page.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_record_pages.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_builder.h"
#include "page/exam/machine_exam/machine_result/machine_result_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_page_builder.h"
#include "page/exam/machine_exam/machine_test/machine_test_page.h"
#include "page/exam/machine_exam/machine_test/widget/loading_widget.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_widget.h"
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice.h"
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice_builder.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "page/windows/exam/page/chapter_practice_desk_top_page.h"
#include "page/windows/exam/page/machine_exam_desktop_page.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/mine/basic_exam_all_record_desktop_page.h"
#include "page/windows/mine/basic_exam_all_record_desktop_page_builder.h"
#include "page/windows/mine/mine_desktop_provider.h"

namespace {

std::shared_ptr<const MockExamServices> composeMockExamServices(AppContext& c) {
    MockExamServices services{
        .tasks = c.tasks(),
        .delays = c.delayScheduler(),
        .media = c.mediaScheduler(),
        .database = c.database(),
        .preferences = c.preferences(),
        .http = c.httpManager(),
        .compute = c.compute(),
        .unsavedResults = c.unsavedResults(),
        .messenger = c.options().messenger,
        .preferencesFile = c.options().preferencesFile,
        .nerioEngine = [&c]() -> NerioEnginePlatformChannel& { return c.nerioEngine(); },
        .testEngine = [&c]() -> TestEngineUtils& { return c.testEngine(); },
        .recorder = [&c]() -> RecordUtils& { return c.recordUtils(); },
        .evaluationRun = [&c]() -> const EvaluationRun& { return c.evaluationRun(); },
        .wrongWordRetest = {.collect = &WwrUtils::getWrongWord3,
                            .open = &WwrUtils::jumpToWrongWord},
        .waitingTrainRuns = [] { return BasicTrainPendingUploads().waitingRuns(); },
        .controls = c.controls(),
    };
    return std::make_shared<const MockExamServices>(std::move(services));
}

}  // namespace

void registerMockExamPages(AppContext& c) {
    std::shared_ptr<const MockExamServices> services = composeMockExamServices(c);
    installMockExamServices(c, services);
    // The record cards delete a basic-test record through the personal centre.
    scoreCardCalls().deleteBasicTestRecord = [](QString id) {
        return globalProvider()
            .readNotifier(mineDesktopProvider)
            .deleteBasicTestRecord(std::move(id));
    };
    // The entry, chapter practice and records that the paper pickers and the home figures
    // reach.
    MachineExamStores& stores = machineExamStores();
    stores.exam = []() -> MachineExamStore& {
        return globalProvider().readNotifier(machineExamProvider);
    };
    stores.chapterPractice = []() -> ChapterPracticeStore& {
        return globalProvider().readNotifier(chapterPracticeProvider);
    };
    stores.records = []() -> MachineExamRecordStore& {
        return globalProvider().readNotifier(machineExamResultRecordProvider);
    };
    stores.selectRegionalPapers = [](QString province) {
        return globalProvider().readNotifier(areaPaperProvider).initData(std::move(province));
    };
    // The mark the reading, topic and retest pages show while a recording is scored.
    sharedViews().scoringDots = [] { return new ThreeDotsLoading; };
    // The page a finished test and a past exam's record open.
    setMachineResultDesktopPage(std::make_shared<MachineResultDesktopPageBuilder>(services));
    // The mobile result page, opened by the comment and record views.
    MachineResultPageBuilder::set([services](const MachineResultMobilePageArgs& args) -> QWidget* {
        return new MachineResultPage(args.aiPaper, *services);
    });
    MachineTestPageBuilder::set([services](const MachineTestPageArgs& args) -> QWidget* {
        return new MachineTestPage(args, *services);
    });
    ChapterPracticePageBuilder::set([services](const ChapterPracticePageArgs& args) -> QWidget* {
        return new ChapterPracticePage(args, *services);
    });
    RealModeExamPageBuilder::set([services](const RealModeExamPageArgs& args) -> QWidget* {
        return new RealModeExamPage(args, *services);
    });
    ChapterPracticeDeskTopPageBuilder::set(
        [services](const ChapterPracticeDeskTopPageArgs& args) -> QWidget* {
            return new ChapterPracticeDeskTopPage(args, *services);
        });
    MachineExamDesktopPageBuilder::set(
        [services](const MachineExamDesktopPageArgs& args) -> QWidget* {
            return new MachineExamDesktopPage(args, *services);
        });
    registerMachineExamRecordPages(services);
    BasicExamAllRecordDesktopPageBuilder::set(
        [](const BasicExamAllRecordDesktopPageArgs&) -> QWidget* {
            return new BasicExamAllRecordDesktopPage;
        });
    RealModeTestDesktopPageBuilder::set(
        [services](const RealModeTestDesktopPageArgs& args) -> QWidget* {
            return new RealModeTestDesktopPage(args, *services);
        });
    MachineExamWeaknessWordPracticeBuilder::set(
        [services](const MachineExamWeaknessWordPracticeArgs& args) -> QWidget* {
            return new MachineExamWeaknessWordPractice(args.letters, MediaEnvironment::system(),
                                                       services->controls.compare);
        });
}
