#include "support/counted_wav_input.h"

#include <utility>

#include "lib_audio_record/wav_file_recorder.h"

namespace {

// A WAV file recorder whose chunks are counted once its stream's user has taken them.
class CountingRecorder : public AudioRecorder {
public:
    CountingRecorder(const runtime::AudioInputWav& wav, MediaScheduler& scheduler,
                     std::shared_ptr<qint64> streamed)
        : recorder_(wav, &scheduler), streamed_(std::move(streamed)) {}

    bool startStream(PcmStreamHandlers handlers) override {
        *streamed_ = 0;
        handlers.onChunk = [onChunk = std::move(handlers.onChunk),
                            streamed = streamed_](const QByteArray& chunk) {
            if (onChunk) {
                onChunk(chunk);
            }
            *streamed += chunk.size();
        };
        return recorder_.startStream(std::move(handlers));
    }
    void stop() override { recorder_.stop(); }
    QCoro::Task<> dispose() override { return recorder_.dispose(); }
    double amplitudeDb() const override { return recorder_.amplitudeDb(); }

private:
    WavFileRecorder recorder_;
    std::shared_ptr<qint64> streamed_;
};

}  // namespace

CountedWavInput::CountedWavInput(runtime::AudioInputWav wav, MediaScheduler& scheduler)
    : wav_(std::move(wav)), scheduler_(scheduler) {}

std::unique_ptr<AudioRecorder> CountedWavInput::makeRecorder() const {
    return std::make_unique<CountingRecorder>(wav_, scheduler_, streamed_);
}

bool CountedWavInput::delivered() const {
    return wav_.dataSize > 0 && *streamed_ >= wav_.dataSize;
}
