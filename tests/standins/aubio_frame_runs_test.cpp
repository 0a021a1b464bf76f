#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <random>
#include <vector>

#include "aubio_handles.h"
#include "cepstral_frames.h"

namespace {

using PhaseVocoder = std::unique_ptr<aubio_pvoc_t, soe::AubioDeleter<del_aubio_pvoc>>;
using Filterbank = std::unique_ptr<aubio_filterbank_t, soe::AubioDeleter<del_aubio_filterbank>>;

constexpr uint_t kWindow = 1024;
constexpr uint_t kHop = 160;

// A rising tone in noise: every frame's spectrum differs from the one before.
std::vector<float> chirpInNoise(std::size_t samples) {
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> noise(-0.05F, 0.05F);
    std::vector<float> sound(samples);
    for (std::size_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / 16000.0;
        sound[i] = static_cast<float>(0.5 * std::sin(2.0 * M_PI * (150.0 + 200.0 * t) * t)) +
                   noise(generator);
    }
    return sound;
}

// The spectrum of each frame of `runs`, each run analysed by a vocoder of its own.
std::vector<std::vector<float>> spectraInRuns(const std::vector<float>& sound,
                                              const std::vector<soe::FrameRange>& runs,
                                              std::size_t frames) {
    std::vector<std::vector<float>> spectra(frames);
    for (const soe::FrameRange& run : runs) {
        const PhaseVocoder pvoc(new_aubio_pvoc(kWindow, kHop));
        const soe::AubioVector input(new_fvec(kHop));
        const soe::AubioSpectrum spectrum(new_cvec(kWindow));
        soe::forEachCentredHop(
            sound, run, kWindow, *input,
            [&] { aubio_pvoc_do(pvoc.get(), input.get(), spectrum.get()); },
            [&](std::size_t frame) {
                spectra[frame].assign(spectrum->norm, spectrum->norm + spectrum->length);
            });
    }
    return spectra;
}

TEST(AubioFrameRuns, AFrameAnalysedInAnyRunHasTheResultOfOneRunOverAll) {
    const std::size_t frames = 60;
    const std::vector<float> sound = chirpInNoise(frames * kHop - 37);
    const std::vector<std::vector<float>> whole = spectraInRuns(sound, {{0, frames}}, frames);
    struct Case {
        const char* what;
        std::vector<soe::FrameRange> runs;
    };
    const Case cases[] = {
        {"two halves", {{0, 30}, {30, frames}}},
        {"a first run of one frame", {{0, 1}, {1, frames}}},
        {"a run shorter than the window", {{0, 20}, {20, 23}, {23, frames}}},
        {"the last frame alone", {{0, frames - 1}, {frames - 1, frames}}},
    };
    for (const Case& c : cases) {
        const std::vector<std::vector<float>> inRuns = spectraInRuns(sound, c.runs, frames);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            ASSERT_EQ(inRuns[frame], whole[frame]) << c.what << ", frame " << frame;
        }
    }
}

TEST(AubioFrameRuns, SplitsTheFramesIntoRunsThatCoverEachOnce) {
    for (const std::size_t frames : {0U, 1U, 2U, 5U, 301U}) {
        std::vector<int> analysed(frames, 0);
        std::mutex mutex;
        soe::forEachFrameRangeInParallel(frames, 3, [&](soe::FrameRange run) {
            const std::lock_guard lock(mutex);
            for (std::size_t frame = run.first; frame < run.last; ++frame) {
                ++analysed[frame];
            }
        });
        EXPECT_EQ(analysed, std::vector<int>(frames, 1)) << frames << " frames";
    }
}

// The energies of the mel bands melFrames takes (40 from 100 Hz to 7 kHz or the Nyquist rate),
// of aubio's phase vocoder's power spectrum of 25 ms windows through its filterbank, frame by
// frame as melFrames centres them.
std::vector<soe::MelSpectrum> aubioMelFrames(const std::vector<float>& sound, int sampleRate) {
    const std::size_t hop = static_cast<std::size_t>(sampleRate / 100);
    const uint_t window = soe::aubioWindowLength(0.025, sampleRate, hop);
    const auto mel = [](double hz) { return 2595.0 * std::log10(1.0 + hz / 700.0); };
    const double low = mel(100.0);
    const double high = mel(std::min(7000.0, 0.5 * sampleRate));
    const soe::AubioVector corners(new_fvec(soe::kMelBands + 2));
    for (uint_t i = 0; i < corners->length; ++i) {
        const double at = low + (high - low) * i / (soe::kMelBands + 1);
        corners->data[i] = static_cast<smpl_t>(700.0 * (std::pow(10.0, at / 2595.0) - 1.0));
    }
    const std::array<double, soe::kMelBands> edges = soe::melBandEdges(sampleRate);
    for (std::size_t b = 0; b < soe::kMelBands; ++b) {
        EXPECT_FLOAT_EQ(corners->data[b + 2], static_cast<float>(edges[b])) << "band " << b;
    }
    const PhaseVocoder pvoc(new_aubio_pvoc(window, static_cast<uint_t>(hop)));
    const Filterbank bank(new_aubio_filterbank(soe::kMelBands, window));
    aubio_filterbank_set_power(bank.get(), 2.0F);
    aubio_filterbank_set_triangle_bands(bank.get(), corners.get(), static_cast<smpl_t>(sampleRate));
    const soe::AubioVector input(new_fvec(static_cast<uint_t>(hop)));
    const soe::AubioSpectrum spectrum(new_cvec(window));
    const soe::AubioVector energies(new_fvec(soe::kMelBands));
    std::vector<soe::MelSpectrum> frames((sound.size() + hop - 1) / hop);
    soe::forEachCentredHop(
        sound, {0, frames.size()}, window, *input,
        [&] {
            aubio_pvoc_do(pvoc.get(), input.get(), spectrum.get());
            aubio_filterbank_do(bank.get(), spectrum.get(), energies.get());
        },
        [&](std::size_t frame) {
            std::copy_n(energies->data, soe::kMelBands, frames[frame].begin());
        });
    return frames;
}

// melFrames leaves out the phases and the zero coefficients outside each band: what is left
// must add up to aubio's energies exactly, in silence and in sound, at every rate.
TEST(SoeMelFrames, AreAubiosPhaseVocoderThroughItsFilterbankToTheBit) {
    for (const int sampleRate : {8000, 16000, 44100}) {
        std::vector<float> sound = chirpInNoise(static_cast<std::size_t>(sampleRate) * 3 / 4);
        std::fill_n(sound.begin(), sampleRate / 5, 0.0F);
        const std::vector<soe::MelSpectrum> expected = aubioMelFrames(sound, sampleRate);
        const std::vector<soe::MelSpectrum> frames =
            soe::melFrames(sound, sampleRate, static_cast<std::size_t>(sampleRate / 100));
        ASSERT_EQ(frames.size(), expected.size()) << sampleRate << " Hz";
        for (std::size_t frame = 0; frame < frames.size(); ++frame) {
            ASSERT_EQ(frames[frame], expected[frame]) << sampleRate << " Hz, frame " << frame;
        }
    }
}

}  // namespace
