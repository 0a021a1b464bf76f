#include "syllable_identity.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "reference_text.h"
#include "spoken_syllable.h"
#include "syllable_rivals.h"

namespace soe {

namespace {

// Mean frame distances: a reading in another voice than the renderings' stays near them, speech
// of another language or a hum is far from them.
constexpr double kNearDistance = 2.0;
constexpr double kFarDistance = 4.5;
constexpr double kMisreadDistance = 4.0;
// A rival this much farther (as a share of its distance) leaves no doubt about the part.
constexpr double kClearMargin = 0.25;
constexpr double kFarScore = 30.0;     // what a part far from every syllable scores
constexpr double kMisreadShare = 0.4;  // of its score that a part of a misread syllable keeps

struct Nearest {
    double distance = std::numeric_limits<double>::infinity();
    std::string pinyin;
};

// The distances of one reading to espeak-ng's syllables in the expected tone, in the nearer of
// its voices.
class SyllableJudge {
public:
    SyllableJudge(std::span<const Cepstrum> heard, int tone, int sampleRate,
                  std::size_t frameLength)
        : heard_(heard), tone_(tone), sampleRate_(sampleRate), frameLength_(frameLength) {}

    std::optional<double> distanceTo(const std::string& pinyin) const {
        const std::shared_ptr<const SpokenSyllable> spoken =
            spokenSyllable({pinyin, tone_}, sampleRate_, frameLength_);
        if (!spoken) {
            return std::nullopt;
        }
        double nearest = std::numeric_limits<double>::infinity();
        for (const std::vector<Cepstrum>& voice : *spoken) {
            nearest = std::min(nearest, warpedDistance(heard_, voice));
        }
        return nearest;
    }

    Nearest nearest(const std::vector<std::string>& candidates) const {
        Nearest best;
        for (const std::string& candidate : candidates) {
            const double distance =
                distanceTo(candidate).value_or(std::numeric_limits<double>::infinity());
            if (distance < best.distance) {
                best = {distance, candidate};
            }
        }
        return best;
    }

private:
    std::span<const Cepstrum> heard_;
    int tone_;
    int sampleRate_;
    std::size_t frameLength_;
};

// 60 to 100 when the expected syllable is nearer than the rival, 10 to 60 when the rival is;
// drawn towards the far score the farther the reading is from both.
int partScore(double own, double rival, double closeness) {
    const double margin = std::isinf(rival) ? 1.0 : (rival - own) / std::max(rival, 1e-9);
    const double share = std::clamp(margin / kClearMargin, -1.0, 1.0);
    const double score = share >= 0.0 ? 60.0 + 40.0 * share : 60.0 + 50.0 * share;
    return static_cast<int>(std::round(closeness * score + (1.0 - closeness) * kFarScore));
}

}  // namespace

double warpedDistance(std::span<const Cepstrum> heard, std::span<const Cepstrum> spoken) {
    const std::size_t rows = heard.size();
    const std::size_t columns = spoken.size();
    if (rows == 0 || columns == 0) {
        return std::numeric_limits<double>::infinity();
    }
    // Symmetric steps: a diagonal step counts its frame distance twice, so that every path
    // weighs rows + columns and their means compare.
    const double none = std::numeric_limits<double>::infinity();
    std::vector<double> previous(columns + 1, none);
    std::vector<double> current(columns + 1, none);
    previous[0] = 0.0;
    for (std::size_t i = 1; i <= rows; ++i) {
        current[0] = none;
        for (std::size_t j = 1; j <= columns; ++j) {
            const double d = cepstralDistance(heard[i - 1], spoken[j - 1]);
            current[j] = std::min({previous[j] + d, current[j - 1] + d, previous[j - 1] + 2.0 * d});
        }
        std::swap(previous, current);
    }
    return previous[columns] / static_cast<double>(rows + columns);
}

std::optional<SyllableIdentity> identifySyllable(std::span<const Cepstrum> heard,
                                                 const Reading& expected, int sampleRate,
                                                 std::size_t frameLength) {
    const SyllableJudge judge(heard, expected.tone, sampleRate, frameLength);
    const std::optional<double> own = judge.distanceTo(expected.pinyin);
    if (!own) {
        return std::nullopt;
    }
    const SyllableRivals rivals = syllableRivals(expected.pinyin);
    const SyllableParts parts = splitSyllable(expected.pinyin);
    const Nearest initialRival = judge.nearest(rivals.initial);
    const bool initialRight = initialRival.distance > *own;
    // The final is told after the initial heard: the vowel of "si" is not that of "shi".
    const Nearest heardInitial = initialRight ? Nearest{*own, expected.pinyin} : initialRival;
    const Nearest finalRival = judge.nearest(syllableRivals(heardInitial.pinyin).finalPart);
    const bool finalRight = finalRival.distance > heardInitial.distance;
    const double closeness =
        std::clamp((kFarDistance - *own) / (kFarDistance - kNearDistance), 0.0, 1.0);
    SyllableIdentity identity;
    identity.initialScore = partScore(*own, initialRival.distance, closeness);
    identity.finalScore = partScore(heardInitial.distance, finalRival.distance, closeness);
    const double nearest = std::min(heardInitial.distance, finalRival.distance);
    identity.misread = nearest >= kMisreadDistance ||
                       judge.nearest(rivals.unrelated).distance < nearest ||
                       (!initialRight && !finalRight);
    if (identity.misread) {
        // Scaled, not capped: a reading nearer to one syllable than another still says so.
        identity.initialScore = static_cast<int>(std::round(kMisreadShare * identity.initialScore));
        identity.finalScore = static_cast<int>(std::round(kMisreadShare * identity.finalScore));
        return identity;
    }
    identity.heardInitial = splitSyllable(heardInitial.pinyin).initial;
    identity.heardFinal = finalRight ? parts.finalPart : splitSyllable(finalRival.pinyin).finalPart;
    return identity;
}

}  // namespace soe
