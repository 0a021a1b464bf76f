#include "lib_audio_record/wav_file_recorder.h"

#include <algorithm>

#include "lib_audio_record/media_scheduler.h"
#include "utils/repeating_timer.h"

WavFileRecorder::WavFileRecorder(runtime::AudioInputWav wav, MediaScheduler* scheduler)
    : wav_(std::move(wav)), scheduler_(scheduler) {}

WavFileRecorder::~WavFileRecorder() = default;

bool WavFileRecorder::startStream(PcmStreamHandlers handlers) {
    stop();
    if (!wav_.usable()) {
        return false;
    }
    file_.setFileName(wav_.path);
    if (!file_.open(QIODevice::ReadOnly) || !file_.seek(wav_.dataOffset)) {
        file_.close();
        return false;
    }
    MediaScheduler& scheduler = scheduler_ ? *scheduler_ : MediaScheduler::system();
    timer_ = scheduler.createRepeating();
    handlers_ = std::move(handlers);
    remaining_ = wav_.dataSize;
    levelDb_ = kSilenceDb;
    streaming_ = true;
    timer_->start(std::chrono::milliseconds(kChunkMs), [this] { deliverNext(); });
    return true;
}

void WavFileRecorder::deliverNext() {
    const QByteArray chunk = file_.read(std::min(kChunkBytes, remaining_));
    if (chunk.isEmpty()) {
        finish();
        return;
    }
    remaining_ -= chunk.size();
    levelDb_ = pcmLevelDb(chunk);
    if (handlers_.onChunk) {
        handlers_.onChunk(chunk);
    }
}

void WavFileRecorder::finish() {
    if (!streaming_) {
        return;
    }
    streaming_ = false;
    levelDb_ = kSilenceDb;
    timer_->stop();
    file_.close();
    // Handlers may start the next recording from here.
    const PcmStreamHandlers handlers = std::move(handlers_);
    handlers_ = {};
    if (handlers.onDone) {
        handlers.onDone();
    }
}

void WavFileRecorder::stop() {
    finish();
}

QCoro::Task<> WavFileRecorder::dispose() {
    stop();
    timer_.reset();
    co_return;
}
