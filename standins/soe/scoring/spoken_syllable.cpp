#include "spoken_syllable.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "aubio_handles.h"

namespace soe {

namespace {

constexpr int kSincFastest = 2;              // libsamplerate's converter, through aubio
constexpr double kSpeechBelowPeakDb = 35.0;  // quieter frames are the silence around the syllable
constexpr std::size_t kFlushSamples = 2048;  // zeros after the sound so the resampler gives it all
constexpr std::array<const char*, 2> kVoices{"cmn-latn-pinyin", "cmn-latn-pinyin+f1"};

using Resampler = std::unique_ptr<aubio_resampler_t, AubioDeleter<del_aubio_resampler>>;

int collectSamples(short* wav, int count, espeak_EVENT* events) {
    if (wav != nullptr && count > 0 && events != nullptr && events->user_data != nullptr) {
        auto* samples = static_cast<std::vector<short>*>(events->user_data);
        samples->insert(samples->end(), wav, wav + count);
    }
    return 0;
}

std::vector<float> resampled(const std::vector<short>& samples, int fromRate, int toRate) {
    const AubioVector input(new_fvec(static_cast<uint_t>(samples.size() + kFlushSamples)));
    const double ratio = static_cast<double>(toRate) / fromRate;
    const auto outputLength = static_cast<uint_t>(std::floor(input->length * ratio));
    const AubioVector output(new_fvec(outputLength));
    const Resampler resampler(new_aubio_resampler(static_cast<smpl_t>(ratio), kSincFastest));
    if (!input || !output || !resampler) {
        return {};
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        input->data[i] = static_cast<smpl_t>(samples[i]) / 32768.0F;
    }
    aubio_resampler_do(resampler.get(), input.get(), output.get());
    return {output->data, output->data + output->length};
}

// The frames from the first to the last whose level is near the loudest one's.
std::vector<Cepstrum> speechFrames(const std::vector<float>& samples,
                                   const std::vector<Cepstrum>& cepstra, std::size_t frameLength) {
    std::vector<double> levels;
    for (std::size_t start = 0; start < samples.size(); start += frameLength) {
        const std::size_t end = std::min(samples.size(), start + frameLength);
        double energy = 1e-12;
        for (std::size_t i = start; i < end; ++i) {
            energy += static_cast<double>(samples[i]) * samples[i];
        }
        levels.push_back(10.0 * std::log10(energy / static_cast<double>(end - start)));
    }
    const double peak = levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
    const auto loud = [peak](double level) { return level > peak - kSpeechBelowPeakDb; };
    const auto first = std::find_if(levels.begin(), levels.end(), loud);
    const auto last = std::find_if(levels.rbegin(), levels.rend(), loud).base();
    if (first >= last) {
        return {};
    }
    return {
        cepstra.begin() + (first - levels.begin()),
        cepstra.begin() + std::min<std::ptrdiff_t>(last - levels.begin(),
                                                   static_cast<std::ptrdiff_t>(cepstra.size()))};
}

class EspeakVoice {
public:
    std::shared_ptr<const SpokenSyllable> render(const Reading& reading, int sampleRate,
                                                 std::size_t frameLength) {
        const std::lock_guard lock(mutex_);
        const auto key = std::make_tuple(reading.pinyin, reading.tone, sampleRate, frameLength);
        if (const auto found = renderings_.find(key); found != renderings_.end()) {
            return found->second;
        }
        if (!started() || sampleRate <= 0 || frameLength == 0) {
            return nullptr;
        }
        // The voice writes the neutral tone as 5.
        const std::string text =
            reading.pinyin + std::to_string(reading.tone == 0 ? 5 : reading.tone);
        auto spoken = std::make_shared<SpokenSyllable>();
        for (const char* voice : kVoices) {
            std::vector<short> samples;
            if (espeak_SetVoiceByName(voice) != EE_OK ||
                espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                             nullptr, &samples) != EE_OK) {
                return nullptr;
            }
            const std::vector<float> sound = resampled(samples, voiceRate_, sampleRate);
            spoken->push_back(
                speechFrames(sound, cepstralFrames(sound, sampleRate, frameLength), frameLength));
        }
        renderings_.emplace(key, spoken);
        return spoken;
    }

private:
    bool started() {
        if (!tried_) {
            tried_ = true;
            voiceRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
            if (voiceRate_ > 0) {
                espeak_SetSynthCallback(collectSamples);
            }
        }
        return voiceRate_ > 0;
    }

    std::mutex mutex_;
    bool tried_ = false;
    int voiceRate_ = 0;
    std::map<std::tuple<std::string, int, int, std::size_t>, std::shared_ptr<const SpokenSyllable>>
        renderings_;
};

}  // namespace

std::shared_ptr<const SpokenSyllable> spokenSyllable(const Reading& reading, int sampleRate,
                                                     std::size_t frameLength) {
    static EspeakVoice voice;
    return voice.render(reading, sampleRate, frameLength);
}

}  // namespace soe
