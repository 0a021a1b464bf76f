#pragma once

#include <aubio/aubio.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>

#include "frame_range.h"
#include "parallel_indices.h"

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

// The last `length` samples given a hop at a time, the newest hop last and zeros before the
// first: the window an aubio analysis holds once that hop is given to it.
class SlidingWindow {
public:
    explicit SlidingWindow(uint_t length) : samples_(new_fvec(length)) {}

    bool valid() const { return samples_ != nullptr; }

    void push(const fvec_t& hop) {
        std::copy(samples_->data + hop.length, samples_->data + samples_->length, samples_->data);
        std::copy_n(hop.data, hop.length, samples_->data + samples_->length - hop.length);
    }

    const fvec_t& samples() const { return *samples_; }

private:
    AubioVector samples_;
};

// The shortest power-of-two window that lasts `seconds` and holds two hops.
inline uint_t aubioWindowLength(double seconds, int sampleRate, std::size_t hop) {
    uint_t length = 1;
    while (length < seconds * sampleRate || length < 2 * hop) {
        length *= 2;
    }
    return length;
}

// Feeds `samples` to an aubio analysis one hop at a time through `input` (zeros past the end):
// `analyse()` runs it on the hop just given, and `keep(frame)` takes its result for each frame
// of `run`. Each result is of the window that ends with that hop, so it belongs to the frame at
// the window's middle, some hops back. The hops before the run that the window still holds are
// fed first: a frame's result is the same whichever run it is analysed in.
template <typename Analyse, typename Keep>
void forEachCentredHop(std::span<const float> samples, FrameRange run, uint_t window, fvec_t& input,
                       Analyse&& analyse, Keep&& keep) {
    const std::size_t hop = input.length;
    const std::size_t lag = (window / 2 > hop ? window / 2 - hop : 0) / hop;
    const std::size_t held = (window + hop - 1) / hop;
    for (std::size_t frame = run.first + lag - std::min(run.first + lag, held);
         frame < run.last + lag; ++frame) {
        for (std::size_t i = 0; i < hop; ++i) {
            const std::size_t at = frame * hop + i;
            input.data[i] = at < samples.size() ? samples[at] : 0.0F;
        }
        analyse();
        if (frame >= run.first + lag) {
            keep(frame - lag);
        }
    }
}

// Runs `analyseRun(run)` on `runs` runs of the `frames` side by side, each run with analysis
// objects of its own: the frames of a long recording are analysed sooner.
template <typename AnalyseRun>
void forEachFrameRangeInParallel(std::size_t frames, std::size_t runs,
                                 const AnalyseRun& analyseRun) {
    forEachIndexInParallel(runs, runs - 1, [&](std::size_t k) {
        const FrameRange run{frames * k / runs, frames * (k + 1) / runs};
        if (run.first < run.last) {
            analyseRun(run);
        }
    });
}

}  // namespace soe
