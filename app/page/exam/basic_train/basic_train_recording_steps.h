#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include <QPointer>

#include "page/exam/basic_train/basic_train_run_hooks.h"
#include "utils/test/evaluation_run.h"

// A submitted recording of a run's current group: its polyphones read as the group's words,
// its file kept in the run's queue entry, the attempt handed to `judge`; a failure is told and
// the group read again.
class BasicTrainRecordingSteps : public EvaluationSteps {
public:
    using Judge = std::function<QCoro::Task<void>(std::vector<TestChar> chars)>;

    BasicTrainRecordingSteps(BasicTrainRunHooks hooks, std::shared_ptr<TrainEngine> engine,
                             Judge judge);

    bool wanted() const override;
    void fit(std::vector<TestChar>& chars, const KtOnlineParamModel& engine) override;
    Send keepUpload(const EvaluatedRecording& evaluation) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

private:
    BasicTrainRunHooks hooks_;
    std::shared_ptr<TrainEngine> engine_;
    Judge judge_;
    QPointer<QObject> alive_;
    uint64_t run_;
};
