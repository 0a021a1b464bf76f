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

// The phase vocoder's window: a power of two at least 25 ms and two hops long.
uint_t cepstralWindowLength(int sampleRate, std::size_t frameLength) {
    uint_t length = 1;
    while (length < kCepstralWindowSeconds * sampleRate || length < 2 * frameLength) {
        length *= 2;
    }
    return length;
}

}  // namespace

std::vector<Cepstrum> cepstralFrames(std::span<const float> samples, int sampleRate,
                                     std::size_t frameLength) {
    const std::size_t frames =
        frameLength == 0 ? 0 : (samples.size() + frameLength - 1) / frameLength;
    std::vector<Cepstrum> cepstra(frames, Cepstrum{});
    const uint_t window = cepstralWindowLength(sampleRate, frameLength);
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
    // The vocoder's window ends with the hop just given: it is centred on the frame half a
    // window back.
    const std::size_t lag = (window / 2 > hop ? window / 2 - hop : 0) / hop;
    for (std::size_t frame = 0; frame < frames + lag; ++frame) {
        for (std::size_t i = 0; i < hop; ++i) {
            const std::size_t at = frame * frameLength + i;
            input->data[i] = at < samples.size() ? samples[at] : 0.0F;
        }
        aubio_pvoc_do(pvoc.get(), input.get(), spectrum.get());
        aubio_mfcc_do(mfcc.get(), spectrum.get(), output.get());
        if (frame >= lag) {
            for (std::size_t c = 0; c < kCepstralCoefficients; ++c) {
                cepstra[frame - lag][c] = output->data[c + 1];
            }
        }
    }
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
