#include "main/normal_exam_composition.h"

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/controls_services.h"
#include "new/base/article_reading_store.h"
#include "new/base/page_builders/normal_exam_result_page_builder.h"
#include "new/base/page_builders/pronunciation_practice_desk_top_page_builder.h"
#include "new/base/page_builders/proposition_speaking_result_page_builder.h"
#include "new/model/mine_desktop_store.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_page.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_page_builder.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_page_builders.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record2_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_record_page.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_page.h"
#include "new/pages/task/comment_lib_base.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/widget/basic_train_desktop_run_card.h"
#include "page/exam/compare_course/compare_course_chapter_list_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/normal_exam/article_reading/article_reading_page.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_video_reading/article_video_reading_page.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page.h"
#include "page/exam/normal_exam/record_page/normal_exam_record_page_builder.h"
#include "page/exam/normal_exam/result_page/normal_exam_result_page.h"
#include "page/exam/normal_exam/topic/topic_record_page.h"
#include "page/exam/normal_exam/topic/topic_record_page_builder.h"
#include "page/exam/pronunciation_table/pronunciation_table_provider.h"
#include "page/exam/pronunciation_table/pronunciation_train_provider.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "page/login/phone/phone_page.h"
#include "page/windows/exam/widget/score_card_item.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/practice/page/basic_train/basic_train_test_desktop_page.h"
#include "page/windows/practice/page/frequent_word/frequent_word_windows_page.h"
#include "page/windows/practice/page/normal_exam/article_reading/article_reading_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/article_reading_record/article_reading_record_desktop_page.h"
#include "page/windows/practice/page/normal_exam/article_reading_test/article_reading_test_desktop_page.h"
#include "page/windows/practice/page/normal_exam/normal_exam_chapter/normal_exam_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/record/normal_exam_record_desktop_page.h"
#include "page/windows/practice/page/normal_exam/record_detail/reading_record_detail_desktop_page.h"
#include "page/windows/practice/page/normal_exam/result/normal_exam_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/topic/topic_desktop_page.h"
#include "page/windows/practice/page/practice_windows_page.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_pages.h"
#include "page/windows/practice/page/pronunciation_table/pronunciation_practice_desk_top_page.h"
#include "page/windows/practice/practice_windows_page_builder.h"
#include "widget/scrollable_table/scrollable_table.h"

namespace {

// The compare courses' catalogue, which the practice tab's recommendations read and open.
PracticeCompareCourses composePracticeCompareCourses() {
    return {
        .recordOf =
            [](const QString& title) {
                return globalProvider().read(compareCourseChapterListProvider).recordOf(title);
            },
        .open =
            [](const CompareCourseRecord& course) {
                globalProvider()
                    .readNotifier(compareCourseChapterListProvider)
                    .directToCompareCourseVideoPage(course);
            },
        .listen =
            [](std::function<void()> changed) {
                return globalProvider().listen(
                    compareCourseChapterListProvider,
                    [changed = std::move(changed)](const CompareCourseChapterListModel& previous,
                                                   const CompareCourseChapterListModel& next) {
                        if (previous.courseMap != next.courseMap) {
                            changed();
                        }
                    });
            },
        .removeListener =
            [](int64_t id) {
                globalProvider().readNotifier(compareCourseChapterListProvider).removeListener(id);
            },
    };
}

// The syllable table and the sound trainer the practice tab's pronunciation pages show.
PracticePronunciation composePracticePronunciation() {
    return {
        .trainer = []() -> PronunciationTrainStore& {
            return globalProvider().readNotifier(pronunciationTrainProvider);
        },
        .table =
            [] {
                const PronunciationTableModel& model =
                    globalProvider().read(pronunciationTableProvider);
                return ScrollableTableSource{
                    .finalTitles = model.finalTitles,
                    .initialTitles = model.initialTitles,
                    .syllableMap = model.syllableMap,
                    .syllableTable = model.syllableTable,
                    .activePronunciation = []() -> StateNotifier<QString>& {
                        return globalProvider().readNotifier(activePronunciationProvider);
                    },
                    .activePinyin = []() -> StateNotifier<QString>& {
                        return globalProvider().readNotifier(activePinyinProvider);
                    },
                    .clickPronunciation =
                        [](int index, const QString& name) {
                            globalProvider()
                                .readNotifier(pronunciationTableProvider)
                                .clickPronunciation(index, name);
                        },
                };
            },
        .clearTable =
            [] {
                globalProvider().readNotifier(activePinyinProvider).setState(QStringLiteral("-"));
                globalProvider()
                    .readNotifier(activePronunciationProvider)
                    .setState(QStringLiteral("-"));
            },
    };
}

NormalExamTrainingCalls composeNormalExamTrainingCalls(TaskSet& tasks, SpUtil& preferences,
                                                       const TermServices& terms) {
    NormalExamTrainingCalls calls;
    calls.basicTrainRun = [&tasks, &preferences, &terms](const BasicTrainDesktopRunArgs& args,
                                                         QWidget* parent) -> BasicTrainDesktopRun* {
        return new BasicTrainDesktopRunCard(args, tasks, preferences, terms, parent);
    };
    calls.wrongWordSet = &WwrUtils::getWrongWord1;
    calls.splitMarks = &WwrUtils::getSplitDwpList;
    calls.openWrongWordSet = &WwrUtils::jumpToWrongWord;
    calls.runWaitsForUpload = &BasicTrainPendingUploads::isWaiting;
    return calls;
}

MachineExamResultRecordProvider& normalExamRecordStore() {
    return globalProvider().readNotifier(machineExamResultRecordProvider);
}

NormalExamMockExamCalls composeNormalExamMockExamCalls() {
    NormalExamMockExamCalls calls;
    calls.records = []() -> StateNotifier<MachineExamResultRecordModel>& {
        return normalExamRecordStore();
    };
    calls.fetchTrainingRecords = [] { return normalExamRecordStore().getTrainListOnline(); };
    calls.countRecords = [] { normalExamRecordStore().getCountData(); };
    calls.deleteRecord = [](TestResultType type, QString id) {
        return normalExamRecordStore().deleteRecord(type, std::move(id));
    };
    calls.openTrainingRecord = [](TestResultType type, const TrainAiPaper& run) {
        MachineExamResultRecordProvider::directToDetailPage(type, run);
    };
    calls.testRecordCard = [](int index, const AiPaper& record, TestResultType type,
                              std::function<void()> onDeleteSuccess) -> QWidget* {
        ScoreCardItem::Options options;
        options.onDeleteSuccess = std::move(onDeleteSuccess);
        return new ScoreCardItem(index, record, type, std::move(options));
    };
    calls.recordCardFrame = [](QWidget* owner, const QString& badgePath, QWidget* firstLine,
                               const QString& dateLine, std::function<void()> onDelete,
                               std::function<void()> onDetails) {
        const record_card::Buttons buttons = record_card::build(
            owner, badgePath, firstLine, dateLine, std::move(onDelete), std::move(onDetails));
        return RecordCardButtons{buttons.deleteButton, buttons.detailsButton};
    };
    calls.detailsExpired = &record_card::detailsExpired;
    calls.replaceScoreLogs = [] {
        globalProvider().readNotifier(machineExamProvider).replaceScoreLogs();
    };
    return calls;
}

}  // namespace

std::shared_ptr<const NormalExamServices> composeNormalExamServices(AppContext& c) {
    return std::make_shared<const NormalExamServices>(NormalExamServices{
        c.tasks(), c.delayScheduler(), c.database(), c.preferences(), c.compute(), c.controls(),
        composePracticeCompareCourses(), composePracticePronunciation(),
        composeNormalExamTrainingCalls(c.tasks(), c.preferences(), c.controls().terms),
        composeNormalExamMockExamCalls(), c.controls().practice, &commentLibBase,
        [&c]() -> const EvaluationRun& { return c.evaluationRun(); }});
}

void registerNormalExamPages(AppContext& c) {
    std::shared_ptr<const NormalExamServices> services = composeNormalExamServices(c);
    // The providers are built at their first read, after this.
    c.state<NormalExamProviderServices>().services = services;
    // The article-reading notifier the reading controls (text views, players, sheets) follow.
    articleReadingStoreSource().store = []() -> ArticleReadingStore& {
        return globalProvider().readNotifier(articleReadingProvider);
    };
    // The personal centre's base-course records the catalogue tiles and the records page read.
    mineDesktopStoreSource().store = []() -> MineDesktopStore& {
        return globalProvider().readNotifier(mineDesktopProvider);
    };
    // The report of a normal-exam reading, from the records, the comments and a mock-exam part.
    NormalExamResultPageBuilder::set([services](const NormalExamResultPageArgs& args) -> QWidget* {
        return new NormalExamResultPage(args, *services);
    });
    // The proposition-speaking result the mock exam swaps in for its topic part.
    PropositionSpeakingResultPageBuilder::set(
        [services](const PropositionSpeakingResultPageArgs& args) -> QWidget* {
            return new PropositionSpeakingResultPage(args.arguments, *services);
        });
    // The proposition-speaking screens of the root routes.
    PropositionSpeakingResultRoutePageBuilder::set(
        [services](const PropositionSpeakingResultRoutePageArgs&) -> QWidget* {
            return new PropositionSpeakingResultPage(*services);
        });
    PropositionSpeakingRecordPageBuilder::set(
        [services](const PropositionSpeakingRecordPageArgs&) -> QWidget* {
            return new PropositionSpeakingRecordPage(*services);
        });
    PropositionSpeakingRecord2PageBuilder::set(
        [services](const PropositionSpeakingRecord2PageArgs&) -> QWidget* {
            return new PropositionSpeakingRecord2Page(*services);
        });
    PropositionSpeakingTrainingPageBuilder::set(
        [services](const PropositionSpeakingTrainingPageArgs&) -> QWidget* {
            return new PropositionSpeakingTrainingPage(*services);
        });
    NormalExamRecordPageBuilder::set([services](const NormalExamRecordPageArgs& args) -> QWidget* {
        return new NormalExamRecordPage(args, *services);
    });
    // The catalogue of a normal-exam course, from the practice tab and the school data page.
    NormalExamChapterDeskTopPageBuilder::set(
        [services](const NormalExamChapterDeskTopPageArgs& args) -> QWidget* {
            return new NormalExamChapterDeskTopPage(args, *services);
        });
    // The basic run the training setup opens.
    registerBasicTrainTestDesktopPage(services);
    // The practice tab's root page, from the desktop tab routes.
    PracticeWindowsPageBuilder::set([services](const PracticeWindowsPageArgs&) -> QWidget* {
        return new PracticeWindowsPage(*services);
    });
    // The syllable table and the trainer of one sound, which the practice tab and each other
    // open.
    registerPronunciationPages(services);
    // The practice words of one sound, from the trainer.
    PronunciationPracticeDeskTopPageBuilder::set(
        [services](const PronunciationPracticeDeskTopPageArgs& args) -> QWidget* {
            return new PronunciationPracticeDeskTopPage(args, services->tasks);
        });
    // Their desktop page, from the exam home and the training result.
    registerFrequentWordWindowsPage(services);
    // The close of a topic test whose score post went unanswered.
    TopicRecordPageBuilder::set([](const TopicRecordPageArgs& args) -> QWidget* {
        return new TopicRecordPage(args.audioPath);
    });
    // The timed reading test of a course's characters, words or passage.
    ArticleReadingTestDesktopPageBuilder::set(
        [services](const ArticleReadingTestDesktopPageArgs& args) -> QWidget* {
            return new ArticleReadingTestDesktopPage(args, *services);
        });
    // The compact text page the video follow-reading page switches to.
    ArticleReadingPageBuilder::set([services](const ArticleReadingPageArgs& args) -> QWidget* {
        return new ArticleReadingPage(args, *services);
    });
    // The free reading over background music that the reading page opens.
    registerArticleReadingRecordDesktopPage(services);
    // The lesson study and topic pages the normal-exam catalogue and the task page open.
    registerArticleReadingDeskTopPage(services);
    registerTopicDesktopPage(services);
    // The video follow-reading page the text page and the course catalogue open.
    ArticleVideoReadingPageBuilder::set(
        [services](const ArticleVideoReadingPageArgs& args) -> QWidget* {
            return new ArticleVideoReadingPage(args, *services);
        });
    // The desktop normal-exam result, the lesson's records and a saved free reading.
    NormalExamResultDeskTopPageBuilder::set(
        [services](const NormalExamResultDeskTopPageArgs& args) -> QWidget* {
            return new NormalExamResultDeskTopPage(args, *services);
        });
    NormalExamRecordDesktopPageBuilder::set(
        [services](const NormalExamRecordDesktopPageArgs& args) -> QWidget* {
            return new NormalExamRecordDesktopPage(args, *services);
        });
    ReadingRecordDetailDesktopPageBuilder::set(
        [services](const ReadingRecordDetailDesktopPageArgs& args) -> QWidget* {
            return new ReadingRecordDetailDesktopPage(args, *services);
        });
}
