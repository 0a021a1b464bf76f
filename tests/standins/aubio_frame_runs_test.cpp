#include <gtest/gtest.h>

#include <cmath>
#include <mutex>
#include <random>
#include <vector>

#include "aubio_handles.h"

namespace {

using PhaseVocoder = std::unique_ptr<aubio_pvoc_t, soe::AubioDeleter<del_aubio_pvoc>>;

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

}  // namespace
