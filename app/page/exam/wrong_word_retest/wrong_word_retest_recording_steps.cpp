/*
 * Scores one finished recording, writes the result into the retest's shared test subject and then
 * updates the wrong-word set. The object notes the retest's generation when it is built, so a
 * later step can tell whether the same test is still open. A failed stop is only remembered at
 * first; the flag is read when the run settles with a failure, and decides how that failure is
 * answered.
 */
#include "page/exam/wrong_word_retest/wrong_word_retest_recording_steps.h"

#include <memory>
#include <utility>

#include "entity/test_subject.h"
#include "page/exam/basic_train/training_services.h"
#include "utils/clog.h"
#include "utils/fix_number.h"
#include "utils/scoring_context.h"

WrongWordRetestProvider::RecordingSteps::RecordingSteps(WrongWordRetestProvider& retest)
    : retest_(retest), alive_(retest.alive_.get()), generation_(retest.testGeneration_) {}

void WrongWordRetestProvider::RecordingSteps::stopped(std::exception_ptr failure) {
    if (failure) {
        stopFailed_ = true;
        clog(QStringLiteral("stopRecording error: ") + failureText(std::move(failure)));
    }
    if (alive_ && !wanted()) {
        clog(QStringLiteral("stopRecording dropped: the retest was left"));
    }
}

bool WrongWordRetestProvider::RecordingSteps::wanted() const {
    // The guarded pointer turns null when the retest object is destroyed. It is tested first
    // because retest_ is a plain reference that must not be read after that. A reading begun in
    // generation 4 is unwanted once the retest counts 5.
    return alive_ && generation_ == retest_.testGeneration_;
}

bool WrongWordRetestProvider::RecordingSteps::answered(const EngineReply& reply) {
    clog(QStringLiteral("stopRecording ----- ") + reply.text());
    // No usable result leaves the set as it is; the learner may read the words again.
    if (reply.failed()) {
        retest_.fail({kNoResultMessage, true});
        return false;
    }
    clog(QStringLiteral("stopRecording saveAudioPath ") + retest_.saveAudioPath_);
    return true;
}

std::vector<TestChar> WrongWordRetestProvider::RecordingSteps::scoredChars(
    const EngineReply& reply, const KtOnlineParamModel&) {
    return retest_.getTestCharListByKtResult(retest_.saveAudioPath_, reply,
                                             retest_.state().textType);
}

QCoro::Task<void> WrongWordRetestProvider::RecordingSteps::storeAttempt(
    EvaluatedRecording evaluation) {
    // Checked before the subject is touched, so a reading without characters leaves the earlier
    // result in place.
    if (evaluation.chars.empty()) {
        retest_.fail({kNoResultMessage, true});
        co_return;
    }
    const std::shared_ptr<TestSubject> subject = retest_.state().testSubject;
    // The state holds this same subject through a shared pointer, so these writes change it in
    // place.
    subject->type = retest_.state().textType;
    subject->time = retest_.state().testDuration;
    subject->realReadCountSub = 0;
    subject->realReadTimeSub = 0;
    subject->dyeWordPins = retest_.dyeWordPins_;
    subject->courseName = QString();
    subject->paragraphs = retest_.paragraphs_;
    try {
        const double score = ScoringContext::current(retest_.services_.preferences)
                                 .scoreChars(*subject, std::move(evaluation.chars), 0);
        subject->score = FixNumber::fixNumber(score, 1);
    } catch (const std::exception& error) {
        clog(QStringLiteral("stopRecording scoring failed: ") + QString::fromUtf8(error.what()));
        retest_.fail({kNoResultMessage, true});
        co_return;
    }
    // No field is replaced here: the subject was already changed in place, and the state is set
    // again with a plain copy.
    retest_.setState(retest_.state().copyWith());
    retest_._updateWrongWord();
}

void WrongWordRetestProvider::RecordingSteps::settled(std::exception_ptr failure) {
    // A failure of a test that was left stays silent, as its message would land on another test.
    if (!failure || !wanted()) {
        return;
    }
    if (stopFailed_) {
        // A failed stop answers nothing: the learner reads again.
        answered(EngineReply());
        return;
    }
    clog(QStringLiteral("stopRecording unreadable result: ") + failureText(std::move(failure)));
    retest_.fail({kNoResultMessage, true});
}
