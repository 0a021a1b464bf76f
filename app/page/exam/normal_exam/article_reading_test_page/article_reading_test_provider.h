#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QPromise>
#include <QString>

#include "entity/dye_word_pin.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_model.h"
#include "page/exam/normal_exam/article_reading_test_page/course_test_upload.h"
#include "utils/test/engine_reply.h"

struct NormalExamServices;
class TrainEngine;
struct TestWord;

// Where a scored item belongs: the content and course it was read from and the task it was
// sat for. `normalCourseId`, when given, is the course id stored and posted.
struct NormalExamResultTarget {
    QString contentId;
    QString courseId;
    bool isCompareCourse = false;
    std::optional<int64_t> sectionIndex;
    std::optional<int64_t> taskId;
    std::optional<QString> normalCourseId;
    std::optional<int64_t> roomType;
};

// What an upload of a normal-exam result is filed under.
struct NormalExamUploadTarget {
    QString contentId;
    std::optional<int64_t> contentIndex;
    std::optional<QString> normalCourseId;
    // The recording sent; the test's own recording when none.
    std::optional<QString> audioPath;
    std::optional<QString> courseId;
    std::optional<int64_t> taskId;
    // A recording that does not go up ends the upload: nothing else is sent.
    bool requireRecording = false;
};

// What the test engine shows and refreshes beyond its own state: the application's screens
// unless a test gives others. An unset step is skipped.
struct ArticleReadingTestSteps {
    // The speech-error dialog; each answer closes it first.
    std::function<void(std::function<void()> onExit, std::function<void()> onRetry)>
        showSpeechError;
    // Stores the changed practice words, classifies them again and uploads the list.
    std::function<void(std::vector<TestWord> words)> updateTrainWords;
    std::function<void()> refreshTasks;
    // This week's best mock-exam scores of the home page.
    std::function<void()> refreshWeekRecords;
    // The special-training records of the personal centre.
    std::function<void()> refreshBasicTestRecords;
    // The personal centre's initial, final and tone averages.
    std::function<void()> refreshToneAverages;
};

// What a stop raises once it has offered the speech-error dialog, where the learner answers.
class SpeechEvaluationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The desktop speech-error dialog, the frequent words, the task list, the home page and the
// personal centre.
ArticleReadingTestSteps applicationArticleReadingTestSteps();

// The test engine of the normal exam: one reading test of a course content at a time, its
// recording and evaluation, the counts scoring needs, restarts, leaving a running test, and the
// saving and upload of the scored item.
class ArticleReadingTestProvider : public StateNotifier<ArticleReadingTestModel> {
public:
    // Under the local data root; every stop writes the engine's answer there.
    static inline const QString kStopResultFile =
        QStringLiteral("topic/test_engine_stop_record_result.json");
    static inline const QString kScoreRecordPath = kCourseTestScoreRecordPath;
    static inline const QString kInterruptDialogTag = QStringLiteral("test_interrupt_dialog");
    static constexpr int kInterruptActionDelayMs = 200;
    static constexpr int kUpdateWordsDelayMs = 1000;
    // Below this many seconds in the item, leaving is only told, not offered.
    static constexpr int kInterruptDialogSeconds = 3;

    explicit ArticleReadingTestProvider(const NormalExamServices& services,
                                        ArticleReadingTestModel initial = {});
    ~ArticleReadingTestProvider() override;
    ArticleReadingTestProvider(const ArticleReadingTestProvider&) = delete;
    ArticleReadingTestProvider& operator=(const ArticleReadingTestProvider&) = delete;

    // The reading hand-off and the test pages write into the published state in place.
    using StateNotifier::mutableState;

    // Test seams; a null engine gives the context's engine back.
    void setEngine(std::shared_ptr<TrainEngine> engine);
    void setSteps(ArticleReadingTestSteps steps);

    // The recording of a paper: its id and ".mp3" in the recordings root. Throws
    // std::invalid_argument for an id that is not one path component.
    static QString recordingPathOf(const QString& paperId);
    // The engine's answer of the last stop; throws std::logic_error before the local folders
    // are resolved.
    static QString stopResultPath();

    // --- the test (article_reading_test_provider.cpp)
    int timeSpent() const { return timeSpent_; }
    // The test page's count-down reports the seconds spent in the running item.
    void setTimeSpent(int seconds) { timeSpent_ = seconds; }
    int lastPauseTimes() const { return lastPauseTimes_; }
    std::optional<double> lastSnr() const { return lastSnr_; }
    std::optional<int64_t> lastFluency() const { return lastFluency_; }
    bool isRecording() const { return isRecording_; }
    bool isStopping() const { return pendingStop_ != nullptr; }

    void initData(int64_t textType, std::optional<QString> title = std::nullopt,
                  std::optional<int64_t> taskId = std::nullopt,
                  std::optional<int64_t> chapterIndex = std::nullopt);
    void startRecording(QString testString, int type);
    // The free reading's start: answers once the recorder runs, false when it could not start
    // (told to the learner by the engine) or the test was cleared meanwhile.
    QCoro::Task<bool> startReadingRecording(QString testString, int type);
    // -1 ends the recording without evaluation; a stop while one runs shares its result. An
    // evaluation without a usable result shows the speech-error dialog and throws
    // SpeechEvaluationError.
    QCoro::Task<std::vector<TestChar>> stopRecording(int type = -1);
    // Ends the recording without its evaluation or the speech-error dialog and answers the
    // engine's answer; no answer when no recording runs or the test was cleared meanwhile. The
    // recording is over also when the engine's stop fails, which then throws.
    QCoro::Task<EngineReply> stopRecordingResult();
    // Where the engine says the last recording went; empty when it keeps none.
    QString audioOnlineUrl() const;
    void setupReadCountAndReadTime(int64_t readCount, int type, double readSeconds);
    void updateTestSubject(std::shared_ptr<TestSubject> subject);
    std::shared_ptr<TestSubject> getTestSubject() const { return state().testSubject; }
    void setInterruptExam();
    QCoro::Task<void> restartTest();
    // The leave question of a running test, or `text` as a toast when the test has barely
    // started.
    void showDeskTopInterruptDialog(const QString& text);
    void clear();
    // Never fails: the save runs on its own and its failures are logged.
    QCoro::Task<void> next(NormalExamResultTarget target);

    // --- saving and upload (article_reading_test_provider_result_saving.cpp)
    QCoro::Task<void> directToResultPage(std::shared_ptr<AiPaper> paper,
                                         NormalExamResultTarget target);
    // Paper and marks are stored once the score post has answered or failed; the result page,
    // or with `errorReturn` and no answer the topic finish page, replaces the test page. Throws
    // std::invalid_argument, before anything is written, for a paper id that is no file name.
    QCoro::Task<void> saveNormalExamResultToLocal(std::shared_ptr<AiPaper> paper,
                                                  std::shared_ptr<TestSubject> subject,
                                                  NormalExamResultTarget target,
                                                  std::optional<int64_t> contentIndex,
                                                  bool errorReturn = false);
    // Recording, result file and score record, in that order; true when the score post was
    // answered.
    QCoro::Task<bool> uploadNormalExamResult(std::shared_ptr<AiPaper> paper, DyeWordPinList marks,
                                             int64_t type, NormalExamUploadTarget target);
    // A free reading without evaluation; true once its recording went up and its record was
    // answered, and only then is the paper stored.
    QCoro::Task<bool> saveReadingRecording(QString audioPath, QString contentId,
                                           std::optional<int64_t> contentIndex, QString title,
                                           QString courseId, double durationSeconds,
                                           QString roomType);
    // Local only: stores paper and marks and opens the compare-course result page.
    QCoro::Task<void> saveCompareCourseResultToLocal(std::shared_ptr<AiPaper> paper,
                                                     std::shared_ptr<TestSubject> subject,
                                                     std::optional<int64_t> courseId);

private:
    // The stop in progress, which every stop arriving meanwhile waits for and shares.
    struct PendingStop {
        QPromise<void> done;
        std::vector<TestChar> chars;
        std::exception_ptr failure;
    };

    // What the engine answered to a stop.
    struct EngineStop {
        EngineReply reply;
        std::optional<QString> failure;
        // The test was not cleared, nor this provider gone, while the engine stopped.
        bool current = false;
    };

    void publish(const ArticleReadingTestModelChanges& changes);
    // The recording path of the current paper, the recording marked as running; none, after the
    // speech-error dialog, for a paper id that is no file name.
    std::optional<QString> beginRecording(const QString& testString);
    // Stops the engine, ends the running test's recording and keeps the result on disk.
    QCoro::Task<EngineStop> stopEngine();
    // Ends the engine's recording for a test that is gone.
    QCoro::Task<void> discardRecording();
    class RecordingSteps;

    // Stops the engine and scores the item read; `type` -1 drops the recording instead.
    QCoro::Task<std::vector<TestChar>> stopAndRead(int type);
    // Ends the recording unscored and frees the recorder.
    QCoro::Task<std::vector<TestChar>> stopAndClean();
    // Closes the scoring overlay, offers the speech-error dialog and throws `message`.
    [[noreturn]] void failEvaluation(const QString& message);
    void closeFinishLoading();
    // "退出" leaves the test, "重试" starts the item again; both mark the test interrupted.
    void showSpeechError();
    void later(int delayMs, std::function<void()> step);

    const NormalExamServices& services_;
    std::shared_ptr<TrainEngine> engine_;
    ArticleReadingTestSteps steps_ = applicationArticleReadingTestSteps();
    // The context of the scheduled steps and the guard of the awaited ones.
    std::unique_ptr<QObject> alive_ = std::make_unique<QObject>();
    // Raised by clear: a stop of an earlier test leaves the state alone.
    uint64_t generation_ = 0;
    int timeSpent_ = 0;
    int lastPauseTimes_ = 0;
    std::optional<double> lastSnr_;
    std::optional<int64_t> lastFluency_;
    bool isRecording_ = false;
    std::shared_ptr<PendingStop> pendingStop_;
};

extern const Provider<ArticleReadingTestProvider> articleReadingTestProvider;
