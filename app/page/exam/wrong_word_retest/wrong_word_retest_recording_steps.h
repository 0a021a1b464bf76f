#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include <QPointer>

#include "page/exam/wrong_word_retest/wrong_word_retest_provider.h"
#include "utils/test/evaluation_run.h"

// The reading of a test's words: the recording is kept and counted on the way, the characters
// score the subject and the set is updated; any stop, answer or score that gives nothing asks
// for another reading. A reading of a test left meanwhile is dropped.
class WrongWordRetestProvider::RecordingSteps : public EvaluationSteps {
public:
    explicit RecordingSteps(WrongWordRetestProvider& retest);

    void stopped(std::exception_ptr failure) override;
    bool wanted() const override;
    bool answered(const EngineReply& reply) override;
    std::vector<TestChar> scoredChars(const EngineReply& reply,
                                      const KtOnlineParamModel& engine) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

private:
    WrongWordRetestProvider& retest_;
    QPointer<QObject> alive_;
    uint64_t generation_;
    bool stopFailed_ = false;
};
