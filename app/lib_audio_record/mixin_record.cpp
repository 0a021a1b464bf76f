/*
 * Rounds the volume before clamping it, so 99.6 reads as 100 and -3 as 0.
 */
#include "lib_audio_record/mixin_record.h"

#include <algorithm>
#include <cmath>

int MixinRecord::getVolumeLevel() const {
    return std::clamp(static_cast<int>(std::lround(volume)), 0, 100);
}

QCoro::Task<> MixinRecord::disposeRecord() {
    volume = 0.0;
    onRecordVolume(volume);
    if (recorder_) {
        co_await recorder_->dispose();
    }
}
