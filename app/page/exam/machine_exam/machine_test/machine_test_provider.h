#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "entity/test_char.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "generated/json/base/json_value.h"
#include "new/enums/change_text_size.h"
#include "page/exam/machine_exam/machine_exam_paper_key.h"
#include "page/exam/machine_exam/machine_test/machine_exam_flow_log.h"
#include "page/exam/machine_exam/machine_test/machine_test_model.h"
#include "page/exam/machine_exam/machine_test/machine_test_run_steps.h"
#include "page/exam/machine_exam/machine_test/machine_test_shell.h"
#include "page/exam/machine_exam/mock_exam_services.h"

class DelayScheduler;
class TopicDeductionSources;
struct MachineExamUploadOptions;
struct TestWord;
struct TopicDeductionContext;

// The named arguments of `initData`; absent ones leave the state's value.
struct MachineTestInitOptions {
    bool isSingleTest = false;
    std::optional<int> singleTestIndex{};
    std::optional<int> currentTestIndex{};
    std::optional<std::vector<JsonValue>> testData{};
    // The exam room's run: its paper is kept as an exam-room test.
    bool isRealModeExam = false;
};

// Who the support line of an engine error names.
struct MachineTestSupportUser {
    QString userId;
    QString userName;
    QString phone;
};

// What the upload of a finished paper refreshes once the paper went up; an unset step is
// skipped. By default only this week's exams on the home page.
struct MachineTestUploadRefresh {
    std::function<QCoro::Task<void>()> refreshTasks;
    std::function<void()> refreshToneAverages;
    std::function<void()> refreshWeekRecords;
};

// What a finished test does around its save: the upload of the paper and the refreshes of the
// screens that show its scores; an unset step is skipped.
struct MachineTestFinishSteps {
    std::function<QCoro::Task<void>(std::optional<int64_t> taskId)> uploadResult;
    std::function<void()> refreshScoreTotal;
    std::function<void(std::vector<TestWord> words)> updateTrainWords;
    // The exam home's paper scores of a chapter, of the region of a regional paper.
    std::function<void(std::optional<int> chapter, QString region)> refreshPaperScores;
    std::function<void()> refreshRecentRecords;
    std::function<void()> showSideBar;
};

// The desktop's refreshes; the provider adds its own upload.
MachineTestFinishSteps desktopMachineTestFinishSteps(TaskSet& tasks);

// Runs one mock machine test over its state: set-up and reset, the part bookkeeping, the
// interruption dialogs and the step log, the recording, evaluation and progression of the parts.
// Lives for the process; its first state is the registered MachineTestModel.
class MachineTestProvider : public StateNotifier<MachineTestModel> {
public:
    MachineTestProvider(MachineTestModel initial, const MockExamServices& services);

    // Test seams; the provider's own run steps, the desktop shell and the system clock by
    // default (null gives the default back).
    void setRunSteps(std::shared_ptr<MachineTestRunSteps> steps);
    void setShell(std::shared_ptr<MachineTestShell> shell);
    void setClock(std::function<int64_t()> nowMs);
    void setSupportSources(std::function<MachineTestSupportUser()> user,
                           std::function<QCoro::Task<std::optional<QString>>()> deviceCode);

    // Set-up and reset.
    void setDefaultTestIndex(int index);
    void initData(int chapterIndex, bool isFastExam, std::optional<QString> articleTitle,
                  std::optional<int64_t> taskId, MachineTestInitOptions options = {});
    void initAiPaper();
    QCoro::Task<void> getArticleParams();
    // `mode` "machine_exam" for the mock test, "real_machine_exam" for the exam room.
    void setTopicTitle(const QStringList& titles, int index, const QString& mode);
    void updateSubTestTime(int seconds);
    void changeTextSize(ChangeTextSize size);
    // Resets the state in place for the next run; the paper and the topic recording stay.
    void clear();
    // Counts the runs: `initData` and `clear` each begin a new one, so a step of an earlier run
    // that resumes after a wait stores nothing.
    uint64_t runGeneration() const { return runGeneration_; }

    // The part bookkeeping.
    void setReadySpeech(bool ready);
    void setInterruptExam(bool interrupt);
    void switchChangeTextSize();
    std::shared_ptr<TestSubject> getTestSubject(int partIndex) const;
    std::optional<double> getSubjectScore(int partIndex) const;

    // Interruption.
    void quitExam();
    QCoro::Task<void> restartExam();
    void showInterruptDialog();
    void showStopDialog();
    void showTopicNotEnoughDialog(std::function<void(bool)> onAnswer);
    // The answer of the topic-too-short dialog: true scores what was recorded; only the first
    // answer counts.
    QCoro::Task<bool> _showTimeNotEnoughDialog();
    void showSkipTopicDialog(std::function<void()> onSkip, std::optional<int64_t> taskId);
    void setSkipTopicTitles(const QStringList& titles);
    // The dialog of an engine error on a reading part.
    void showSpeechErrorDialog();

    // Upload of the finished paper: recordings, result file and record, then the topic
    // transcript and the tone scores. Fails when the paper does not go up, which leaves it
    // marked failed (in memory and in its row) for the retry.
    QCoro::Task<void> uploadResult(std::optional<int64_t> taskId);
    // Writes the paper's upload state into its row; never fails.
    QCoro::Task<void> _updateLocalAiPaperUploadFields(std::optional<QString> urlPath);
    void setUploadRefresh(MachineTestUploadRefresh refresh);

    // The step log; never fails.
    void machineExamFlowClog(const QString& tag, const QString& detail = QString());
    const MachineExamFlowLog& flowLog() const { return flowLog_; }
    // Logs the support line of an engine error and counts it.
    QCoro::Task<void> _clogDesktopSpeechRetry(QString result);

    // The run steps the page calls: the provider's own unless a test gave others.
    MachineTestRunSteps& runSteps() const { return *runSteps_; }

    // Recording and evaluation of a part.
    QCoro::Task<void> startRecording(QString text, int type);
    QCoro::Task<std::vector<TestChar>> stopRecording(MachineTestStopOptions options);
    void setupReadCountAndReadTime(int64_t count, double seconds);
    QCoro::Task<bool> checkReadOk();
    QCoro::Task<QStringList> updateSubject(std::vector<DyeWordPinList> marks, int chapterIndex);
    void updateAiPaper(std::optional<int> currentTestIndex = std::nullopt,
                       std::optional<double> score = std::nullopt);
    void updateDyePins(std::shared_ptr<TestSubject> subject, int partIndex);
    // Where the topic deductions get a topic's keywords and model essays; the exam service by
    // default.
    void setTopicSources(std::shared_ptr<TopicDeductionSources> sources);
    // Straight double quotes, paired in order, become “ and ”; an unpaired last one stays.
    static QString pairArticleQuotes(const QString& text);
    // "test_engine_stop_record_result_<part>.json" in the paper's folder of the local data root.
    static QString engineResultPath(const QString& paperId, int partIndex);

    // Progression, scoring and local save. A failure inside `next` offers a retry.
    QCoro::Task<void> next(std::optional<int64_t> taskId, MachineTestNextOptions options = {});
    void calResult();
    // Stores the paper and its marks; false when they are not both in the database (an insert
    // is tried twice).
    bool updateLocalResult();
    // The local database writes on this thread, so the insert runs to its end or fails.
    bool _insertLocalResultWithTimeout(const std::function<void()>& insert, const QString& tag,
                                       size_t count);
    // `saved` false hands the page the marks from memory.
    void directToMachineResultPage(std::optional<int64_t> taskId, const QStringList& tips,
                                   bool saved);
    void setFinishSteps(MachineTestFinishSteps steps);

    // The key the running paper is stored and counted under: the entry's regional paper, or
    // the chapter index as an organisation or default paper (given 0-based or as index + 100).
    MachineExamPaperKey paperKey() const;
    // Writes the key into the paper's `testIndex`, `type1` and `regionTestIndex`.
    void storePaperKey(AiPaper& paper) const;

    std::optional<int> chapterIndex() const { return chapterIndex_; }
    int defaultTestIndex() const { return defaultTestIndex_; }
    std::vector<TestChar>& lastTestChars() { return lastTestChars_; }
    int desktopSpeechRetryCount() const { return desktopSpeechRetryCount_; }

private:
    class PartEvaluationSteps;

    void leaveAfterSpeechError();
    QCoro::Task<> appendTopicSegment(QString text, QString segmentPath);
    QCoro::Task<void> stopRunningRecorder(int partIndex);
    QCoro::Task<std::vector<TestChar>> evaluatePart(bool isTopic);
    void readEngineFigures(const QString& result, int partIndex);
    // The answer of `checkReadOk` for the running part, logged by its caller.
    QCoro::Task<bool> readOkAnswer(int partIndex);
    TopicDeductionContext topicDeductionContext();
    QCoro::Task<void> finishTest(std::optional<int64_t> taskId, MachineTestNextOptions options);
    bool insertLocalResultTwice(const std::function<void()>& insert, const QString& tag,
                                size_t count);
    std::array<DyeWordPinList, 4> partMarks() const;
    void scheduleFinishRefresh(std::vector<TestWord> words);
    // The finished paper's marks and task for its upload: a given task id, else the state's.
    MachineExamUploadOptions finishUploadOptions(std::optional<int64_t> taskId) const;
    // Hands a copy of the finished paper, which could be neither saved nor uploaded, to the
    // context's unsaved results for another try.
    void holdUnsavedPaper(std::optional<int64_t> taskId);
    int64_t nowMs() const { return nowMs_(); }
    // Whether a step that waited still belongs to the run it began in.
    bool sameRun(const QPointer<QObject>& alive, uint64_t run) const {
        return alive && run == runGeneration_;
    }

    const MockExamServices& services_;
    std::function<int64_t()> nowMs_;
    MachineExamFlowLog flowLog_;
    std::shared_ptr<MachineTestRunSteps> runSteps_;
    std::shared_ptr<MachineTestShell> shell_;
    std::shared_ptr<TopicDeductionSources> topicSources_;
    MachineTestFinishSteps finishSteps_ = desktopMachineTestFinishSteps(services_.tasks);
    std::function<MachineTestSupportUser()> supportUser_;
    std::function<QCoro::Task<std::optional<QString>>()> deviceCode_;
    MachineTestUploadRefresh uploadRefresh_;
    // The context of the provider's scheduled waits.
    std::unique_ptr<QObject> timerContext_ = std::make_unique<QObject>();

    std::optional<int> chapterIndex_;
    uint64_t runGeneration_ = 0;
    int defaultTestIndex_ = 0;
    std::vector<TestChar> lastTestChars_;
    int desktopSpeechRetryCount_ = 0;
    int64_t lastTextSizeSwitchTime_ = 0;
};

extern const Provider<MachineTestProvider> machineTestProvider;

// The desktop shell: the dialogs on the overlay of the active window, the exam home's state,
// the main window's tab bar and the navigation helper.
std::shared_ptr<MachineTestShell> desktopMachineTestShell();

// The refreshes of the desktop after an upload: this week's exams on the home page.
MachineTestUploadRefresh desktopMachineTestUploadRefresh();
