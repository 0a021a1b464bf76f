#include "tone_classifier.h"

#include <algorithm>
#include <cmath>

namespace soe {

namespace {

// The onset share of the contour: it moves from the initial to the tone's own course.
constexpr double kOnsetShare = 0.1;
// Range units in semitones: the narrowest range a speaker uses for the tones, and the unit when
// the utterance shows no range (a single syllable).
constexpr double kNarrowestSpan = 3.0;
constexpr double kUnknownRangeSpan = 4.0;
// Nucleus lengths against the longer syllable beside it: a neutral syllable is short, a full
// tone is not.
constexpr double kLongestNeutral = 0.65;
constexpr double kShortestFullTone = 0.7;
constexpr double kLengthSpread = 0.1;
// A neutral syllable's height follows the full tone before it: half-low after a first tone, in
// the middle after a second, half-high after a third, low after a fourth (start and end, by the
// tone before). Without one before, its own heights count for a share of a full tone's.
constexpr std::array<std::array<double, 2>, 4> kNeutralHeightAfter{
    {{0.45, 0.35}, {0.55, 0.45}, {0.8, 0.75}, {0.15, 0.1}}};
constexpr double kUnplacedNeutralHeightShare = 0.25;
// A level voice wobbles by this much, in semitones: a smaller descent is none.
constexpr double kWobbleSemitones = 0.1;
// A contour rougher than this, in semitones of second difference per frame, is a fluttering
// voice's: smooth voices stay under it, and a smooth dip, however small, is a tone's.
constexpr double kFlutterRoughness = 0.09;
// An old voice's flutter sags its pitch and springs it back within a frame or two: over two
// frames its contour bends farther than a steady voice's tones ever do (up to kSteadyTwoFrameBend
// semitones), and its sags run about kFlutterSagPerBend times as deep as the bend beyond that.
constexpr double kSteadyTwoFrameBend = 0.7;
constexpr double kFlutterSagPerBend = 4.0;
// A voice under this pitch, in semitones above 100 Hz (70 Hz), changes its pitch once a cycle,
// and a cycle spans most of a frame: its contour moves in steps of its own, no flutter.
constexpr double kSteppingVoiceSemitones = -6.2;

// The course of a contour in range units: where it starts and ends, its deepest descent from
// one point to a later one, and how it moves over its second half.
struct ContourCourse {
    double start = 0.0;
    double end = 0.0;
    double descent = 0.0;
    double endMove = 0.0;
};

// What a tone expects of one measure of the course: about a value, at least or at most it, and
// how far off a contour may be.
struct Expectation {
    enum Side { About, AtLeast, AtMost } side;
    double value;
    double spread;

    double cost(double measured) const {
        double off = measured - value;
        if ((side == AtLeast && off > 0.0) || (side == AtMost && off < 0.0)) {
            off = 0.0;
        }
        return (off / spread) * (off / spread);
    }
};

// A tone as it sounds: level high (1); rising over its second half (2); descending low, then
// rising as alone or staying low before another syllable (3); falling to its end from the top
// (4); short and level, in the middle or where the tone before leaves it (neutral).
struct ToneExpectation {
    int tone;
    Expectation descent;
    Expectation endMove;
    double start;
    double end;
};

constexpr double kMoveSpread = 0.06;
// A lone third tone dips deeper than a second tone needs to rise: a contour left with neither,
// once a voice's flutter and its climb back from a sag are discounted, is nearer a weak rise than
// a dip. Through noise it dips deeper still, by the bend the noise gives a level pitch beyond its
// own least dip.
constexpr double kThirdToneDip = 0.22;
constexpr double kHeightSpread = 0.25;

constexpr std::array<ToneExpectation, 5> kTones{{
    {1, {Expectation::About, 0.0, kMoveSpread}, {Expectation::About, 0.0, kMoveSpread}, 0.9, 0.9},
    {2,
     {Expectation::About, 0.0, kMoveSpread},
     {Expectation::AtLeast, 0.2, kMoveSpread},
     0.4,
     0.95},
    {3,
     {Expectation::AtMost, -0.15, kMoveSpread},
     {Expectation::AtLeast, 0.0, kMoveSpread},
     0.3,
     0.3},
    {4,
     {Expectation::AtMost, -0.3, kMoveSpread},
     {Expectation::AtMost, -0.15, kMoveSpread},
     1.0,
     0.1},
    {0, {Expectation::About, 0.0, kMoveSpread}, {Expectation::About, -0.05, kMoveSpread}, 0.4, 0.3},
}};

double meanOf(const std::vector<double>& values, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sum += values[i];
    }
    return sum / static_cast<double>(to - from);
}

// How rough a contour is: the mean size of its second differences, frame to frame.
double roughness(const std::vector<double>& values) {
    if (values.size() < 3) {
        return 0.0;
    }
    double sum = 0.0;
    for (std::size_t i = 1; i + 1 < values.size(); ++i) {
        sum += std::abs(values[i + 1] - 2.0 * values[i] + values[i - 1]);
    }
    return sum / static_cast<double>(values.size() - 2);
}

// The least-squares parabola through `values`, one per frame: the tone's course without the
// flutter of a voice, which dips and rises a level or rising tone faster than any tone moves.
// Fewer than three values hold no parabola and stay as they are.
std::vector<double> parabolaThrough(const std::vector<double>& values) {
    const std::size_t count = values.size();
    if (count < 3) {
        return values;
    }
    // Time about the middle: the odd sums of its powers vanish.
    const double middle = (static_cast<double>(count) - 1.0) / 2.0;
    double t2 = 0.0;
    double t4 = 0.0;
    double y0 = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) - middle;
        t2 += t * t;
        t4 += t * t * t * t;
        y0 += values[i];
        y1 += t * values[i];
        y2 += t * t * values[i];
    }
    const double n = static_cast<double>(count);
    const double determinant = n * t4 - t2 * t2;
    if (determinant <= 0.0) {
        return values;
    }
    const double constant = (y0 * t4 - t2 * y2) / determinant;
    const double slope = y1 / t2;
    const double curve = (n * y2 - t2 * y0) / determinant;
    std::vector<double> fitted(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) - middle;
        fitted[i] = constant + slope * t + curve * t * t;
    }
    return fitted;
}

// How deep a voice's flutter sags a syllable's pitch, in semitones, from the sharpest bends of
// its contour over two frames, after the onset: the second sharpest, so that one slip of the
// detector does not count.
double flutterSag(const std::vector<double>& semitones, std::size_t onset) {
    constexpr std::size_t kLag = 2;
    if (semitones.empty() || meanOf(semitones, 0, semitones.size()) < kSteppingVoiceSemitones) {
        return 0.0;
    }
    std::vector<double> bends;
    for (std::size_t i = onset + kLag; i + kLag < semitones.size(); ++i) {
        bends.push_back(std::abs(semitones[i + kLag] - 2.0 * semitones[i] + semitones[i - kLag]));
    }
    if (bends.size() < 2) {
        return 0.0;
    }
    std::nth_element(bends.begin(), bends.end() - 2, bends.end());
    return kFlutterSagPerBend * std::max(0.0, bends[bends.size() - 2] - kSteadyTwoFrameBend);
}

// A descent within `wobble` is none, nor one within `flutter` beyond it that the contour climbs
// back out of: what of a fall is left at the end is the tone's. A rise of the second half within
// `wander` is none: a fall to the end is a fourth tone's, however short or blurred by a room.
ContourCourse courseOf(const std::vector<double>& heights, double wobble, double wander,
                       double flutter) {
    const std::size_t count = heights.size();
    const std::size_t edge = std::max<std::size_t>(1, count / 5);
    ContourCourse course;
    course.start = meanOf(heights, 0, edge);
    course.end = meanOf(heights, count - edge, count);
    double highest = heights.front();
    double highestBeforeEnd = heights.front();
    for (std::size_t i = 0; i < count; ++i) {
        highest = std::max(highest, heights[i]);
        course.descent = std::min(course.descent, heights[i] - highest);
        if (i < count - edge) {
            highestBeforeEnd = highest;
        }
    }
    const double fallAtEnd = std::min(0.0, course.end - highestBeforeEnd + wobble);
    course.descent = std::min(fallAtEnd, std::min(0.0, course.descent + wobble + flutter));
    // A wavering voice dips and springs back to its level by itself, and any voice's level dips
    // where its voicing weakens: where the voice wavers, or the contour ends within its wobble of
    // where it started, its rise is what ends above both the middle and where it started.
    const std::size_t middle = std::min(count / 2, count - edge);
    const double endMove = course.end - meanOf(heights, middle, middle + edge);
    const bool backToStart = course.end - course.start <= wobble;
    const double rise =
        wander > 0.0 || backToStart ? std::min(endMove, course.end - course.start) : endMove;
    course.endMove = endMove > 0.0 ? std::max(0.0, rise - wander) : endMove;
    return course;
}

// How far a step may be from a rendering's, in semitones and in the log of the lengths: a
// neutral syllable after a third tone steps up by about a semitone less than a first tone, one
// after the other tones is about two thirds as long as a full tone.
constexpr double kStepSpread = 0.6;
constexpr double kStepLengthSpread = 0.2;
// How far the lengths count near the louder syllable's loudest, by the channel's trust to this
// power: noise fills a quiet syllable up to the louder one's level, and there each syllable's
// own loudest tells its length.
constexpr double kLevelTrustPower = 4.0;
// The benefit of the doubt, in cost: the expected tone is heard unless another is this much
// nearer.
constexpr double kExpectedToneLean = 2.0;

// Likelihoods from costs: the cheapest tone is heard.
ToneJudgement judgementOf(const std::array<double, kToneCount>& cost) {
    ToneJudgement judgement;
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

double lengthCost(int tone, double relativeLength) {
    const double over =
        tone == 0 ? relativeLength - kLongestNeutral : kShortestFullTone - relativeLength;
    return over > 0.0 ? (over / kLengthSpread) * (over / kLengthSpread) : 0.0;
}

}  // namespace

ToneJudgement classifyTone(const SyllableContour& contour, const SpeakerRange& range,
                           std::optional<int> toneBefore) {
    ToneJudgement judgement;
    if (contour.semitones.size() < 2) {
        judgement.likelihood.fill(1.0 / kToneCount);
        return judgement;
    }
    // A range narrower than a speaker's tones need is widened about its middle, and the heights
    // in it count for less: a level utterance shows no high or low.
    const double unit = range.known() ? std::max(range.span, kNarrowestSpan) : kUnknownRangeSpan;
    const double base = range.low - (unit - range.span) / 2.0;
    const double heightWeight = range.known() ? (range.span / unit) * (range.span / unit) : 0.0;
    // The onset moves from the initial to the tone's own course; a three-frame mean takes
    // the jitter off.
    const std::size_t count = contour.semitones.size();
    const std::size_t onset = count >= 5 ? static_cast<std::size_t>(kOnsetShare * count) : 0;
    std::vector<double> heights;
    for (std::size_t i = onset; i < count; ++i) {
        const std::size_t from = std::max(onset, i > 0 ? i - 1 : 0);
        const std::size_t to = std::min(count, i + 2);
        heights.push_back((meanOf(contour.semitones, from, to) - base) / unit);
    }
    const ContourCourse course =
        courseOf(roughness(heights) * unit > kFlutterRoughness ? parabolaThrough(heights) : heights,
                 (kWobbleSemitones + range.wobble) / unit, range.wobble / unit,
                 flutterSag(contour.semitones, onset) / unit);
    std::array<double, kToneCount> cost{};
    for (const ToneExpectation& tone : kTones) {
        Expectation descent = tone.descent;
        if (tone.tone == 3) {
            descent.value = std::min(-kThirdToneDip, descent.value - range.noiseBend / unit);
        }
        double start = tone.start;
        double end = tone.end;
        double heightShare = 1.0;
        if (tone.tone == 0 && toneBefore.value_or(0) > 0) {
            const auto& heights = kNeutralHeightAfter[static_cast<std::size_t>(*toneBefore - 1)];
            start = heights[0];
            end = heights[1];
        } else if (tone.tone == 0) {
            heightShare = kUnplacedNeutralHeightShare;
        }
        const double startOff = (course.start - start) / kHeightSpread;
        const double endOff = (course.end - end) / kHeightSpread;
        cost[static_cast<std::size_t>(tone.tone)] =
            descent.cost(course.descent) + tone.endMove.cost(course.endMove) +
            heightWeight * heightShare * (startOff * startOff + endOff * endOff) +
            lengthCost(tone.tone, contour.relativeLength);
    }
    return judgementOf(cost);
}

std::optional<ToneJudgement> classifyToneStep(const ToneStep& heard,
                                              const ToneStepTemplates& templates, int expected,
                                              double trust, bool byLength) {
    std::array<double, kToneCount> cost{};
    const double againstLouder = std::pow(std::clamp(trust, 0.0, 1.0), kLevelTrustPower);
    for (std::size_t tone = 0; tone < templates.size(); ++tone) {
        if (templates[tone].empty()) {
            return std::nullopt;
        }
        cost[tone] = INFINITY;
        for (const ToneStep& rendered : templates[tone]) {
            const double start = (heard.start - rendered.start) / kStepSpread;
            const double end = (heard.end - rendered.end) / kStepSpread;
            const double lengthOff =
                (1.0 - againstLouder) * (heard.length - rendered.length) +
                againstLouder * (heard.lengthAgainstLouder - rendered.lengthAgainstLouder);
            const double length = byLength ? lengthOff / kStepLengthSpread : 0.0;
            cost[tone] = std::min(cost[tone], start * start + end * end + length * length);
        }
        cost[tone] *= std::clamp(trust, 0.0, 1.0);
    }
    if (expected >= 0 && expected < kToneCount) {
        cost[static_cast<std::size_t>(expected)] -= kExpectedToneLean;
    }
    return judgementOf(cost);
}

}  // namespace soe
