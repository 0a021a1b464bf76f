#include "tone_classifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace soe {

namespace {

// The onset share of the contour: it moves from the initial to the tone's own course.
constexpr double kOnsetShare = 0.2;
// Range units in semitones: the narrowest range a speaker uses for the tones, and the unit when
// the utterance shows no range (a single syllable).
constexpr double kNarrowestSpan = 3.0;
constexpr double kUnknownRangeSpan = 4.0;
// How far a contour may be from a tone's shape and height, in range units.
constexpr double kShapeSpread = 0.07;
constexpr double kHeightSpread = 0.2;
// How much of a tone's movement a contour must show, and may overshoot.
constexpr double kLeastMovement = 0.5;
constexpr double kMostMovement = 2.0;
// Nucleus lengths against the utterance's median syllable: a neutral syllable is short, a full
// tone is not.
constexpr double kLongestNeutral = 0.65;
constexpr double kShortestFullTone = 0.45;
constexpr double kLengthSpread = 0.1;

struct ToneShape {
    int tone;
    double (*level)(double time);  // height in range units over the syllable's time, 0 to 1
};

double levelHigh(double) {
    return 0.9;
}
double risingFromMiddle(double t) {
    return t < 0.35 ? 0.45 - 0.1 * t / 0.35 : 0.35 + 0.6 * (t - 0.35) / 0.65;
}
double dipping(double t) {
    return t < 0.55 ? 0.3 - 0.25 * t / 0.55 : 0.05 + 0.5 * (t - 0.55) / 0.45;
}
double lowFalling(double t) {
    return t < 0.7 ? 0.3 - 0.3 * t / 0.7 : 0.0;
}
double fallingFromTop(double t) {
    return t < 0.15 ? 1.0 : 1.0 - 0.9 * (t - 0.15) / 0.85;
}
double neutralMiddle(double t) {
    return 0.4 - 0.1 * t;
}

constexpr std::array<ToneShape, 6> kShapes{{{1, levelHigh},
                                            {2, risingFromMiddle},
                                            {3, dipping},
                                            {3, lowFalling},
                                            {4, fallingFromTop},
                                            {0, neutralMiddle}}};

struct Point {
    double time;
    double height;  // in range units
};

double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (const double value : values) {
        sum += value;
    }
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

class ContourFit {
public:
    ContourFit(const SyllableContour& contour, const SpeakerRange& range)
        : range_(range), relativeLength_(contour.relativeLength) {
        const double unit =
            range.known() ? std::max(range.span, kNarrowestSpan) : kUnknownRangeSpan;
        const double base = range.known() ? range.low : 0.0;
        const std::size_t count = contour.semitones.size();
        for (std::size_t i = 0; i < count; ++i) {
            const double time = (static_cast<double>(i) + 0.5) / static_cast<double>(count);
            if (time >= kOnsetShare || count < 5) {
                points_.push_back({time, (contour.semitones[i] - base) / unit});
            }
        }
    }

    // The misfit of the contour to a tone shape; lower is likelier.
    double cost(const ToneShape& shape) const {
        std::vector<double> heights;
        std::vector<double> expected;
        for (const Point& point : points_) {
            heights.push_back(point.height);
            expected.push_back(shape.level(point.time));
        }
        const double heightMean = mean(heights);
        const double expectedMean = mean(expected);
        double along = 0.0;
        double energy = 0.0;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            along += (heights[i] - heightMean) * (expected[i] - expectedMean);
            energy += (expected[i] - expectedMean) * (expected[i] - expectedMean);
        }
        const double scale =
            energy > 1e-9 ? std::clamp(along / energy, kLeastMovement, kMostMovement) : 0.0;
        double misfit = 0.0;
        for (std::size_t i = 0; i < heights.size(); ++i) {
            const double left =
                (heights[i] - heightMean) - scale * (expected[i] - expectedMean);
            misfit += left * left;
        }
        double total = misfit / static_cast<double>(std::max<std::size_t>(1, heights.size())) /
                       (kShapeSpread * kShapeSpread);
        if (range_.known()) {
            const double off = (heightMean - expectedMean) / kHeightSpread;
            total += off * off;
        }
        return total + lengthCost(shape.tone);
    }

private:
    double lengthCost(int tone) const {
        const double over = tone == 0 ? relativeLength_ - kLongestNeutral
                                      : kShortestFullTone - relativeLength_;
        return over > 0.0 ? (over / kLengthSpread) * (over / kLengthSpread) : 0.0;
    }

    SpeakerRange range_;
    double relativeLength_;
    std::vector<Point> points_;
};

}  // namespace

ToneJudgement classifyTone(const SyllableContour& contour, const SpeakerRange& range) {
    ToneJudgement judgement;
    if (contour.semitones.empty()) {
        judgement.likelihood.fill(1.0 / kToneCount);
        return judgement;
    }
    const ContourFit fit(contour, range);
    std::array<double, kToneCount> cost;
    cost.fill(std::numeric_limits<double>::infinity());
    for (const ToneShape& shape : kShapes) {
        cost[static_cast<std::size_t>(shape.tone)] =
            std::min(cost[static_cast<std::size_t>(shape.tone)], fit.cost(shape));
    }
    const double least = *std::min_element(cost.begin(), cost.end());
    double total = 0.0;
    for (std::size_t tone = 0; tone < cost.size(); ++tone) {
        judgement.likelihood[tone] = std::exp(-0.5 * (cost[tone] - least));
        total += judgement.likelihood[tone];
    }
    for (double& likelihood : judgement.likelihood) {
        likelihood /= total;
    }
    judgement.heard = static_cast<int>(
        std::max_element(judgement.likelihood.begin(), judgement.likelihood.end()) -
        judgement.likelihood.begin());
    return judgement;
}

}  // namespace soe
