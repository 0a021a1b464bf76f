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

#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "page/exam/basic_train/basic_train_finish_steps.h"
#include "page/exam/basic_train/basic_train_group_loading.h"
#include "page/exam/basic_train/basic_train_test_model.h"
#include "utils/test/basic_train_run_store.h"
#include "utils/test/evaluation_run.h"

struct TrainingServices;

// Runs one basic training at a time: the groups and their states, the recording and its
// evaluation, the verdict on each attempt and the upload of a finished run; the store scores
// and keeps them. Lives for the process; its first state is the registered BasicTrainTestModel.
class BasicTrainTestProvider : public StateNotifier<BasicTrainTestModel> {
public:
    BasicTrainTestProvider(const TrainingServices& services, BasicTrainTestModel initial,
                           EvaluationRun evaluation, BasicTrainRunStore store);
    ~BasicTrainTestProvider() override;

    const TrainingServices& services() const { return services_; }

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
    bool isLoadingNext() const { return groups_.isLoadingNext(); }
    // `initData` and `clear` each begin a new run; a step of an earlier run that resumes after
    // a wait stores, uploads and publishes nothing.
    uint64_t runGeneration() const { return runGeneration_; }

    // Resumes an unfinished run of the type or starts a new one; completes when its group is
    // loaded.
    QCoro::Task<void> initData(BasicTrainType type, int subType, std::optional<int64_t> taskId,
                               std::optional<TrainTypeModelEntity> entity, int wordCount);
    QCoro::Task<void> clickActionButton();
    void startRecording();
    // Ends the recording: the attempt is evaluated, judged and kept, or with `noResult` dropped
    // and the group read again.
    QCoro::Task<void> stopRecording(bool noResult = false);
    void setupCurrentTestSpendTime(int seconds);
    // Loads the next group in the background; a call while one loads is ignored.
    void nextTest();
    void updateProgress();
    void resetTrainState();
    void clear();

    // Appends group `subIndex` to the run and prepares its model audio.
    QCoro::Task<std::vector<TestWord>> getTestDyeWordPins(int subIndex);
    QCoro::Task<void> setAudioPath(std::vector<TestWord> words, int subIndex);

    // Scores an attempt of the current group.
    QCoro::Task<void> overSub(std::vector<TestChar> chars);
    QCoro::Task<void> uploadTrainResult();
    void updateTrainData();

private:
    QCoro::Task<bool> tryResumeTraining(BasicTrainType type, uint64_t run);
    QCoro::Task<void> finishPassedGroup(int subIndex, DyeWordPinList pins,
                                        std::shared_ptr<TestSubject> item, uint64_t run);
    void publish(BasicTrainTestModelChanges changes);
    void publishState(TrainStatus status, std::optional<int> wrongState = std::nullopt);
    BasicTrainRunHooks hooks();
    int64_t nowMs() const;
    // Whether a step that waited still belongs to the run it began in.
    bool sameRun(const QPointer<QObject>& alive, uint64_t run) const {
        return alive && run == runGeneration_;
    }

    const TrainingServices& services_;
    EvaluationRun evaluation_;
    BasicTrainRunStore store_;
    std::function<int64_t()> nowMs_;
    BasicTrainFinishSteps finishSteps_ = desktopBasicTrainFinishSteps(services_);
    BasicTrainCountedFigures counted_;
    // The context of the provider's scheduled waits.
    std::unique_ptr<QObject> timerContext_ = std::make_unique<QObject>();
    BasicTrainGroupLoading groups_{services_, hooks()};

    double lowestScore_ = 60.0;
    std::set<int> retriedGroups_;
    uint64_t runGeneration_ = 0;
};

extern const Provider<BasicTrainTestProvider> basicTrainTestProvider;
