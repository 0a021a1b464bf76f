/*
 * Takes one recording of the current word from the engine's stop to a stored score. `fit` leaves
 * the worked-out reading in `reading_` and `answered` the audio's path in `recordingPath_`;
 * `storeAttempt` needs both. The reading is committed to the run only after the database took it.
 */
#include "page/exam/intensive_train/intensive_train_test/intensive_train_recording_steps.h"

#include <stdexcept>
#include <utility>

#include "database/test_word_dao.h"
#include "page/exam/basic_train/training_services.h"
#include "utils/clog.h"

IntensiveTrainTestProvider::RecordingSteps::RecordingSteps(IntensiveTrainTestProvider& run,
                                                           bool noResult)
    : run_(run),
      alive_(run.timerContext_.get()),
      session_(run.recordSession_),
      noResult_(noResult) {}

// The session number was copied at construction: with 4 copied and the run now at 5, the reading
// is stale. A paused run makes it stale too.
bool IntensiveTrainTestProvider::RecordingSteps::current() const {
    return session_ == run_.recordSession_ && run_.state().training;
}

// `run_` is a plain reference, so `alive_` is tested before anything of the run is touched.
void IntensiveTrainTestProvider::RecordingSteps::stopped(std::exception_ptr failure) {
    if (!alive_) {
        return;
    }
    run_.recordingActive_ = false;
    if (failure) {
        if (!noResult_ && current()) {
            run_.publishError(kNoSpeechMessage);
        }
        // Kept even when no message was shown, so the caller still learns of a stop that failed
        // for a discarded or stale reading.
        stopFailure_ = std::move(failure);
        return;
    }
    answeredStop_ = true;
    if (!noResult_ && !current()) {
        clog(QStringLiteral("intensive result dropped: the word moved on or the run paused"));
    }
}

bool IntensiveTrainTestProvider::RecordingSteps::wanted() const {
    return alive_ && !noResult_ && current();
}

bool IntensiveTrainTestProvider::RecordingSteps::answered(const EngineReply& reply) {
    recordingPath_ =
        run_.online() ? run_.evaluation_.engine()->getAudioOnlineUrl() : run_.recordingPath_;
    if (reply.failed()) {
        clog(QStringLiteral("intensive result unusable: ") + reply.error().left(200));
        run_.publishError(kNoSpeechMessage);
        return false;
    }
    return true;
}

void IntensiveTrainTestProvider::RecordingSteps::fit(std::vector<TestChar>& chars,
                                                     const KtOnlineParamModel& engine) {
    // Without characters `reading_` stays empty, which `storeAttempt` reports as no speech.
    if (!chars.empty()) {
        reading_ = run_.evaluate(chars, engine);
    }
}

QCoro::Task<void> IntensiveTrainTestProvider::RecordingSteps::storeAttempt(
    EvaluatedRecording evaluation) {
    if (!reading_) {
        run_.publishError(kNoSpeechMessage);
        co_return;
    }
    reading_->chars = std::move(evaluation.chars);
    try {
        TestWordDao words(run_.services_.database);
        if (reading_->heardPinyin) {
            // The engine heard another reading than the queue's, so the collect mark comes from
            // that reading's stored word, or is 0 when none is stored. This must precede
            // `updateScore`, which is given the mark.
            const std::vector<TestWord> stored =
                words.getTestWords(*reading_->heardPinyin, run_.state().currentWord().word);
            reading_->mark->collect = stored.empty() ? 0 : stored.front().collect;
        }
        reading_->storedWord = words.updateScore(*reading_->mark);
        if (!reading_->storedWord) {
            // Thrown so that a refused write ends like a database exception: logged, told to the
            // learner and not committed.
            throw std::runtime_error("the word store did not take the reading");
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("intensive result not stored: ") + QString::fromUtf8(error.what()));
        run_.publishError(kStoreFailedMessage);
        co_return;
    }
    // Moves the reading out, so `reading_` must not be used after this.
    run_.commit(std::move(*reading_), recordingPath_);
    if (run_.state().vsResult) {
        run_.playVsAudio();
    } else {
        run_.showResult();
    }
}

void IntensiveTrainTestProvider::RecordingSteps::settled(std::exception_ptr failure) {
    // A failed stop was told when it ended.
    if (!failure || !answeredStop_ || !alive_) {
        return;
    }
    clog(QStringLiteral("intensive result unreadable: ") + failureText(std::move(failure)));
    run_.publishError(kNoSpeechMessage);
}
