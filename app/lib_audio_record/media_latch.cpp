#include "lib_audio_record/media_latch.h"

#include <utility>

void MediaLatch::settle(int outcome) const {
    if (state_->outcome) {
        return;
    }
    state_->outcome = outcome;
    const auto state = state_;  // a waiter may drop the last other copy
    for (const auto waiter : std::exchange(state->waiters, {})) {
        waiter.resume();
    }
}
