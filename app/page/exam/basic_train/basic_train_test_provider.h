#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include "base/train_status.h"
#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "entity/test_subject.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"
#include "entity/train_type_model_entity.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/basic_train_word_selection.h"
#include "utils/test/train_engine.h"

// The values `copyWith` replaces; an absent one keeps the current value.
struct BasicTrainTestModelChanges {
    std::optional<int> audioPlayerKey;
    std::optional<bool> audioPrepared;
    std::optional<QString> currentAudioPath;
    std::optional<TrainStatus> currentTrainState;
    std::optional<std::vector<DyeWordPinList>> dyeWornPinList;
    std::optional<std::vector<std::vector<TestWord>>> testWordList;
    std::optional<int> wrongState;
};

// The state of one basic-training run. A copy shares with its origin the group lists it was
// not given, the characters of the scored attempts, the paper and the training-type card, so
// emptying one of them in place empties it for both. Fields in declaration order.
struct BasicTrainTestModel {
    using WordGroups = std::vector<std::vector<TestWord>>;
    using PinGroups = std::vector<DyeWordPinList>;
    using CharGroups = std::vector<std::vector<TestChar>>;

    BasicTrainTestModel();

    BasicTrainTestModel copyWith(BasicTrainTestModelChanges changes = {}) const;

    std::optional<int64_t> taskId;
    int subCount = 5;
    BasicTrainType basicTrainType = BasicTrainType::all;
    int currentSubIndex = 0;
    double currentSubScore = 0.0;
    QString testText;
    QString audioOnlineUrl;
    bool audioPrepared = false;
    std::shared_ptr<WordGroups> testWordList = std::make_shared<WordGroups>();
    std::shared_ptr<PinGroups> dyeWornPinList = std::make_shared<PinGroups>();
    std::shared_ptr<CharGroups> testCharsList = std::make_shared<CharGroups>();
    QString currentAudioPath;
    int audioPlayerKey = 0;
    TrainStatus currentTrainState = TrainStatus::notStart;
    // Null only while nobody is logged in (a paper belongs to its learner).
    std::shared_ptr<TrainAiPaper> trainAiPaper;
    int currentTestSpendTime = 0;  // seconds
    double progress = 0.0;
    int64_t startRecordTime = 0;  // ms since the epoch
    int ruleTimes = 1;
    int subType = 0;
    std::shared_ptr<TrainTypeModelEntity> trainTypeModelEntity;  // null when absent
    QString combinePy;
    QString subTypeName;
    QString multiSubTypeName;
    bool plus = false;
    int wordCount = 100;
    // 0 no reason, 1 a missed reading, 2 below the pass mark.
    int wrongState = 0;
};

// The groups, rule repetitions and rule shift of a run of `wordCount` words.
struct BasicTrainGroupCounts {
    int subCount = 1;
    int ruleTimes = 1;
    bool plus = false;
};

// Where a run gets its groups and their model audio; the word store and the content host
// unless a test gave others.
struct BasicTrainGroupSources {
    std::function<QCoro::Task<BasicTrainGroup>(BasicTrainGroupQuery)> selectGroup;
    std::function<QCoro::Task<QString>(std::vector<TestWord>, int)> mergeAudio;
};

// What a run does around its results: the result page of a finished run, the refreshes of the
// screens that show its words, tasks and totals, and the way out of a run left without words;
// an unset step is skipped.
struct BasicTrainFinishSteps {
    std::function<void(std::shared_ptr<TrainAiPaper> paper)> showResult;
    std::function<void(std::vector<TestWord> words)> updateTrainWords;
    std::function<void()> refreshTasks;
    std::function<void()> refreshTrainData;
    // Has the practice state read the newest paper again once a group is stored.
    std::function<void()> refreshLatestTrain;
    std::function<void(QString message)> leaveRun;
};

// The desktop's: the desktop result page, the frequent words, the task list and the practice
// totals; a run without words is left with a toast.
BasicTrainFinishSteps desktopBasicTrainFinishSteps();

// Runs one basic training at a time: the groups and their states, the recording, the scoring
// of each attempt, the saving after each passed group and the upload of a finished run. Lives
// for the process; its first state is the registered BasicTrainTestModel.
class BasicTrainTestProvider : public StateNotifier<BasicTrainTestModel> {
public:
    explicit BasicTrainTestProvider(BasicTrainTestModel initial);
    ~BasicTrainTestProvider() override;

    static BasicTrainGroupCounts groupCounts(int wordCount);
    // The words file of a run: the pins of its first `overCount` groups, with their collect
    // marks and without scores.
    static QString wordsFileOf(const BasicTrainTestModel::PinGroups& groups, int64_t overCount);

    // Set by the pages before `initData`.
    std::function<void()> onActionClick;
    std::function<void()> onRecordStart;

    // Test seams; a null engine or clock, or incomplete sources, give the default back.
    void setEngine(std::shared_ptr<TrainEngine> engine);
    void setGroupSources(BasicTrainGroupSources sources);
    void setClock(std::function<int64_t()> nowMs);
    void setFinishSteps(BasicTrainFinishSteps steps);

    double lowestScore() const { return lowestScore_; }
    const std::set<int>& retriedGroups() const { return retriedGroups_; }
    bool isLoadingNext() const { return isLoadingNext_; }
    // `initData` and `clear` each begin a new run; a step of an earlier run that resumes after
    // a wait stores, uploads and publishes nothing.
    uint64_t runGeneration() const { return runGeneration_; }

    // Resumes an unfinished run of the type or starts a new one; completes when its group is
    // loaded.
    QCoro::Task<void> initData(BasicTrainType type, int subType, std::optional<int64_t> taskId,
                               std::optional<TrainTypeModelEntity> entity, int wordCount);
    QCoro::Task<void> clickActionButton();
    void startRecording();
    // The characters of the attempt (empty when there is nothing to score); no value when
    // `noResult`.
    QCoro::Task<std::optional<std::vector<TestChar>>> stopRecording(bool noResult = false);
    void setupCurrentTestSpendTime(int seconds);
    // Loads the next group in the background; a call while one loads is ignored.
    void nextTest();
    void updateProgress();
    void resetTrainState();
    QCoro::Task<void> initTestEngine();
    void clear();

    // Appends group `subIndex` to the run and prepares its model audio.
    QCoro::Task<std::vector<TestWord>> getTestDyeWordPins(int subIndex);
    QCoro::Task<void> setAudioPath(std::vector<TestWord> words, int subIndex);

    // Scores an attempt of the current group.
    QCoro::Task<void> overSub(std::vector<TestChar> chars);
    // The number of pins marked correct once the word store has their scores.
    QCoro::Task<int> updateScoreList(DyeWordPinList pins);
    QCoro::Task<void> uploadTrainResult();
    QCoro::Task<void> updateTrainData();

private:
    // What the totals already hold of the run's paper: a resumed paper was counted when its
    // earlier run closed.
    struct CountedFigures {
        bool counted = false;
        int64_t overCount = 0;
        int64_t duration = 0;
        int64_t wordCount = 0;
        int64_t correctCount = 0;
    };

    QCoro::Task<bool> tryResumeTraining(BasicTrainType type, uint64_t run);
    void startNewRun(int wordCount);
    void deriveSubTypeNames();
    QCoro::Task<void> submitRecording(uint64_t run);
    // The current group's recording in its paper's queue entry; none without a group.
    std::optional<BasicTrainRecording> keepGroupRecording() const;
    QCoro::Task<void> loadNextGroup(int next, uint64_t run);
    QCoro::Task<void> finishPassedGroup(int subIndex, DyeWordPinList pins,
                                        std::shared_ptr<TestSubject> item, uint64_t run);
    void processSubTypeScoreOfRun();
    void publish(BasicTrainTestModelChanges changes);
    QString recordingPath() const;
    int64_t nowMs() const;
    // Whether a step that waited still belongs to the run it began in.
    bool sameRun(const QPointer<QObject>& alive, uint64_t run) const {
        return alive && run == runGeneration_;
    }

    std::shared_ptr<TrainEngine> engine_;
    BasicTrainGroupSources groupSources_;
    std::function<int64_t()> nowMs_;
    BasicTrainFinishSteps finishSteps_ = desktopBasicTrainFinishSteps();
    CountedFigures counted_;
    // The context of the provider's scheduled waits.
    std::unique_ptr<QObject> timerContext_ = std::make_unique<QObject>();

    double lowestScore_ = 60.0;
    std::set<int> retriedGroups_;
    bool isLoadingNext_ = false;
    uint64_t runGeneration_ = 0;
};

extern const Provider<BasicTrainTestProvider> basicTrainTestProvider;
