#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QObject>
#include <QPointer>
#include <QString>

#include "page/exam/basic_train/basic_train_test_model.h"

// What the helpers of a basic-training run reach of the run's provider: its state and the
// publication of a change, the run a step belongs to, the progress and the way out of a run.
struct BasicTrainRunHooks {
    std::function<const BasicTrainTestModel&()> state;
    std::function<BasicTrainTestModel&()> mutableState;
    std::function<void(BasicTrainTestModelChanges)> publish;
    std::function<uint64_t()> runGeneration;
    std::function<void()> updateProgress;
    std::function<void(QString message)> leaveRun;
    // Lives as long as the provider.
    QObject* lifetime = nullptr;

    // Whether a step that waited still belongs to the run it began in.
    bool sameRun(const QPointer<QObject>& alive, uint64_t run) const {
        return alive && runGeneration() == run;
    }
    void publishState(TrainStatus status, std::optional<int> wrongState = std::nullopt) const {
        BasicTrainTestModelChanges changes;
        changes.currentTrainState = status;
        changes.wrongState = wrongState;
        publish(std::move(changes));
    }
};
