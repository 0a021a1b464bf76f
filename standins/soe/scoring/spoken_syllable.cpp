/*
 * Speaks syllables and text through espeak-ng and turns syllables into mel spectra. One
 * process-wide EspeakVoice holds the engine's state, the voices and the finished renderings, and
 * the public functions work through it. A syllable is looked up by language, text, sample rate and
 * frame length; if it is new, each voice of the language speaks it, the samples are resampled, and
 * the quiet ends are cut from the spectra. One mutex covers all of this, since espeak-ng's state
 * is global. A worker thread runs queued jobs, such as those that fill the cache ahead of use.
 */
#include "spoken_syllable.h"

#include <espeak-ng/speak_lib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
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

using Resampler = std::unique_ptr<aubio_resampler_t, AubioDeleter<del_aubio_resampler>>;

// espeak-ng hands over the sound in pieces, so each is appended to the vector that synthesize
// passed as user data. A call without samples adds nothing; returning 0 lets the synthesis go on.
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
    // The length counts the flush zeros too: 10000 samples from 22050 to 16000 Hz make an input of
    // 12048 and an output of 8742. The sound therefore ends in a short silence, which speechFrames
    // cuts off and speak leaves in.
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
        // Starting just above zero keeps the logarithm finite for a frame of pure zeros.
        double energy = 1e-12;
        for (std::size_t i = start; i < end; ++i) {
            energy += static_cast<double>(samples[i]) * samples[i];
        }
        levels.push_back(10.0 * std::log10(energy / static_cast<double>(end - start)));
    }
    const double peak = levels.empty() ? 0.0 : *std::max_element(levels.begin(), levels.end());
    const auto loud = [peak](double level) { return level > peak - kSpeechBelowPeakDb; };
    const auto first = std::find_if(levels.begin(), levels.end(), loud);
    // base() of the reverse iterator points one past the last loud frame. With levels -80, -30,
    // -20, -25 and -70 the limit is -55, so first is 1, last is 4, and frames 1 to 3 are kept; a
    // quiet frame between loud ones would stay.
    const auto last = std::find_if(levels.rbegin(), levels.rend(), loud).base();
    if (first >= last) {
        return {};
    }
    // The levels count a partial frame at the end as one more, so the end is held to the number of
    // spectra there are.
    return {
        spectra.begin() + (first - levels.begin()),
        spectra.begin() + std::min<std::ptrdiff_t>(last - levels.begin(),
                                                   static_cast<std::ptrdiff_t>(spectra.size()))};
}

// espeak-ng keeps the phase of its pitch flutter and the count of glottal cycles that its
// roughness works on from one utterance to the next, and has no call that resets them: with
// either on, the same syllable comes out some samples longer or shorter after another. The
// voices the syllables are spoken in have neither, so each rendering is the same whatever was
// spoken before.
constexpr const char* kSteadyVoice = "\nflutter 0\nroughness 8\n";
constexpr const char* kMandarinVoice = "lang/sit/cmn-Latn-pinyin";  // in espeak-ng's data
constexpr const char* kCantoneseVoice = "lang/sit/yue";
constexpr const char* kWomansVariant = "voices/!v/f1";

// A file that cannot be opened gives an empty string, which steadyVoices takes as a voice that is
// not there.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A variant's lines without those that name it and mark it as a variant.
std::string variantLines(const std::string& variant) {
    std::istringstream lines(variant);
    std::string kept;
    for (std::string line; std::getline(lines, line);) {
        // rfind from position 0 matches at the start of the line only, so these words further
        // along a line do not drop it.
        if (line.rfind("name", 0) != 0 && line.rfind("language", 0) != 0) {
            kept += line + '\n';
        }
    }
    return kept;
}

// A voice file that lives in memory as long as the object: espeak-ng reads a voice from a path
// each time it is chosen.
class VoiceFile {
public:
    // Either the whole text is in the file or the descriptor is -1: a short write closes it, so
    // that a voice cut off in the middle is never used.
    explicit VoiceFile(const std::string& text)
        : descriptor_(memfd_create("soe-voice", MFD_CLOEXEC)) {
        if (descriptor_ >= 0 &&
            write(descriptor_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            close(descriptor_);
            descriptor_ = -1;
        }
    }
    // The object owns its descriptor; a copy would close the same number a second time.
    VoiceFile(const VoiceFile&) = delete;
    VoiceFile& operator=(const VoiceFile&) = delete;
    ~VoiceFile() {
        if (descriptor_ >= 0) {
            close(descriptor_);
        }
    }

    bool valid() const { return descriptor_ >= 0; }
    // Opening this path gives a new file position at the start, although writing has moved the
    // descriptor's own to the end. It works only within this process and while the object lives.
    std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor_); }

private:
    int descriptor_;
};

// The languages the renderings are spoken in.
enum class Language { Mandarin, Cantonese };

// The voice writes the neutral tone as 5.
std::string numberedPinyin(const Reading& reading) {
    // Tone 0 of "ma" becomes "ma5" and tone 3 becomes "ma3".
    return reading.pinyin + std::to_string(reading.tone == 0 ? 5 : reading.tone);
}

// Owns all use of espeak-ng. The public methods that speak take mutex_, which is not recursive, so
// the private ones they call expect it held and must not lock it again. The queue has a mutex of
// its own, so that adding a job need not wait for a rendering to end.
class EspeakVoice {
public:
    std::shared_ptr<const SpokenSyllable> render(Language language, const std::string& text,
                                                 int sampleRate, std::size_t frameLength) {
        // Held through the rendering as well as the lookup: a second thread that wants the same
        // syllable waits and then finds it kept.
        const std::lock_guard lock(mutex_);
        const auto key = std::make_tuple(language, text, sampleRate, frameLength);
        if (const auto found = renderings_.find(key); found != renderings_.end()) {
            return found->second;
        }
        std::shared_ptr<const SpokenSyllable> spoken =
            renderAfresh(language, text, sampleRate, frameLength);
        // A failure is not kept, so the next request for the same text tries again.
        if (spoken) {
            renderings_.emplace(key, spoken);
        }
        return spoken;
    }

    std::shared_ptr<const SpokenSyllable> renderUnkept(const Reading& reading, int sampleRate,
                                                       std::size_t frameLength) {
        const std::lock_guard lock(mutex_);
        return renderAfresh(Language::Mandarin, numberedPinyin(reading), sampleRate, frameLength);
    }

    // Each voice's sound of `text` at `sampleRate`, in [-1, 1]; empty when espeak-ng cannot speak.
    std::vector<std::vector<float>> speak(const std::string& text, int sampleRate) {
        const std::lock_guard lock(mutex_);
        std::vector<std::vector<float>> sounds;
        if (!started() || sampleRate <= 0) {
            return sounds;
        }
        for (const std::unique_ptr<VoiceFile>& voice : voices_.at(Language::Mandarin)) {
            std::optional<std::vector<float>> sound = synthesize(text, *voice, sampleRate);
            // One voice that fails empties the whole result, so a caller never gets the sounds of
            // some voices only.
            if (!sound) {
                return {};
            }
            sounds.push_back(std::move(*sound));
        }
        return sounds;
    }

    // Queues `job` for the worker, started with the first job.
    void runInBackground(std::function<void()> job) {
        {
            const std::lock_guard lock(queueMutex_);
            queue_.push_back(std::move(job));
            // Checked under the lock, so that two first jobs queued at once cannot start two
            // workers.
            if (!worker_.joinable()) {
                worker_ = std::jthread([this](const std::stop_token& stop) { work(stop); });
            }
        }
        queued_.notify_one();
    }

private:
    void work(const std::stop_token& stop) {
        while (true) {
            std::function<void()> job;
            {
                std::unique_lock lock(queueMutex_);
                // The wait returns whether the queue holds a job, even once a stop is asked for.
                // The loop thus runs the jobs still queued before it ends.
                if (!queued_.wait(lock, stop, [this] { return !queue_.empty(); })) {
                    return;
                }
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            // Run with queueMutex_ released, so a job may queue another. An exception that leaves
            // a job would end the process, as nothing here catches it.
            job();
        }
    }

    std::optional<std::vector<float>> synthesize(const std::string& text, const VoiceFile& voice,
                                                 int sampleRate) {
        std::vector<short> samples;
        // The voice is set before each synthesis because the last call may have used another. The
        // size counts the terminating zero. In the synchronous mode chosen in started(),
        // espeak_Synth returns only after the callback has had all the sound, so a local vector
        // can receive it.
        if (espeak_SetVoiceByFile(voice.path().c_str()) != EE_OK ||
            espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, &samples) != EE_OK) {
            return std::nullopt;
        }
        return resampled(samples, voiceRate_, sampleRate);
    }

    std::shared_ptr<const SpokenSyllable> renderAfresh(Language language, const std::string& text,
                                                       int sampleRate, std::size_t frameLength) {
        // started() must come first, as it fills voices_. It answers for Mandarin alone, so the
        // language asked for is checked too: Cantonese can be absent while Mandarin speaks.
        if (!started() || voices_[language].empty() || sampleRate <= 0 || frameLength == 0) {
            return nullptr;
        }
        auto spoken = std::make_shared<SpokenSyllable>();
        for (const std::unique_ptr<VoiceFile>& voice : voices_[language]) {
            const std::optional<std::vector<float>> sound = synthesize(text, *voice, sampleRate);
            if (!sound) {
                return nullptr;
            }
            spoken->push_back(
                speechFrames(*sound, melFrames(*sound, sampleRate, frameLength), frameLength));
        }
        return spoken;
    }

    bool started() {
        if (!tried_) {
            // Set before the attempt, so that espeak-ng is initialized at most once; if that
            // fails, nothing is spoken for the rest of the process.
            tried_ = true;
            // Returns the rate of the samples it will deliver, which resampled needs, or a
            // negative number on failure.
            voiceRate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
            if (voiceRate_ > 0) {
                espeak_SetSynthCallback(collectSamples);
                startVoices();
            }
        }
        return !voices_[Language::Mandarin].empty();
    }

    // In each language a man's voice and a woman's, both steady.
    void startVoices() {
        const char* dataFolder = nullptr;
        espeak_Info(&dataFolder);
        const std::filesystem::path data = dataFolder == nullptr ? "" : dataFolder;
        const std::string variant = fileText(data / kWomansVariant);
        for (const auto& [language, path] : {std::pair{Language::Mandarin, kMandarinVoice},
                                             std::pair{Language::Cantonese, kCantoneseVoice}}) {
            voices_[language] = steadyVoices(fileText(data / path), variant);
        }
    }

    static std::vector<std::unique_ptr<VoiceFile>> steadyVoices(const std::string& language,
                                                                const std::string& variant) {
        std::vector<std::unique_ptr<VoiceFile>> voices;
        if (language.empty() || variant.empty()) {
            return voices;
        }
        // The steady settings come last, after the variant's own lines, and begin with a line
        // break in case the text before them lacks one at its end.
        for (const std::string& text :
             {language + kSteadyVoice, language + variantLines(variant) + kSteadyVoice}) {
            auto voice = std::make_unique<VoiceFile>(text);
            // A language gets both voices or none.
            if (!voice->valid()) {
                return {};
            }
            voices.push_back(std::move(voice));
        }
        return voices;
    }

    // Guards the members from here to renderings_, and espeak-ng itself.
    std::mutex mutex_;
    bool tried_ = false;
    int voiceRate_ = 0;
    std::map<Language, std::vector<std::unique_ptr<VoiceFile>>> voices_;
    // The rate and frame length belong to the key because the spectra depend on both. The values
    // are shared and const, so a caller can go on reading one after the lock is released.
    std::map<std::tuple<Language, std::string, int, std::size_t>,
             std::shared_ptr<const SpokenSyllable>>
        renderings_;
    std::mutex queueMutex_;
    std::condition_variable_any queued_;
    std::deque<std::function<void()>> queue_;
    std::jthread worker_;  // last: it stops and joins before the rest goes
};

// Made on first use, which the language keeps to one thread, and destroyed at exit.
EspeakVoice& espeakVoice() {
    static EspeakVoice voice;
    return voice;
}

}  // namespace

std::shared_ptr<const SpokenSyllable> spokenSyllable(const Reading& reading, int sampleRate,
                                                     std::size_t frameLength) {
    return espeakVoice().render(Language::Mandarin, numberedPinyin(reading), sampleRate,
                                frameLength);
}

std::shared_ptr<const SpokenSyllable> spokenInCantonese(const std::string& characters,
                                                        int sampleRate, std::size_t frameLength) {
    return espeakVoice().render(Language::Cantonese, characters, sampleRate, frameLength);
}

std::shared_ptr<const SpokenSyllable> renderSpokenSyllable(const Reading& reading, int sampleRate,
                                                           std::size_t frameLength) {
    return espeakVoice().renderUnkept(reading, sampleRate, frameLength);
}

void prefetchSpokenSyllables(std::vector<Reading> readings, std::vector<std::string> characters,
                             int sampleRate, std::size_t frameLength) {
    // The lists are moved into the job, which outlives this call. Its results are dropped here, as
    // render keeps them; a syllable asked for before the job reaches it is rendered by the thread
    // that asks.
    renderInBackground([readings = std::move(readings), characters = std::move(characters),
                        sampleRate, frameLength] {
        for (const Reading& reading : readings) {
            spokenSyllable(reading, sampleRate, frameLength);
        }
        for (const std::string& character : characters) {
            spokenInCantonese(character, sampleRate, frameLength);
        }
    });
}

std::vector<std::vector<float>> speakText(const std::string& text, int sampleRate) {
    return espeakVoice().speak(text, sampleRate);
}

void renderInBackground(std::function<void()> job) {
    espeakVoice().runInBackground(std::move(job));
}

}  // namespace soe
