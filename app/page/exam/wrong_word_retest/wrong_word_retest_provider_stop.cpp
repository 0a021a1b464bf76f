/*
 * Ends a running recording once: the flag falls before the first suspension, so a second stop
 * during evaluation returns at once.
 */
#include <memory>
#include <utility>

#include "page/exam/wrong_word_retest/wrong_word_retest_provider.h"
#include "page/exam/wrong_word_retest/wrong_word_retest_recording_steps.h"

QCoro::Task<void> WrongWordRetestProvider::stopRecording() {
    if (!recording_) {
        co_return;
    }
    recording_ = false;
    auto finishing = evaluation_.finish(std::make_shared<RecordingSteps>(*this));
    co_await std::move(finishing);
}
