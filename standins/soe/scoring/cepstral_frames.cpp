#include "cepstral_frames.h"

#include <algorithm>
#include <cmath>

#include "aubio_handles.h"

namespace soe {

namespace {

constexpr uint_t kMelBands = 40;
constexpr float kLowestBandHz = 100.0F;
constexpr float kHighestBandHz = 7000.0F;
constexpr double kCepstralWindowSeconds = 0.025;

using PhaseVocoder = std::unique_ptr<aubio_pvoc_t, AubioDeleter<del_aubio_pvoc>>;
using MelCepstrum = std::unique_ptr<aubio_mfcc_t, AubioDeleter<del_aubio_mfcc>>;

}  // namespace

std::vector<Cepstrum> cepstralFrames(std::span<const float> samples, int sampleRate,
                                     std::size_t frameLength) {
    const std::size_t frames =
        frameLength == 0 ? 0 : (samples.size() + frameLength - 1) / frameLength;
    std::vector<Cepstrum> cepstra(frames, Cepstrum{});
    const uint_t window = aubioWindowLength(kCepstralWindowSeconds, sampleRate, frameLength);
    const auto hop = static_cast<uint_t>(frameLength);
    const PhaseVocoder pvoc(new_aubio_pvoc(window, hop));
    const MelCepstrum mfcc(new_aubio_mfcc(window, kMelBands, kCepstralCoefficients + 1,
                                          static_cast<uint_t>(sampleRate)));
    const AubioVector input(new_fvec(hop));
    const AubioSpectrum spectrum(new_cvec(window));
    const AubioVector output(new_fvec(kCepstralCoefficients + 1));
    if (frames == 0 || !pvoc || !mfcc || !input || !spectrum || !output) {
        return cepstra;
    }
    aubio_mfcc_set_mel_coeffs(mfcc.get(), kLowestBandHz,
                              std::min(kHighestBandHz, 0.5F * static_cast<float>(sampleRate)));
    forEachCentredHop(
        samples, frames, window, *input,
        [&] {
            aubio_pvoc_do(pvoc.get(), input.get(), spectrum.get());
            aubio_mfcc_do(mfcc.get(), spectrum.get(), output.get());
        },
        [&](std::size_t frame) {
            std::copy_n(output->data + 1, kCepstralCoefficients, cepstra[frame].begin());
        });
    return cepstra;
}

float cepstralDistance(const Cepstrum& a, const Cepstrum& b) {
    float sum = 0.0F;
    for (std::size_t c = 0; c < kCepstralCoefficients; ++c) {
        const float d = a[c] - b[c];
        sum += d * d;
    }
    return std::sqrt(sum);
}

}  // namespace soe
