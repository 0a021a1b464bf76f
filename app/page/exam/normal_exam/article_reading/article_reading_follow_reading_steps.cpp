/*
 * Carries one follow reading from the stopped recording to a scored line, tied to the run number
 * that was current when the object was made. The constructor copies that number and wanted()
 * compares it with the live one, so a failure or result from an earlier run does not disturb the
 * present one.
 */
#include "page/exam/normal_exam/article_reading/article_reading_follow_reading_steps.h"

#include <utility>

#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "utils/clog.h"

ArticleReadingProvider::FollowReadingSteps::FollowReadingSteps(ArticleReadingProvider& reading)
    : reading_(reading), alive_(reading.lifetime_.get()), run_(reading.followReadingRun_) {}

QCoro::Task<EngineReply> ArticleReadingProvider::FollowReadingSteps::answer(TrainEngine&) {
    return reading_.testProvider().stopRecordingResult();
}

void ArticleReadingProvider::FollowReadingSteps::stopped(std::exception_ptr) {
    if (!alive_) {
        return;
    }
    // Cleared before the wanted() check, so a follow reading left meanwhile releases the flag too.
    reading_.recordStopping_ = false;
    if (!wanted()) {
        clog(QStringLiteral("stopRecord dropped: the follow reading was left meanwhile"));
    }
}

bool ArticleReadingProvider::FollowReadingSteps::wanted() const {
    // alive_ comes first because reading_ is a plain reference: once the provider is gone, &&
    // stops before reading it.
    return alive_ && run_ == reading_.followReadingRun_ &&
           reading_.state().followReadingState == FollowReadingState::followReading;
}

QCoro::Task<void> ArticleReadingProvider::FollowReadingSteps::storeAttempt(
    EvaluatedRecording evaluation) {
    reading_.setTestVoiceOnlineUrl(reading_.testVoiceAddress());
    // An empty or "null" result is told to the learner here.
    if (evaluation.chars.empty()) {
        reading_.offerFollowReadingAgain();
        co_return;
    }
    reading_.scoreCurrentLine(std::move(evaluation.chars));
    scored_ = true;
}

void ArticleReadingProvider::FollowReadingSteps::settled(std::exception_ptr failure) {
    if (!failure || !wanted()) {
        return;
    }
    clog(QStringLiteral("stopRecord stopRecord e:") + failureText(std::move(failure)));
    reading_.offerFollowReadingAgain();
}
