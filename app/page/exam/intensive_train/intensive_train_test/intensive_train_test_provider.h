#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "database/train_types.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_model.h"
#include "utils/test/evaluation_run.h"

class AppDatabase;
struct TrainingServices;

class DelayScheduler;
struct BasicTrainPendingUpload;

// What a run shows and starts around its words, apart from its state: the cue, the pause
// dialog, the loading indicator, the result page, leaving the page and the refreshes of the
// screens that show its words and tasks. An unset step is skipped.
struct IntensiveTrainSteps {
    std::function<void()> playCue;
    std::function<void(std::function<void()> onResume)> showPauseDialog;
    // Not closed by the back key.
    std::function<void(const QString& status)> showLoading;
    std::function<void()> dismissLoading;
    std::function<void(const QString& message)> toast;
    std::function<void(std::shared_ptr<TrainAiPaper> paper, std::optional<int64_t> taskId)>
        showResult;
    std::function<void()> leavePage;
    // Stores the words' numbers and reclassifies the practice words.
    std::function<void(std::vector<TestWord> words)> updateTrainWords;
    // Reclassifies the practice words and uploads the local word list.
    std::function<void()> refreshTrainWords;
    std::function<void()> refreshTasks;
    // Has the practice state read the newest paper again, stored or left unfinished.
    std::function<void()> refreshLatestTrain;
};

// The application's: the exam cue, the pause overlay, the overlay's loading indicator and
// toasts, the desktop result page replacing the run's page, the frequent words and the tasks.
IntensiveTrainSteps applicationIntensiveTrainSteps(const TrainingServices& services);

// What a run left unfinished is continued from; a run without a paper is new.
struct IntensiveTrainResume {
    std::optional<TrainAiPaper> resumeTrainAiPaper;
    // The page's own queue, which becomes the run's.
    std::shared_ptr<std::vector<TestWord>> resumeWordsList;
    std::optional<std::vector<DyeWordPin>> resumeDyeWordPins;
};

// Carries the one intensive run of the process: its set-up and resets, the cycle of each word
// (model audio, cue, recording, evaluation, comparison, again or next), pausing and timing,
// and the end of the run (local save, merged recording, uploads, result page) or the store of a
// run left early for a later continuation.
class IntensiveTrainTestProvider : public StateNotifier<IntensiveTrainTestModel> {
public:
    static constexpr int kPrepareMs = 500;
    static constexpr int kPreRecordingMs = 1500;
    static constexpr int kAutoStopMs = 5000;
    static inline const QString kNoSpeechMessage =
        QStringLiteral("测试失败！未检测到语音输入，请检查麦克风设备是否正常");
    static inline const QString kStoreFailedMessage =
        QStringLiteral("测试结果保存失败，请再测一次");
    static inline const QString kSaveFailedMessage =
        QStringLiteral("训练结果保存失败，请返回后重新训练");

    IntensiveTrainTestProvider(const TrainingServices& services, IntensiveTrainTestModel initial,
                               EvaluationRun evaluation);
    ~IntensiveTrainTestProvider() override;
    IntensiveTrainTestProvider(const IntensiveTrainTestProvider&) = delete;
    IntensiveTrainTestProvider& operator=(const IntensiveTrainTestProvider&) = delete;

    const TrainingServices& services() const { return services_; }

    // The pages and the setup write the run's switches and queue into the state in place.
    using StateNotifier::mutableState;

    // Test seams; a null engine or scheduler, or no clock, give the default back.
    void setEngine(std::shared_ptr<TrainEngine> engine);
    void setScheduler(DelayScheduler* scheduler);
    void setClock(std::function<int64_t()> nowMs);
    void setSteps(IntensiveTrainSteps steps);

    bool finished() const { return finished_; }
    int trainSeconds() const { return trainSeconds_; }
    bool isTiming() const { return timing_; }
    bool isRecordingActive() const { return recordingActive_; }
    bool isStopping() const { return stopInFlight_.has_value(); }
    bool isQuitWaiting() const { return quitWaiting_; }

    // Set-up and resets.
    QCoro::Task<void> initData(IntensiveTrainType type, std::optional<int64_t> taskId,
                               IntensiveTrainResume resume);
    void resetState();
    void resetTrainState();

    // The resume caches of the process, by paper id.
    static std::optional<std::vector<TestWord>> getCachedWordsList(const QString& paperId);
    static std::optional<std::map<QString, QString>> getCachedAudioUrls(const QString& paperId);
    static void clearCachedData(const QString& paperId);

    // The word cycle.
    void initTrainProcess(int index);
    void preparing();
    void startRecording();
    // With `noResult` the recording is discarded. One stop runs at a time: a call while one
    // runs waits for it.
    QCoro::Task<void> stopRecording(bool noResult = false);
    void stopRecordingManually();
    void showResult();
    void updateTestWordWrongExtent();
    void playVsAudio();
    void playMyAudio();
    void onMyAudioFinished();
    void goNext();
    void testAgain();
    void changeExamStatus(bool showPauseDialog = true);
    // The colour of an initial or final shown with the code digit.
    static QColor getPronounce(const QString& digit);

    void startTiming();
    void stopTiming();
    void pauseTiming();
    void resumeTiming();

    // The end of a run.
    void finishTrain();
    QCoro::Task<void> directToResultPage();
    // True once the run is stored and the uploads were tried; false when the store failed.
    QCoro::Task<bool> updateLocalResult();
    QCoro::Task<void> uploadResult(DyeWordPinList marks, QString mergedAudioPath);
    // Keeps the latest mark of each word with its recording, in place.
    static void dedupeDyeWordPins(DyeWordPinList& marks, QStringList& audioUrls);
    // {"word": marks, "words": marks}: the short form of every mark, once under each key.
    static QString wordsFileOf(const DyeWordPinList& marks);
    // Joins the recordings of the marks that have one (`paths` runs parallel to the marks), in
    // order, into one MP3 (downloaded first when `online`) and gives each such mark its span in
    // it, every other mark 0 and 0. The joined file; empty without recordings or when the join
    // failed.
    static QCoro::Task<QString> mergeRecordings(DyeWordPinList marks, QStringList paths,
                                                bool online);
    // A queued run whose readings were not yet joined, joined from them as the live run is,
    // as its record's upload.
    static QCoro::Task<BasicTrainPendingUpload> joinedRun(BasicTrainPendingUpload queued);
    // Replaces the stored rows of the run by the paper and these marks. A failure passes on.
    static void storeRun(AppDatabase& database, const TrainAiPaper& paper,
                         const DyeWordPinList& marks);
    void clear();
    QCoro::Task<void> quitExam();
    void stopForExitIfNeeded();

    // The three digits of a character for its initial, final and tone scores.
    static QString partCode(std::optional<double> score);
    static QString charCode(const TestChar& character);
    // Where a correctly read word at `index` of a queue of `length` is read once more.
    static int requeuePosition(int index, int length);

private:
    struct Evaluation;
    class RecordingSteps;
    // The full queue and the recordings of each run stored unfinished, by paper id, for the
    // life of the program.
    struct ResumeCaches {
        std::map<QString, std::vector<TestWord>> fullWordsLists;
        std::map<QString, std::map<QString, QString>> audioUrls;
    };
    static ResumeCaches& resumeCaches();

    void publish(IntensiveTrainTestModelChanges changes);
    void publishStatus(TrainStatus status);
    void publishError(const QString& message);
    int64_t nowMs() const;
    DelayScheduler& scheduler() const;
    void later(int delayMs, std::function<void()> step);
    void scheduleTick(uint64_t generation);
    bool preparingStill(uint64_t session) const;
    // Starts a stop that nobody waits for; its failure is logged.
    void startStop(bool noResult);
    QCoro::Task<void> stopQuietly(bool noResult);
    QCoro::Task<void> stopAndEvaluate(bool noResult);
    // Scores the current word from its characters, fixed in place; they are not empty.
    Evaluation evaluate(std::vector<TestChar>& chars, const KtOnlineParamModel& engine) const;
    void commit(Evaluation evaluation, const QString& recordingPath);
    QString recordingFile(int index) const;
    QCoro::Task<void> uploadResultOf(std::shared_ptr<TrainAiPaper> paper,
                                     std::optional<int64_t> taskId, DyeWordPinList marks,
                                     QString mergedAudioPath);
    void _saveUnfinishedTrain();
    bool online() const;

    const TrainingServices& services_;
    EvaluationRun evaluation_;
    DelayScheduler* scheduler_ = nullptr;
    std::function<int64_t()> nowMs_;
    IntensiveTrainSteps steps_ = applicationIntensiveTrainSteps(services_);
    // The context of the provider's scheduled steps.
    std::unique_ptr<QObject> timerContext_ = std::make_unique<QObject>();

    bool finished_ = false;
    bool timing_ = false;
    bool timingPaused_ = false;
    uint64_t timerGeneration_ = 0;
    int trainSeconds_ = 0;
    uint64_t prepareSession_ = 0;
    uint64_t recordSession_ = 0;
    bool recordingActive_ = false;
    QString recordingPath_;
    std::optional<QFuture<void>> stopInFlight_;
    bool quitWaiting_ = false;
};

extern const Provider<IntensiveTrainTestProvider> intensiveTrainTestProvider;
