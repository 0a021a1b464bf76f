#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_provider.h"
#include "utils/test/evaluation_run.h"

// One evaluated reading of the current word, worked out before anything of the run changes.
struct IntensiveTrainTestProvider::Evaluation {
    std::vector<TestChar> chars;
    QStringList codes;
    std::shared_ptr<DyeWordPin> mark;
    // The reading the engine heard, when it differs from the queue's.
    std::optional<QString> heardPinyin;
    std::optional<TestWord> storedWord;
};

// A reading of the run's current word: a stop or an answer that gives nothing is told as no
// speech, a word the store did not take as such, and a stored one is shown; a reading of a word
// the run moved on from or paused is dropped.
class IntensiveTrainTestProvider::RecordingSteps : public EvaluationSteps {
public:
    // With `noResult` the reading is discarded once the engine stopped.
    RecordingSteps(IntensiveTrainTestProvider& run, bool noResult);

    void stopped(std::exception_ptr failure) override;
    bool wanted() const override;
    bool answered(const EngineReply& reply) override;
    void fit(std::vector<TestChar>& chars, const KtOnlineParamModel& engine) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

    // What failed the engine's stop while the run was there, for its caller.
    std::exception_ptr stopFailure() const { return stopFailure_; }

private:
    bool current() const;

    IntensiveTrainTestProvider& run_;
    QPointer<QObject> alive_;
    uint64_t session_;
    bool noResult_;
    bool answeredStop_ = false;
    std::exception_ptr stopFailure_;
    QString recordingPath_;
    std::optional<Evaluation> reading_;
};
