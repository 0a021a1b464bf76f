#include "syllable_segmenter.h"

#include <algorithm>

namespace soe {

namespace {

constexpr int kBridgedGapMs = 30;     // a shorter unvoiced gap is a detector dropout
constexpr int kMinNucleusMs = 60;     // a voiced stretch shorter than this is no syllable
constexpr int kMaxInitialMs = 150;    // noise before the nucleus that still belongs to it
constexpr double kSyllableDipDb = 8;  // a dip this deep parts two syllables

class SyllableSegmenter {
public:
    SyllableSegmenter(const AudioProfile& audio, double silenceDbfs)
        : audio_(audio), silenceDbfs_(silenceDbfs), frameMs_(std::max(1, audio.frameMs)) {}

    std::vector<HeardSyllable> run() {
        for (const FrameRange& stretch : voicedStretches()) {
            splitAtDips(stretch);
        }
        addInitials();
        return std::move(syllables_);
    }

private:
    std::size_t frames(int ms) const {
        return static_cast<std::size_t>(std::max(1, ms / frameMs_));
    }
    bool isSpeech(std::size_t frame) const { return audio_.frameDbfs[frame] > silenceDbfs_; }
    bool isVoiced(std::size_t frame) const {
        return isSpeech(frame) && frame < audio_.framePitchHz.size() &&
               audio_.framePitchHz[frame] > 0.0;
    }

    std::vector<FrameRange> voicedStretches() const {
        std::vector<FrameRange> stretches;
        const std::size_t count = audio_.frameDbfs.size();
        std::size_t i = 0;
        while (i < count) {
            if (!isVoiced(i)) {
                ++i;
                continue;
            }
            FrameRange stretch{i, i + 1};
            std::size_t next = i + 1;
            while (next < count && next - stretch.last <= frames(kBridgedGapMs)) {
                if (isVoiced(next)) {
                    stretch.last = next + 1;
                }
                ++next;
            }
            if (stretch.size() >= frames(kMinNucleusMs)) {
                stretches.push_back(stretch);
            }
            i = stretch.last;
        }
        return stretches;
    }

    double smoothedLevel(std::size_t frame, const FrameRange& within) const {
        const std::size_t from = std::max(within.first, frame > 0 ? frame - 1 : 0);
        const std::size_t to = std::min(within.last, frame + 2);
        double sum = 0.0;
        for (std::size_t i = from; i < to; ++i) {
            sum += audio_.frameDbfs[i];
        }
        return sum / static_cast<double>(to - from);
    }

    // Parts the stretch at its deepest dip while the dip is deep against the loudest frames on
    // both sides and leaves each part long enough for a syllable.
    void splitAtDips(const FrameRange& stretch) {
        const std::size_t minimum = frames(kMinNucleusMs);
        if (stretch.size() < 2 * minimum) {
            syllables_.push_back({stretch, stretch});
            return;
        }
        std::vector<double> level(stretch.size());
        for (std::size_t i = 0; i < level.size(); ++i) {
            level[i] = smoothedLevel(stretch.first + i, stretch);
        }
        std::vector<double> peakBefore(level.size());
        std::vector<double> peakAfter(level.size());
        for (std::size_t i = 0; i < level.size(); ++i) {
            peakBefore[i] = std::max(level[i], i > 0 ? peakBefore[i - 1] : level[i]);
        }
        for (std::size_t i = level.size(); i-- > 0;) {
            peakAfter[i] = std::max(level[i], i + 1 < level.size() ? peakAfter[i + 1] : level[i]);
        }
        std::size_t best = 0;
        double bestDepth = kSyllableDipDb;
        for (std::size_t i = minimum; i + minimum <= level.size(); ++i) {
            const double depth = std::min(peakBefore[i], peakAfter[i]) - level[i];
            if (depth >= bestDepth) {
                best = i;
                bestDepth = depth;
            }
        }
        if (best == 0) {
            syllables_.push_back({stretch, stretch});
            return;
        }
        splitAtDips({stretch.first, stretch.first + best});
        splitAtDips({stretch.first + best, stretch.last});
    }

    // The unvoiced speech right before a nucleus is its initial (s, sh, x, h and the like).
    void addInitials() {
        std::size_t previousEnd = 0;
        for (HeardSyllable& syllable : syllables_) {
            std::size_t start = syllable.nucleus.first;
            while (start > previousEnd && isSpeech(start - 1) &&
                   syllable.nucleus.first - start < frames(kMaxInitialMs)) {
                --start;
            }
            syllable.frames.first = start;
            previousEnd = syllable.nucleus.last;
        }
    }

    const AudioProfile& audio_;
    double silenceDbfs_;
    int frameMs_;
    std::vector<HeardSyllable> syllables_;
};

}  // namespace

std::vector<HeardSyllable> segmentSyllables(const AudioProfile& audio, double silenceDbfs) {
    return SyllableSegmenter(audio, silenceDbfs).run();
}

}  // namespace soe
