#include "cepstral_frames.h"

#include <algorithm>
#include <cmath>

#include "aubio_handles.h"

namespace soe {

namespace {

constexpr double kLowestBandHz = 100.0;
constexpr double kHighestBandHz = 7000.0;
constexpr double kCepstralWindowSeconds = 0.025;
// A recording's spectra are measured in this many runs side by side.
constexpr std::size_t kMelRuns = 3;
// The least energy a band is taken to hold: some 20 dB above the noise of a 16-bit recording's
// last bit (a dither of one step puts about 1.4e-9 into every band), so that a recording with
// and without that dither, or with digital silence in its pauses, gives the same cepstra.
constexpr double kEnergyFloor = 1e-7;
// A coefficient that barely moves over the frames is not scaled up to unit variance: it would
// turn rounding noise into a difference.
constexpr double kLeastDeviation = 0.1;

using Fft = std::unique_ptr<aubio_fft_t, AubioDeleter<del_aubio_fft>>;
using Filterbank = std::unique_ptr<aubio_filterbank_t, AubioDeleter<del_aubio_filterbank>>;

double melOf(double hz) {
    return 2595.0 * std::log10(1.0 + hz / 700.0);
}

double hzOf(double mel) {
    return 700.0 * (std::pow(10.0, mel / 2595.0) - 1.0);
}

// The corners of the triangular bands: band k rises from corner k to k + 1 and falls to k + 2.
std::array<double, kMelBands + 2> bandCorners(int sampleRate) {
    const double low = melOf(kLowestBandHz);
    const double high = melOf(std::min(kHighestBandHz, 0.5 * sampleRate));
    std::array<double, kMelBands + 2> corners{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        corners[i] = hzOf(low + (high - low) * static_cast<double>(i) / (kMelBands + 1));
    }
    return corners;
}

}  // namespace

std::array<double, kMelBands> melBandEdges(int sampleRate) {
    const std::array<double, kMelBands + 2> corners = bandCorners(sampleRate);
    std::array<double, kMelBands> edges{};
    std::copy(corners.begin() + 2, corners.end(), edges.begin());
    return edges;
}

std::vector<MelSpectrum> warpedSpectra(std::span<const MelSpectrum> frames, double factor,
                                       int sampleRate) {
    const std::array<double, kMelBands + 2> corners = bandCorners(sampleRate);
    const double firstMel = melOf(corners[1]);
    const double bandMel = melOf(corners[2]) - firstMel;
    // Where each band's energy comes from, as a fractional band index.
    std::array<double, kMelBands> source{};
    for (std::size_t b = 0; b < kMelBands; ++b) {
        source[b] = std::clamp((melOf(corners[b + 1] / factor) - firstMel) / bandMel, 0.0,
                               static_cast<double>(kMelBands - 1));
    }
    std::vector<MelSpectrum> warped(frames.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (std::size_t b = 0; b < kMelBands; ++b) {
            const auto low = static_cast<std::size_t>(source[b]);
            const std::size_t high = std::min(low + 1, kMelBands - 1);
            const double share = source[b] - static_cast<double>(low);
            warped[f][b] =
                static_cast<float>((1.0 - share) * frames[f][low] + share * frames[f][high]);
        }
    }
    return warped;
}

namespace {

// aubio's phase vocoder and triangular filterbank, step for step, less what the bands never use:
// the FFT's phases (an atan2 for every bin) and the products with the coefficients outside each
// band, which are zero (most of the matrix). Each band adds its products in aubio's order, so
// the energies are aubio's to the bit.
class MelAnalysis {
public:
    MelAnalysis(uint_t window, const std::array<double, kMelBands + 2>& hz, int sampleRate)
        : fft_(new_aubio_fft(window)),
          shape_(new_aubio_window(const_cast<char_t*>("hanningz"), window)),
          grain_(new_fvec(window)),
          complex_(new_fvec(window)),
          spectrum_(new_cvec(window)),
          recent_(window) {
        const Filterbank bank(new_aubio_filterbank(kMelBands, window));
        const AubioVector corners(new_fvec(kMelBands + 2));
        if (!valid() || !bank || !corners) {
            fft_.reset();
            return;
        }
        std::transform(hz.begin(), hz.end(), corners->data,
                       [](double value) { return static_cast<smpl_t>(value); });
        aubio_filterbank_set_triangle_bands(bank.get(), corners.get(),
                                            static_cast<smpl_t>(sampleRate));
        const fmat_t* coefficients = aubio_filterbank_get_coeffs(bank.get());
        for (std::size_t b = 0; b < kMelBands; ++b) {
            const std::span<const smpl_t> row(coefficients->data[b], coefficients->length);
            const auto nonzero = [](smpl_t value) { return value != 0.0F; };
            const auto first = std::find_if(row.begin(), row.end(), nonzero);
            const auto last = std::find_if(row.rbegin(), row.rend(), nonzero).base();
            bands_[b].first = static_cast<std::size_t>(first - row.begin());
            bands_[b].weights.assign(first, std::max(first, last));
        }
    }

    bool valid() const {
        return fft_ && shape_ && grain_ && complex_ && spectrum_ && recent_.valid();
    }

    // The band energies of the window that ends with `hop`.
    void analyse(const fvec_t& hop, MelSpectrum& energies) {
        recent_.push(hop);
        const fvec_t& window = recent_.samples();
        // Weighted, then its halves swapped: the FFT takes the window's middle for its origin.
        const std::size_t half = window.length / 2;
        for (std::size_t i = 0; i < half; ++i) {
            grain_->data[i + half] = window.data[i] * shape_->data[i];
            grain_->data[i] = window.data[i + half] * shape_->data[i + half];
        }
        aubio_fft_do_complex(fft_.get(), grain_.get(), complex_.get());
        aubio_fft_get_norm(complex_.get(), spectrum_.get());
        fvec_t power{spectrum_->length, spectrum_->norm};
        fvec_pow(&power, 2.0F);
        for (std::size_t b = 0; b < kMelBands; ++b) {
            float sum = 0.0F;
            const smpl_t* bin = power.data + bands_[b].first;
            for (const smpl_t weight : bands_[b].weights) {
                sum += weight * *bin++;
            }
            energies[b] = sum;
        }
    }

private:
    struct Band {
        std::size_t first = 0;        // the band's first bin
        std::vector<smpl_t> weights;  // from that bin to its last nonzero coefficient
    };

    Fft fft_;
    AubioVector shape_;
    AubioVector grain_;
    AubioVector complex_;
    AubioSpectrum spectrum_;
    SlidingWindow recent_;
    std::array<Band, kMelBands> bands_;
};

}  // namespace

std::vector<MelSpectrum> melFrames(std::span<const float> samples, int sampleRate,
                                   std::size_t frameLength) {
    const std::size_t frames =
        frameLength == 0 ? 0 : (samples.size() + frameLength - 1) / frameLength;
    std::vector<MelSpectrum> spectra(frames, MelSpectrum{});
    const uint_t window = aubioWindowLength(kCepstralWindowSeconds, sampleRate, frameLength);
    const auto hop = static_cast<uint_t>(frameLength);
    const std::array<double, kMelBands + 2> hz = bandCorners(sampleRate);
    forEachFrameRangeInParallel(frames, kMelRuns, [&](FrameRange run) {
        MelAnalysis analysis(window, hz, sampleRate);
        const AubioVector input(new_fvec(hop));
        if (!analysis.valid() || !input) {
            return;
        }
        MelSpectrum energies{};
        forEachCentredHop(
            samples, run, window, *input, [&] { analysis.analyse(*input, energies); },
            [&](std::size_t frame) { spectra[frame] = energies; });
    });
    return spectra;
}

namespace {

// By band, its weight in each coefficient.
using DctBasis = std::array<std::array<double, kCepstralCoefficients>, kMelBands>;

// The DCT-II over the lowest `bands` bands, its 0th coefficient (the loudness) left out. Made
// once for every band count: a result takes cepstra of thousands of renderings.
const DctBasis& dctBasis(std::size_t bands) {
    static const std::array<DctBasis, kMelBands + 1> bases = [] {
        std::array<DctBasis, kMelBands + 1> all{};
        for (std::size_t count = 1; count <= kMelBands; ++count) {
            for (std::size_t b = 0; b < count; ++b) {
                for (std::size_t c = 0; c < kCepstralCoefficients; ++c) {
                    all[count][b][c] = std::sqrt(2.0 / static_cast<double>(count)) *
                                       std::cos(M_PI * static_cast<double>((c + 1) * (2 * b + 1)) /
                                                (2.0 * static_cast<double>(count)));
                }
            }
        }
        return all;
    }();
    return bases[bands];
}

// The cepstra of the frames' log energies over the channel's bands, as `channelCepstra` takes
// them before normalising. Band by band into all the coefficients at once: each coefficient
// still adds its bands in their order, and the coefficients are taken side by side.
std::vector<Cepstrum> rawCepstra(std::span<const MelSpectrum> frames, const ChannelShape& shape,
                                 double gain) {
    const std::size_t bands = std::clamp<std::size_t>(shape.bands, 2, kMelBands);
    std::vector<Cepstrum> cepstra(frames.size(), Cepstrum{});
    const DctBasis& basis = dctBasis(bands);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        std::array<double, kCepstralCoefficients> sums{};
        for (std::size_t b = 0; b < bands; ++b) {
            const double level =
                std::log(std::max(kEnergyFloor, gain * frames[f][b] + shape.noise[b]));
            for (std::size_t c = 0; c < kCepstralCoefficients; ++c) {
                sums[c] += level * basis[b][c];
            }
        }
        std::transform(sums.begin(), sums.end(), cepstra[f].begin(),
                       [](double sum) { return static_cast<float>(sum); });
    }
    return cepstra;
}

struct Moments {
    std::array<double, kCepstralCoefficients> mean{};
    std::array<double, kCepstralCoefficients> deviation{};
};

Moments momentsOf(const std::vector<Cepstrum>& cepstra) {
    Moments moments;
    const auto count = static_cast<double>(std::max<std::size_t>(1, cepstra.size()));
    for (std::size_t c = 0; c < kCepstralCoefficients; ++c) {
        for (const Cepstrum& cepstrum : cepstra) {
            moments.mean[c] += cepstrum[c] / count;
        }
        double variance = 0.0;
        for (const Cepstrum& cepstrum : cepstra) {
            variance += (cepstrum[c] - moments.mean[c]) * (cepstrum[c] - moments.mean[c]);
        }
        moments.deviation[c] = std::sqrt(variance / count);
    }
    return moments;
}

}  // namespace

std::vector<Cepstrum> channelCepstra(std::span<const MelSpectrum> frames, const ChannelShape& shape,
                                     double gain) {
    std::vector<Cepstrum> cepstra = rawCepstra(frames, shape, gain);
    const Moments moments = momentsOf(cepstra);
    for (std::size_t c = 0; c < kCepstralCoefficients; ++c) {
        const double deviation = std::max(kLeastDeviation, moments.deviation[c]);
        for (Cepstrum& cepstrum : cepstra) {
            cepstrum[c] = static_cast<float>((cepstrum[c] - moments.mean[c]) / deviation);
        }
    }
    return cepstra;
}

double spectralSpread(std::span<const MelSpectrum> frames, std::size_t bands) {
    const Moments moments = momentsOf(rawCepstra(frames, {bands, MelSpectrum{}}, 1.0));
    double sum = 0.0;
    for (const double deviation : moments.deviation) {
        sum += deviation;
    }
    return sum / static_cast<double>(kCepstralCoefficients);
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
