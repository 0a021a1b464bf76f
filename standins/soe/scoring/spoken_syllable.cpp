#include "spoken_syllable.h"

#include <espeak-ng/speak_lib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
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
std::vector<MelSpectrum> speechFrames(const std::vector<float>& samples,
                                      const std::vector<MelSpectrum>& spectra,
                                      std::size_t frameLength) {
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
        spectra.begin() + (first - levels.begin()),
        spectra.begin() + std::min<std::ptrdiff_t>(last - levels.begin(),
                                                   static_cast<std::ptrdiff_t>(spectra.size()))};
}

bool writeAll(int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(descriptor, bytes, size);
        if (written <= 0) {
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// `text` spoken by `voice` in a child process that starts from this process's espeak-ng state,
// which never speaks itself: espeak-ng carries state from one utterance into the next (the
// same syllable comes out some samples longer or shorter after another), and has no call that
// resets it. nullopt when the child failed.
std::optional<std::vector<short>> synthesisedInFreshState(const char* voice,
                                                          const std::string& text) {
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        close(channel[0]);
        std::vector<short> samples;
        const bool spoken = espeak_SetVoiceByName(voice) == EE_OK &&
                            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                         espeakCHARS_UTF8, nullptr, &samples) == EE_OK &&
                            writeAll(channel[1], reinterpret_cast<const char*>(samples.data()),
                                     samples.size() * sizeof(short));
        _exit(spoken ? 0 : 1);
    }
    close(channel[1]);
    std::array<char, 16384> buffer{};
    ssize_t got = 0;
    std::string bytes;
    while ((got = read(channel[0], buffer.data(), buffer.size())) > 0 ||
           (got < 0 && errno == EINTR)) {
        bytes.append(buffer.data(), static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    }
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (got < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    std::vector<short> samples(bytes.size() / sizeof(short));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(short));
    return samples;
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
        std::shared_ptr<const SpokenSyllable> spoken =
            renderAfresh(reading, sampleRate, frameLength);
        if (spoken) {
            renderings_.emplace(key, spoken);
        }
        return spoken;
    }

    std::shared_ptr<const SpokenSyllable> renderUnkept(const Reading& reading, int sampleRate,
                                                       std::size_t frameLength) {
        const std::lock_guard lock(mutex_);
        return renderAfresh(reading, sampleRate, frameLength);
    }

    // Queues `readings` for the worker, started with the first of them.
    void prefetch(std::vector<Reading> readings, int sampleRate, std::size_t frameLength) {
        {
            const std::lock_guard lock(queueMutex_);
            for (Reading& reading : readings) {
                queue_.push_back({std::move(reading), sampleRate, frameLength});
            }
            if (!worker_.joinable()) {
                worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
            }
        }
        queued_.notify_one();
    }

private:
    struct Request {
        Reading reading;
        int sampleRate;
        std::size_t frameLength;
    };

    void work(const std::stop_token& stop) {
        while (true) {
            Request request;
            {
                std::unique_lock lock(queueMutex_);
                if (!queued_.wait(lock, stop, [this] { return !queue_.empty(); })) {
                    return;
                }
                request = std::move(queue_.front());
                queue_.pop_front();
            }
            render(request.reading, request.sampleRate, request.frameLength);
        }
    }

    std::shared_ptr<const SpokenSyllable> renderAfresh(const Reading& reading, int sampleRate,
                                                       std::size_t frameLength) {
        if (!started() || sampleRate <= 0 || frameLength == 0) {
            return nullptr;
        }
        // The voice writes the neutral tone as 5.
        const std::string text =
            reading.pinyin + std::to_string(reading.tone == 0 ? 5 : reading.tone);
        auto spoken = std::make_shared<SpokenSyllable>();
        for (const char* voice : kVoices) {
            const std::optional<std::vector<short>> samples = synthesisedInFreshState(voice, text);
            if (!samples) {
                return nullptr;
            }
            const std::vector<float> sound = resampled(*samples, voiceRate_, sampleRate);
            spoken->push_back(
                speechFrames(sound, melFrames(sound, sampleRate, frameLength), frameLength));
        }
        return spoken;
    }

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
    std::mutex queueMutex_;
    std::condition_variable_any queued_;
    std::deque<Request> queue_;
    std::jthread worker_;  // last: it stops and joins before the rest goes
};

EspeakVoice& espeakVoice() {
    static EspeakVoice voice;
    return voice;
}

}  // namespace

std::shared_ptr<const SpokenSyllable> spokenSyllable(const Reading& reading, int sampleRate,
                                                     std::size_t frameLength) {
    return espeakVoice().render(reading, sampleRate, frameLength);
}

std::shared_ptr<const SpokenSyllable> renderSpokenSyllable(const Reading& reading, int sampleRate,
                                                           std::size_t frameLength) {
    return espeakVoice().renderUnkept(reading, sampleRate, frameLength);
}

void prefetchSpokenSyllables(std::vector<Reading> readings, int sampleRate,
                             std::size_t frameLength) {
    espeakVoice().prefetch(std::move(readings), sampleRate, frameLength);
}

}  // namespace soe
