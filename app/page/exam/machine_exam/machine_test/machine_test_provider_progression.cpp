/*
 * Closes each step of a mock machine test: moves on to the next part, or scores the paper, stores
 * it, uploads it and opens a result page. Control enters through `next`, which raises the part
 * index or hands over to `finishTest`; that runs `calResult`, the file save, `updateLocalResult`,
 * the upload and the delayed refreshes in this order, because the later steps read what the
 * earlier ones wrote into the state's shared paper. Saving and uploading report failure without
 * stopping the finish, so the learner still reaches a result. An exception that escapes these
 * steps ends in a retry toast. The screens around the test are refreshed through `finishSteps_`,
 * where an unset step is skipped.
 */
#include <array>
#include <chrono>
#include <exception>
#include <utility>

#include <QPointer>

#include "database/db_helper.h"
#include "entity/kt_online_param_model.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/ui_presenter.h"
#include "http/network_session.h"
#include "new/model/frequent_word_store.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/machine_exam/machine_test/machine_test_marks.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/unsaved_results.h"
#include "utils/clog.h"
#include "utils/fix_number.h"
#include "utils/paper_scoring.h"
#include "utils/scoring_context.h"
#include "utils/test/test_engine_utils.h"
#include "utils/test/test_utils.h"
#include "utils/test/train_utils.h"

namespace {

using ProgressionFlow = MachineExamFlowLog;

constexpr std::chrono::milliseconds kProgressionRefreshDelay{1000};
constexpr int64_t kProgressionPaperVersion = 10;
// Goes into the paper's `type`, while the exam-room value below goes into `roomType`; the two
// share the number 3 but are separate codes.
constexpr int64_t kProgressionSingleTestType = 3;
constexpr int64_t kProgressionEngine = 55;
// The kind of test a paper records, which its record's label and its retest follow.
constexpr int64_t kProgressionFastRoomType = 1;
constexpr int64_t kProgressionFullRoomType = 2;
constexpr int64_t kProgressionExamRoomType = 3;
// The `estimateType` of a paper whose topic marks `updateLocalResult` leaves out of the database.
constexpr int64_t kProgressionNoTopicMarks = 1;
constexpr int kProgressionRecentRecordDays = 1;
// Parts count from 0, so 3 is the fourth part, the topic.
constexpr int kProgressionTopicIndex = 3;
// Shown when a finished paper's files or queue entry could not be written (a full disk) while
// its upload went through.
constexpr char kProgressionNotSaved[] = "考试结果未能保存到本机，请检查磁盘空间";
constexpr int kProgressionNotSavedSeconds = 3;
// What the learner is told a held paper is.
constexpr char kProgressionUnsavedLabel[] = "模拟考试";

// Copies the lists into one, in the order given. It takes pointers because an initializer list of
// the lists themselves would copy each of them once more; the pointers must not be null.
DyeWordPinList progressionJoined(std::initializer_list<const DyeWordPinList*> parts) {
    DyeWordPinList joined;
    for (const DyeWordPinList* part : parts) {
        joined.insert(joined.end(), part->begin(), part->end());
    }
    return joined;
}

// The chapter and region of a regional label "<region>-<number>": the number less one, a
// number that does not read counting as 1.
std::pair<int, QString> progressionRegionalChapter(const QString& label) {
    // The split is at the first dash: "A-12" gives chapter 11 of region "A", and "A-x" gives
    // chapter 0 of "A". The caller checks that the label has a dash; without one the whole label
    // would be returned as the region.
    const qsizetype dash = label.indexOf(QLatin1Char('-'));
    bool ok = false;
    const int number = label.mid(dash + 1).toInt(&ok);
    return {(ok ? number : 1) - 1, label.left(dash)};
}

}  // namespace

// The steps keep a reference to `tasks`, so the task set must outlive them. They start their
// coroutines there and do not wait, which lets the finish go on to the result page while the
// refreshes run.
MachineTestFinishSteps desktopMachineTestFinishSteps(TaskSet& tasks) {
    MachineTestFinishSteps steps;
    steps.refreshScoreTotal = [&tasks] {
        tasks.start(globalProvider().readNotifier(machineExamProvider).getMachineExamScoreTotal());
    };
    steps.updateTrainWords = [&tasks](std::vector<TestWord> words) {
        tasks.start(frequentWordStore().updateTrainWords(std::move(words)));
    };
    // Two screens keep paper scores, the chapter practice and the exam home, so both are asked to
    // reload with the same chapter and region.
    steps.refreshPaperScores = [](std::optional<int> chapter, QString region) {
        globalProvider()
            .readNotifier(chapterPracticeProvider)
            .getPaperScoreAndCount(chapter, region);
        globalProvider()
            .readNotifier(machineExamProvider)
            .getPaperScoreAndCount(chapter, false, region);
    };
    steps.refreshRecentRecords = [&tasks] {
        tasks.start(globalProvider()
                        .readNotifier(machineExamResultRecordProvider)
                        .getMachineListOnline(kProgressionRecentRecordDays));
    };
    steps.showSideBar = [] { desktopShellCalls().showDesktopSideBar(true); };
    return steps;
}

// Replaces the whole set, not single steps. A set without `uploadResult` turns off the upload in
// `finishTest` and also the file save that goes before it.
void MachineTestProvider::setFinishSteps(MachineTestFinishSteps steps) {
    finishSteps_ = std::move(steps);
}

// Returns copies of the lists in the fixed order word, term, article, topic. Callers rely on these
// positions, for instance index 3 for the topic. The four subjects must exist.
std::array<DyeWordPinList, 4> MachineTestProvider::partMarks() const {
    return {state().wordTest->dyeWordPins, state().termTest->dyeWordPins,
            state().articleTest->dyeWordPins, state().topicTest->dyeWordPins};
}

// Fills the state's paper in place, so the save, the upload and the result page, which run
// afterwards, see the same figures. Calling it again after a failed finish overwrites the earlier
// values, including the score time.
void MachineTestProvider::calResult() {
    machineExamFlowClog(QStringLiteral("07-calResult-start"));
    const MachineTestModel& model = state();
    AiPaper& paper = *model.aiPaper;
    paper.version = kProgressionPaperVersion;
    paper.type = model.isSingleTest ? kProgressionSingleTestType : 0;
    paper.userId = networkSession().userId();
    paper.scoreTime = QString::number(nowMs());
    paper.engine = kProgressionEngine;
    // The paper key gives `testIndex`, `type1` and the regional label, as the entry counts them.
    storePaperKey(paper);
    // The exam room takes precedence: a run that is both real mode and fast is recorded as 3, not
    // 1. A fast run alone gives 1 and any other run 2.
    paper.roomType = model.isRealModeExam ? kProgressionExamRoomType
                     : model.isFastExam   ? kProgressionFastRoomType
                                          : kProgressionFullRoomType;
    machineExamFlowClog(QStringLiteral("07-calResult-metaReady"),
                        ProgressionFlow::pair("type", paper.type.value_or(0)) +
                            ProgressionFlow::pair("type1", paper.type1) +
                            ProgressionFlow::pair("roomType", paper.roomType.value_or(0)));
    machineExamFlowClog(QStringLiteral("07-calResult-idReady"),
                        ProgressionFlow::pair("id", paper.id) +
                            ProgressionFlow::pair("testIndex", paper.testIndex.value_or(-1)));
    machineExamFlowClog(
        QStringLiteral("07-calResult-regionReady"),
        ProgressionFlow::pair("regionTestIndex", paper.regionTestIndex.value_or(QString())));
    // The numbered paper fields follow the order of the parts: 1 word, 2 term, 3 article, 4 topic.
    // The volumes below use the same numbering.
    paper.speed1 = model.wordTest->getReadSpeed();
    paper.speed2 = model.termTest->getReadSpeed();
    paper.speed3 = model.articleTest->getReadSpeed();
    paper.speed4 = model.topicTest->getReadSpeed();
    machineExamFlowClog(QStringLiteral("07-calResult-speedReady"));
    paper.volume1 = model.wordTest->volumeFromEngineResult;
    paper.volume2 = model.termTest->volumeFromEngineResult;
    paper.volume3 = model.articleTest->volumeFromEngineResult;
    paper.volume4 = model.topicTest->volumeFromEngineResult;
    machineExamFlowClog(QStringLiteral("07-calResult-volumeReady"));

    const std::array<DyeWordPinList, 4> marks = partMarks();
    // The marks' paper fields, the special-item scores and the total by the ratios; a fast exam
    // keeps the topic's weight on its empty topic score.
    PaperScoring(paper, ScoringContext::current(services_.preferences)).finish(marks);
    machineExamFlowClog(
        QStringLiteral("07-calResult-dyePinsPaperInfoReady"),
        ProgressionFlow::pair("word", static_cast<int64_t>(marks[0].size())) +
            ProgressionFlow::pair("term", static_cast<int64_t>(marks[1].size())) +
            ProgressionFlow::pair("article", static_cast<int64_t>(marks[2].size())) +
            ProgressionFlow::pair("topic", static_cast<int64_t>(marks[3].size())));
    machineExamFlowClog(QStringLiteral("07-calResult-specialScoreReady"));
    machineExamFlowClog(QStringLiteral("07-calResult-ratioReady"),
                        ProgressionFlow::pair("hasTopicScore", true) +
                            ProgressionFlow::pair(
                                "ratios", TestEngineUtils::engineModel()->test_xs_score_ratio_v2));
    if (model.isSingleTest) {
        // A single-part run has no meaningful total over four parts, so the part's own score
        // replaces the one set by the scoring above. This has to come after `finish`, which would
        // otherwise overwrite it. A missing part index counts as part 0 and a missing score as 0.
        paper.score =
            FixNumber::fixNumber(getSubjectScore(model.singleTestIndex.value_or(0)).value_or(0), 1);
    }
    // Derived from the final score, so it must follow the single-part replacement.
    paper.defeatPercent = TestUtils::defeatNum(paper.score);
    machineExamFlowClog(
        QStringLiteral("07-calResult-scoreReady"),
        ProgressionFlow::pair("score", QString::number(paper.score)) +
            ProgressionFlow::pair("defeatPercent", paper.defeatPercent.value_or(0)));
    // The paper was changed through its shared pointer, which the notifier does not see; setting a
    // copy of the state passes the change on. `model` refers to the state from before this call
    // and is not used after it.
    setState(state().copyWith());
    machineExamFlowClog(QStringLiteral("07-calResult-end"));
}

// Runs the insert once on the calling thread and turns a standard exception into false, so that
// the caller can decide on another try. No time limit is applied. `tag` and `count` serve the logs
// and do not affect the insert.
bool MachineTestProvider::_insertLocalResultWithTimeout(const std::function<void()>& insert,
                                                        const QString& tag, size_t count) {
    machineExamFlowClog(QStringLiteral("07-updateLocalResult-dbInsert-start"),
                        ProgressionFlow::pair("tag", tag) +
                            ProgressionFlow::pair("count", static_cast<int64_t>(count)));
    try {
        insert();
        machineExamFlowClog(QStringLiteral("07-updateLocalResult-dbInsert-end"),
                            ProgressionFlow::pair("tag", tag));
        return true;
    } catch (const std::exception& error) {
        machineExamFlowClog(QStringLiteral("07-updateLocalResult-dbInsert-error"),
                            ProgressionFlow::pair("tag", tag) +
                                ProgressionFlow::pair("count", static_cast<int64_t>(count)));
        clog(QStringLiteral("更新本地结果失败: ") + tag + QStringLiteral(" error=") +
             QString::fromUtf8(error.what()));
        return false;
    }
}

// The second try follows at once, without a wait, and its answer is final. `insert` can therefore
// run twice and must leave its captured data intact; it is not kept after the return, so it may
// capture locals by reference.
bool MachineTestProvider::insertLocalResultTwice(const std::function<void()>& insert,
                                                 const QString& tag, size_t count) {
    if (_insertLocalResultWithTimeout(insert, tag, count)) {
        return true;
    }
    return _insertLocalResultWithTimeout(insert, tag, count);
}

// Writes the paper row first and the marks second, and skips the marks when the paper fails, so no
// marks are written for a paper that did not go in. False can also mean that the paper row is
// stored and the marks are not. Standard exceptions from the preparation are caught too and give
// false.
bool MachineTestProvider::updateLocalResult() {
    const std::shared_ptr<AiPaper> paper = state().aiPaper;
    machineExamFlowClog(
        QStringLiteral("07-updateLocalResult-start"),
        ProgressionFlow::pair("articleTitle", paper->articleTitle.value_or(QString())) +
            ProgressionFlow::pair("ep", paper->ep.value_or(QString())));
    try {
        machineExamFlowClog(QStringLiteral("07-updateLocalResult-beforeDb"));
        // Runs before the insert so that what it changes in the paper reaches the row.
        paper->updateSnrReduceBeforeSave(*TestEngineUtils::engineModel());
        machineExamFlowClog(QStringLiteral("07-updateLocalResult-snrReduceReady"));
        const std::vector<std::shared_ptr<AiPaper>> papers{paper};
        if (!insertLocalResultTwice(
                [this, &papers] { DBHelper::insertAll(services_.database, papers); },
                QStringLiteral("machine_ai_paper"), papers.size())) {
            machineExamFlowClog(QStringLiteral("07-updateLocalResult-skipDyePinsDb"));
            machineExamFlowClog(QStringLiteral("07-updateLocalResult-end"));
            return false;
        }
        machineExamFlowClog(QStringLiteral("07-updateLocalResult-aiPaperDbReady"));
        const std::array<DyeWordPinList, 4> parts = partMarks();
        const DyeWordPinList noTopic;
        // The marks are stored as one list, so a single insert covers all parts. With an
        // `estimateType` of 1 the empty list takes the topic's place: parts of 50, 30, 200 and 12
        // marks then store 280 instead of 292.
        const DyeWordPinList marks = progressionJoined(
            {&parts[0], &parts[1], &parts[2],
             paper->estimateType == kProgressionNoTopicMarks ? &noTopic : &parts[3]});
        const bool marksStored = insertLocalResultTwice(
            [this, &marks] { DBHelper::insertAll(services_.database, marks); },
            QStringLiteral("machine_dye_word_pin"), marks.size());
        if (marksStored) {
            machineExamFlowClog(QStringLiteral("07-updateLocalResult-dyePinsDbReady"));
        }
        machineExamFlowClog(QStringLiteral("07-updateLocalResult-end"));
        return marksStored;
    } catch (const std::exception& error) {
        machineExamFlowClog(QStringLiteral("07-updateLocalResult-error"));
        clog(QStringLiteral("更新本地结果失败: ") + QString::fromUtf8(error.what()));
        return false;
    }
}

void MachineTestProvider::directToMachineResultPage(std::optional<int64_t> taskId,
                                                    const QStringList& tips, bool saved) {
    machineExamFlowClog(QStringLiteral("09-directToMachineResultPage-start"),
                        ProgressionFlow::pair("tipCount", static_cast<int64_t>(tips.size())) +
                            ProgressionFlow::pair("saved", saved));
    machineExamFlowClog(QStringLiteral("09-directToMachineResultPage-desktopBranch"));
    MachineResultPageArgs args;
    // The page shares the state's paper object rather than getting a copy, so later changes to
    // that object show in both.
    args.aiPaper = state().aiPaper;
    args.taskId = taskId;
    if (!saved) {
        // With `saved` false the database may lack the marks, even when the paper row went in, so
        // the page gets them here. Otherwise the field is left unset.
        args.marks = partMarks();
    }
    machineExamFlowClog(QStringLiteral("09-directToMachineResultPage-desktopRoute-start"));
    shell_->openMachineResult(std::move(args));
    machineExamFlowClog(QStringLiteral("09-directToMachineResultPage-desktopRoute-end"));
    if (finishSteps_.refreshRecentRecords) {
        finishSteps_.refreshRecentRecords();
    }
    if (finishSteps_.showSideBar) {
        finishSteps_.showSideBar();
    }
    machineExamFlowClog(QStringLiteral("09-directToMachineResultPage-desktopRefresh-end"));
    machineExamFlowClog(QStringLiteral("09-directToMachineResultPage-end"));
}

// Reads the paper and the run's mode now and captures them by value, because another run may have
// begun when the delay ends. The steps themselves are looked up when the delay ends, so a set
// given in the meantime is the one used.
void MachineTestProvider::scheduleFinishRefresh(std::vector<TestWord> words) {
    const bool single = state().isSingleTest;
    const QString region = state().aiPaper->regionTestIndex.value_or(QString());
    const std::optional<int64_t> testIndex = state().aiPaper->testIndex;
    // `timerContext_` belongs to the provider and is passed as the context of the wait, since the
    // callback uses `this`.
    services_.delays.schedule(
        kProgressionRefreshDelay, timerContext_.get(),
        [this, single, region, testIndex, words = std::move(words)]() mutable {
            machineExamFlowClog(QStringLiteral("08-next-delayedRefresh-start"));
            // Training words are left alone after a single-part run; the paper scores below are
            // refreshed for both kinds of run.
            if (!single && finishSteps_.updateTrainWords) {
                finishSteps_.updateTrainWords(std::move(words));
                machineExamFlowClog(QStringLiteral("08-next-updateTrainWords-end"));
            }
            if (finishSteps_.refreshPaperScores) {
                // A dash marks a regional paper. "A-12" refreshes chapter 11 of region "A", the
                // number less one, whereas a paper without such a label passes its `testIndex`
                // unchanged with an empty region. A missing `testIndex` is handed on as absent.
                if (region.contains(QLatin1Char('-'))) {
                    const auto [chapter, name] = progressionRegionalChapter(region);
                    finishSteps_.refreshPaperScores(chapter, name);
                    machineExamFlowClog(QStringLiteral("08-next-refreshRegionScore-end"));
                } else {
                    finishSteps_.refreshPaperScores(
                        testIndex ? std::optional<int>(static_cast<int>(*testIndex)) : std::nullopt,
                        QString());
                    machineExamFlowClog(QStringLiteral("08-next-refreshChapterScore-end"));
                }
            }
            machineExamFlowClog(QStringLiteral("08-next-delayedRefresh-end"));
        });
}

void MachineTestProvider::holdUnsavedPaper(std::optional<int64_t> taskId) {
    // A separate copy, so that what happens to the state's paper afterwards does not alter the one
    // being held.
    auto paper = std::make_shared<AiPaper>(*state().aiPaper);
    // The upload options are worked out here, when the callback is made, and not at the retry, so
    // they keep the marks and task of this run. The callback holds no reference to the provider.
    services_.unsavedResults.hold(QString::fromUtf8(kProgressionUnsavedLabel),
                                  [paper, options = finishUploadOptions(taskId)] {
                                      return MachineExamUploadPathUtils::saveOrUploadFinishedPaper(
                                          paper, options);
                                  });
}

QCoro::Task<void> MachineTestProvider::finishTest(std::optional<int64_t> taskId,
                                                  MachineTestNextOptions options) {
    QPointer<QObject> alive(timerContext_.get());
    machineExamFlowClog(QStringLiteral("08-next-finishBranch-start"));
    machineExamFlowClog(QStringLiteral("08-next-calResult-start"));
    calResult();
    machineExamFlowClog(QStringLiteral("08-next-calResult-end"));
    // Set before the file save, the database insert and the upload, so that all three carry the
    // task. Without a task id the paper's field keeps its value.
    if (taskId) {
        state().aiPaper->duxueStudentTaskDetailId = *taskId;
        machineExamFlowClog(QStringLiteral("08-next-taskIdSet"),
                            ProgressionFlow::pair("taskId", *taskId));
    }
    const bool single = state().isSingleTest;
    // Single-part runs are neither written to the upload files nor uploaded. For them
    // `savedToDisk` below is simply true, which keeps the failure log quiet.
    const bool uploads = !single && finishSteps_.uploadResult;
    // Files and queue entry before the row and the upload, so a paper the program loses in
    // between is still taken up at the next start.
    const bool savedToDisk = !uploads || MachineExamUploadPathUtils::saveFinishedPaper(
                                             *state().aiPaper, machineTestMarksJson(state()));
    if (!savedToDisk) {
        clog(QStringLiteral("finishTest: the finished paper could not be saved locally"));
    }
    machineExamFlowClog(QStringLiteral("08-next-updateLocalResult-start"));
    // `saved` speaks of the database and `savedToDisk` of the files, and either can fail alone.
    // The first decides whether the result page is given the marks from memory, the second whether
    // the paper is held or the learner is warned.
    const bool saved = updateLocalResult();
    machineExamFlowClog(QStringLiteral("08-next-updateLocalResult-end"),
                        ProgressionFlow::pair("saved", saved));
    if (uploads) {
        bool uploaded = false;
        // A failed upload must not keep the learner from the result, so a standard exception is
        // logged here and not passed to `next`, which would offer to submit again.
        try {
            machineExamFlowClog(QStringLiteral("08-next-uploadResult-start"));
            auto uploading = finishSteps_.uploadResult(taskId);
            co_await std::move(uploading);
            uploaded = true;
            if (alive) {
                machineExamFlowClog(QStringLiteral("08-next-uploadResult-end"));
            }
        } catch (const std::exception& error) {
            machineExamFlowClog(QStringLiteral("08-next-uploadResult-error"));
            clog(QStringLiteral("上传机考结果失败，继续进入结果页: ") +
                 QString::fromUtf8(error.what()));
        }
        // The provider may have been destroyed during the upload. `timerContext_` goes with it and
        // clears `alive`, and everything below needs the state, the shell and the steps.
        if (!alive) {
            co_return;
        }
        // Neither on disk nor on the server: only memory holds it now.
        if (!savedToDisk && !uploaded) {
            holdUnsavedPaper(taskId);
        } else if (!savedToDisk) {
            // The server has the paper but this machine's files do not, so a notice is enough and
            // nothing is held. When the files were written, neither branch runs, even after a
            // failed upload.
            uiPresenter().toast(QString::fromUtf8(kProgressionNotSaved),
                                kProgressionNotSavedSeconds);
        }
    }
    machineExamFlowClog(QStringLiteral("08-next-refreshMachineExamScoreTotal-start"));
    if (finishSteps_.refreshScoreTotal) {
        finishSteps_.refreshScoreTotal();
    }
    machineExamFlowClog(QStringLiteral("08-next-refreshMachineExamScoreTotal-end"));
    // Training words come from the word and term parts; the article and topic marks are not
    // considered.
    const DyeWordPinList readMarks =
        progressionJoined({&state().wordTest->dyeWordPins, &state().termTest->dyeWordPins});
    std::vector<TestWord> wrongWords = TrainUtils::getMachineNormalUpdateWords(readMarks);
    machineExamFlowClog(QStringLiteral("08-next-wrongWordsReady"),
                        ProgressionFlow::pair("count", static_cast<int64_t>(wrongWords.size())));
    scheduleFinishRefresh(std::move(wrongWords));
    // Both dismissals come before the result page is opened, so `dismissTop` meets what the test
    // left on screen and not the new page.
    shell_->dismissFinishLoading();
    machineExamFlowClog(QStringLiteral("08-next-dismissWindowsLoading"));
    shell_->dismissTop();
    machineExamFlowClog(QStringLiteral("08-next-dismissDialog-end"));
    if (!single) {
        machineExamFlowClog(QStringLiteral("08-next-machineResultRoute-start"));
        directToMachineResultPage(taskId, options.tips, saved);
        machineExamFlowClog(QStringLiteral("08-next-machineResultRoute-end"));
        co_return;
    }
    machineExamFlowClog(QStringLiteral("08-next-singleResultBranch-start"));
    const int index = state().singleTestIndex.value_or(0);
    std::shared_ptr<TestSubject> record = state().testSubject(index);
    MachinePartResultArgs args;
    args.aiPaper = state().aiPaper;
    // Written into the state's own paper, which `args` shares. The database insert is already
    // done, so this value is not part of the row written above.
    args.aiPaper->subIndex = index;
    // Falls back to the word part when the state has no subject for the index, so the page is not
    // handed a null subject from that lookup.
    args.testSubject = record ? record : state().wordTest;
    machineExamFlowClog(QStringLiteral("08-next-singleResultSubjectReady"),
                        ProgressionFlow::pair("singleTestIndex", index));
    // `options` is this coroutine's own copy, so its fields can be moved out without emptying what
    // `next` keeps for a retry.
    args.tips = std::move(options.tips);
    args.machineChapterIndex = chapterIndex_;
    args.machineIsFastExam = state().isFastExam;
    args.machineTestContent = std::move(options.testContent);
    args.machineTestData = state().testData;
    args.machineDyeWordPinData = std::move(options.dyeWordPinData);
    args.machineSingleTestIndex = index;
    args.machineArticleTitle = std::move(options.articleTitle);
    if (!saved) {
        args.marks = partMarks();
    }
    // The route differs in the log tag alone: index 3 logs the topic tag, the others the normal
    // one, and the same page call follows for both.
    const QString route = index == kProgressionTopicIndex
                              ? QStringLiteral("08-next-topicSingleResultRoute")
                              : QStringLiteral("08-next-normalSingleResultRoute");
    machineExamFlowClog(route + QStringLiteral("-start"));
    shell_->openPartResult(std::move(args));
    machineExamFlowClog(route + QStringLiteral("-end"));
}

// Called when a part is done. It finishes the test on the last part and on any single-part run,
// whatever its current index; otherwise it goes one part on. With a last index of 3, index 2
// becomes 3 and the following call finishes.
QCoro::Task<void> MachineTestProvider::next(std::optional<int64_t> taskId,
                                            MachineTestNextOptions options) {
    machineExamFlowClog(QStringLiteral("08-next-start"));
    QPointer<QObject> alive(timerContext_.get());
    QString failure;
    try {
        const int finalExamIndex = state().lastTestIndex();
        machineExamFlowClog(
            QStringLiteral("08-next-finalIndexReady"),
            ProgressionFlow::pair("finalExamIndex", finalExamIndex) +
                ProgressionFlow::pair("currentTestIndex", state().currentTestIndex));
        if (state().currentTestIndex == finalExamIndex || state().isSingleTest) {
            // Passes a copy of `options`, because the retry below needs them whole after
            // `finishTest` has moved parts out of its own.
            auto finishing = finishTest(taskId, options);
            co_await std::move(finishing);
            if (alive) {
                machineExamFlowClog(QStringLiteral("08-next-end"));
            }
            co_return;
        }
        // Changes the index in place first; the `setState` below then publishes a copy that
        // carries the new value.
        mutableState().currentTestIndex += 1;
        machineExamFlowClog(QStringLiteral("08-next-nextSubject"),
                            ProgressionFlow::pair("currentTestIndex", state().currentTestIndex));
        setState(state().copyWith());
        machineExamFlowClog(QStringLiteral("08-next-end"));
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!alive) {
        co_return;
    }
    machineExamFlowClog(QStringLiteral("08-next-error"));
    clog(QStringLiteral("test next error : ") + failure);
    // The retry runs `next` from the start with the same task and options. A failed finish leaves
    // `currentTestIndex` as it was, so the retry takes the finish branch again and scores and
    // saves anew.
    shell_->showRetryToast(QStringLiteral("提交失败，请重试"), [this, taskId, options] {
        services_.tasks.start(next(taskId, options));
    });
}
