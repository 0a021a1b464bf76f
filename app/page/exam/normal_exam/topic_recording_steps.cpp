/*
 * Carries one topic recording through the evaluation run: the engine's reply is parsed into
 * figures, which are later written to the subject and paper. Both objects and the recording
 * generation are captured at construction, so the results reach the pair the recording began with
 * even if the topic moves on.
 */
#include "page/exam/normal_exam/topic_recording_steps.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "framework/app_context.h"
#include "platform_channel/nerio_engine_platform_channel.h"

namespace {

constexpr int kEngineTopicType = 1;

}  // namespace

// Members initialise in declaration order, so paper_ is set before transcript_ reads from it; the
// topic must already hold a paper.
TopicProvider::RecordingSteps::RecordingSteps(TopicProvider& topic, const QString& path)
    : topic_(topic),
      alive_(topic.alive_.get()),
      recording_(topic.recordingGeneration_),
      paper_(topic.aiPaper_),
      subject_(topic.testSubject_),
      pcm_(path),
      transcript_(paper_->topicOsrText) {
    pcm_.replace(QStringLiteral(".mp3"), QStringLiteral(".pcm"));
}

QCoro::Task<EngineReply> TopicProvider::RecordingSteps::answer(TrainEngine&) {
    auto evaluating = appContext().nerioEngine().startPath(pcm_, transcript_, kEngineTopicType);
    const std::optional<QString> result = co_await std::move(evaluating);
    if (!result) {
        throw std::runtime_error("the engine gave no result");
    }
    co_return EngineReply::read(*result);
}

bool TopicProvider::RecordingSteps::wanted() const {
    // alive_ is tested first because topic_ may be read only while the object behind alive_
    // exists.
    return alive_ && recording_ == topic_.recordingGeneration_;
}

bool TopicProvider::RecordingSteps::answered(const EngineReply& reply) {
    figures_ = EngineResultFigures::fromResult(reply.text());
    return true;
}

std::vector<TestChar> TopicProvider::RecordingSteps::scoredChars(const EngineReply& reply,
                                                                 const KtOnlineParamModel& engine) {
    if (reply.text().isEmpty()) {
        return {};
    }
    return EvaluationRun::scoredChars(reply, engine);
}

QCoro::Task<void> TopicProvider::RecordingSteps::storeAttempt(EvaluatedRecording) {
    subject_->volumeFromEngineResult = figures_.volume;
    subject_->pauseTimes = figures_.pauses;
    subject_->snr = figures_.snr ? std::optional<double>(double(*figures_.snr)) : std::nullopt;
    subject_->fluency = figures_.fluency;
    // A missing snr becomes 0 on the paper but stays absent in the subject.
    paper_->snr4 = subject_->snr.value_or(0);
    subject_->addRealReadCount(figures_.readCount);
    subject_->addRealReadTime(figures_.readSeconds);
    paper_->speed4 = subject_->getReadSpeed();
    co_return;
}

void TopicProvider::RecordingSteps::settled(std::exception_ptr failure) {
    // The failure of an unwanted recording is dropped, so rethrowFailure() stays silent about it.
    if (!failure || !wanted()) {
        return;
    }
    failure_ = std::move(failure);
    topic_.failEvaluation(failureText(failure_));
}

void TopicProvider::RecordingSteps::rethrowFailure() const {
    if (failure_) {
        throw std::runtime_error(failureText(failure_).toStdString());
    }
}
