#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include <QPointer>
#include <QString>

#include "page/exam/normal_exam/topic_provider.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/topic_speech_figures.h"

// The engine's evaluation of the topic recording against its transcript: the answer's figures
// go into the subject and the paper. An answer missing or unreadable returns to the study view
// with the speech-error dialog and fails the stop; one for a recording dropped meanwhile is
// dropped.
class TopicProvider::RecordingSteps : public EvaluationSteps {
public:
    RecordingSteps(TopicProvider& topic, const QString& path);

    QCoro::Task<EngineReply> answer(TrainEngine& engine) override;
    bool wanted() const override;
    bool answered(const EngineReply& reply) override;
    std::vector<TestChar> scoredChars(const EngineReply& reply,
                                      const KtOnlineParamModel& engine) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

    // Throws what failed the evaluation, if anything did.
    void rethrowFailure() const;

private:
    TopicProvider& topic_;
    QPointer<QObject> alive_;
    const uint64_t recording_;
    const std::shared_ptr<AiPaper> paper_;
    const std::shared_ptr<TestSubject> subject_;
    // The engine reads the raw recording the MP3 was made from.
    QString pcm_;
    const QString transcript_;
    EngineResultFigures figures_;
    std::exception_ptr failure_;
};
