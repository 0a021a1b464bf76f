#pragma once

#include <aubio/aubio.h>

#include <cstddef>
#include <memory>
#include <span>

namespace soe {

// aubio's objects, each deleted by its own function.
template <auto Delete>
struct AubioDeleter {
    template <typename T>
    void operator()(T* object) const {
        Delete(object);
    }
};

using AubioVector = std::unique_ptr<fvec_t, AubioDeleter<del_fvec>>;
using AubioSpectrum = std::unique_ptr<cvec_t, AubioDeleter<del_cvec>>;

// The shortest power-of-two window that lasts `seconds` and holds two hops.
inline uint_t aubioWindowLength(double seconds, int sampleRate, std::size_t hop) {
    uint_t length = 1;
    while (length < seconds * sampleRate || length < 2 * hop) {
        length *= 2;
    }
    return length;
}

// Feeds `samples` to an aubio analysis one hop at a time through `input` (zeros past the end):
// `analyse()` runs it on the hop just given, and `keep(frame)` takes its result for the frame
// it belongs to. Each result is of the window that ends with that hop, so it belongs to the
// frame at the window's middle, some hops back.
template <typename Analyse, typename Keep>
void forEachCentredHop(std::span<const float> samples, std::size_t frames, uint_t window,
                       fvec_t& input, Analyse&& analyse, Keep&& keep) {
    const std::size_t hop = input.length;
    const std::size_t lag = (window / 2 > hop ? window / 2 - hop : 0) / hop;
    for (std::size_t frame = 0; frame < frames + lag; ++frame) {
        for (std::size_t i = 0; i < hop; ++i) {
            const std::size_t at = frame * hop + i;
            input.data[i] = at < samples.size() ? samples[at] : 0.0F;
        }
        analyse();
        if (frame >= lag) {
            keep(frame - lag);
        }
    }
}

}  // namespace soe
