#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include "tone_classifier.h"

namespace {

// A contour of `frames` pitch values, in semitones, following `course` over the time 0 to 1.
soe::SyllableContour contourOf(int frames, const std::function<double(double)>& course,
                               double relativeLength = 1.0) {
    soe::SyllableContour contour;
    for (int i = 0; i < frames; ++i) {
        contour.semitones.push_back(course((i + 0.5) / frames));
    }
    contour.relativeLength = relativeLength;
    return contour;
}

// `course` with the flutter of an old voice: dips and rises of 0.6 semitones and more, faster
// than any tone moves.
std::function<double(double)> fluttered(std::function<double(double)> course) {
    return [course = std::move(course)](double t) {
        return course(t) + 0.4 * std::sin(5.0 * M_PI * t) + 0.2 * std::sin(9.0 * M_PI * t + 1.0);
    };
}

TEST(ToneClassifier, HearsEachToneInItsContour) {
    const soe::SpeakerRange unknown;                            // a syllable read alone
    const soe::SpeakerRange speaker{.low = -4.0, .span = 8.0};  // semitones of a longer reading
    // Noise on the line bends a level pitch down and back by a fraction of a semitone, as a third
    // tone read alone dips: through it only a deeper dip is a third tone's.
    const soe::SpeakerRange noisyLine{.noiseBend = 0.4};
    const auto sagging = [](double t) {
        return t < 0.6 ? 2.0 - 0.9 * std::sin(M_PI * t / 1.2) : 1.1 + 1.1 * (t - 0.6);
    };
    const auto dipping = [](double t) { return t < 0.5 ? -4.0 * t : -2.0 + 5.0 * (t - 0.5); };
    struct Case {
        const char* what;
        soe::SyllableContour contour;
        soe::SpeakerRange range;
        int tone;
    };
    const Case cases[] = {
        {"level", contourOf(25, [](double) { return 2.0; }), unknown, 1},
        {"level, rising into it from the initial",
         contourOf(25, [](double t) { return t < 0.3 ? 1.0 + 3.0 * t : 2.0; }), unknown, 1},
        {"rising over its second half",
         contourOf(25, [](double t) { return t < 0.4 ? -1.0 : -1.0 + 4.0 * (t - 0.4); }), unknown,
         2},
        {"dipping", contourOf(30, dipping), unknown, 3},
        {"dipping, on a noisy line", contourOf(30, dipping), noisyLine, 3},
        {"sagging a little", contourOf(20, sagging), unknown, 3},
        {"sagging a little, on a noisy line", contourOf(20, sagging), noisyLine, 1},
        {"level, gliding up a little from its vowel to the next",
         contourOf(22, [](double t) { return -0.9 + 1.2 * t; }), unknown, 1},
        {"falling", contourOf(22, [](double t) { return 2.0 - 5.0 * t; }), unknown, 4},
        {"level high in the range", contourOf(25, [](double) { return 3.5; }), speaker, 1},
        {"level with a small wobble",
         contourOf(25, [](double t) { return 2.0 + 0.2 * std::sin(6.0 * M_PI * t); }), unknown, 1},
        {"level, with a voice's flutter", contourOf(25, fluttered([](double) { return 2.0; })),
         unknown, 1},
        {"rising over its second half, with a voice's flutter",
         contourOf(25, fluttered([](double t) { return t < 0.4 ? -1.0 : -1.0 + 4.0 * (t - 0.4); })),
         unknown, 2},
        {"rising from a glide, then dipping a little late",
         contourOf(23,
                   [](double t) {
                       return t < 0.5
                                  ? -3.7 + 1.2 * t
                                  : -3.1 - 0.8 * std::sin(2.0 * M_PI * (t - 0.5)) + 0.6 * (t - 0.5);
                   }),
         unknown, 3},
        {"level high in the range with a small wobble",
         contourOf(25, [](double t) { return 3.5 + 0.2 * std::sin(6.0 * M_PI * t); }), speaker, 1},
        {"low and falling a little in the range, as before another syllable",
         contourOf(20, [](double t) { return -2.0 - 2.0 * std::min(t, 0.6); }), speaker, 3},
        {"falling from the top of the range", contourOf(20, [](double t) { return 4.0 - 7.0 * t; }),
         speaker, 4},
        {"flat and short in the middle of the range",
         contourOf(
             8, [](double) { return -0.5; }, 0.4),
         speaker, 0},
    };
    for (const Case& c : cases) {
        const soe::ToneJudgement judgement = soe::classifyTone(c.contour, c.range, std::nullopt);
        EXPECT_EQ(judgement.heard, c.tone) << c.what;
        EXPECT_NEAR(std::accumulate(judgement.likelihood.begin(), judgement.likelihood.end(), 0.0),
                    1.0, 1e-9)
            << c.what;
        for (int tone = 0; tone < soe::kToneCount; ++tone) {
            EXPECT_LE(judgement.likelihood[static_cast<std::size_t>(tone)],
                      judgement.likelihood[static_cast<std::size_t>(judgement.heard)])
                << c.what;
        }
    }
}

// An old voice's pitch wanders by itself, slower than its flutter: a level syllable's pitch may
// drift up by most of a semitone toward its end, a rising one dip as much before it rises. From
// such a voice that drift is no rise and that dip no third tone; the tones' own moves, several
// semitones, still are.
TEST(ToneClassifier, HearsNoToneInAWaveringVoicesOwnDrift) {
    const soe::SpeakerRange wavering{.wobble = 0.8};
    const soe::SyllableContour driftingUp =
        contourOf(10, [](double t) { return t < 0.8 ? 0.1 : 0.8; });
    const soe::SyllableContour dippingThenRising =
        contourOf(20, [](double t) { return t < 0.4 ? -1.0 - 3.0 * t : -2.2 + 6.0 * (t - 0.4); });
    struct Case {
        const char* what;
        soe::SyllableContour contour;
        int tone;
    };
    const Case cases[] = {
        {"level, drifting up at its end", driftingUp, 1},
        {"dipping a little, then rising over its second half", dippingThenRising, 2},
        {"dipping deep, then rising",
         contourOf(30, [](double t) { return t < 0.5 ? -4.0 * t : -2.0 + 5.0 * (t - 0.5); }), 3},
        {"rising over its second half",
         contourOf(20, [](double t) { return t < 0.4 ? -1.0 : -1.0 + 6.0 * (t - 0.4); }), 2},
        {"falling", contourOf(20, [](double t) { return 2.0 - 6.0 * t; }), 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soe::classifyTone(c.contour, wavering, std::nullopt).heard, c.tone) << c.what;
    }
    // From a steady voice the same drift is a rise, the same dip a third tone's.
    EXPECT_EQ(soe::classifyTone(driftingUp, {}, std::nullopt).heard, 2);
    EXPECT_EQ(soe::classifyTone(dippingThenRising, {}, std::nullopt).heard, 3);
}

// An old voice's flutter sags its pitch by two semitones and more and springs it back within a
// frame or two, over and over: a rising or level syllable seems to dip as a third tone does.
// Such a sag is no third tone's dip; a fall that lasts to the syllable's end still is a fourth
// tone's.
std::function<double(double)> withSaggingFlutter(std::function<double(double)> course, int frames) {
    return [course = std::move(course), frames](double t) {
        const double frame = t * frames;
        return course(t) - 2.6 * (std::fmod(frame + 3.0, 12.0) / 12.0);
    };
}

TEST(ToneClassifier, HearsNoDipInAnOldVoicesSaggingFlutter) {
    const auto rising = [](double t) { return t < 0.4 ? -1.0 : -1.0 + 4.0 * (t - 0.4); };
    const auto falling = [](double t) { return 2.0 - 5.0 * t; };
    // Second tones of an old woman's voice as the engine tracked them, in semitones.
    const std::vector<std::vector<double>> tracked = {
        {9.9, 9.9, 9.4, 8.7, 8.7, 8.6, 8.5, 8.3, 8.3, 8.3, 9.2, 9.2, 9.2, 9.2, 9.0},
        {9.7, 9.7, 9.4, 8.8, 8.6, 8.5, 8.4, 8.2, 7.2,  7.2,  7.2, 9.0,
         9.0, 9.0, 8.7, 8.7, 8.7, 9.6, 9.9, 9.9, 10.0, 10.2, 10.2},
    };
    struct Case {
        const char* what;
        soe::SyllableContour contour;
        int tone;
        int rival;  // the tone the flutter made it sound like
    };
    std::vector<Case> cases = {
        {"rising over its second half", contourOf(25, withSaggingFlutter(rising, 25)), 2, 3},
        {"falling", contourOf(22, withSaggingFlutter(falling, 22)), 4, 1},
    };
    for (const std::vector<double>& semitones : tracked) {
        soe::SyllableContour contour;
        contour.semitones = semitones;
        cases.push_back({"a second tone as tracked", contour, 2, 3});
    }
    for (const Case& c : cases) {
        const soe::ToneJudgement judgement = soe::classifyTone(c.contour, {}, std::nullopt);
        EXPECT_GT(judgement.likelihood[static_cast<std::size_t>(c.tone)],
                  judgement.likelihood[static_cast<std::size_t>(c.rival)])
            << c.what;
    }
    // The same dip without the flutter's spring is a third tone's.
    EXPECT_EQ(soe::classifyTone(
                  contourOf(25, [&](double t) { return rising(t) - 2.6 * std::sin(M_PI * t); }), {},
                  std::nullopt)
                  .heard,
              3);
}

// An old voice's flutter dips a level syllable's pitch in the middle and springs it back to its
// level and a little above, and a steady voice's level dips where its voicing weakens: the climb
// out of the dip is no rise. A second tone still ends above where it started.
TEST(ToneClassifier, HearsNoRiseInASpringBackFromADip) {
    struct Case {
        const char* what;
        std::vector<double> semitones;  // as the engine tracked them
        double wobble;                  // as the engine measured the voice's
        int tone;
        int rival;
    };
    const Case cases[] = {
        {"an old man's first tone",
         {3.6, 3.6, 3.3, 2.9, 2.5, 2.4, 2.2, 2.4, 2.4, 2.0, 1.3, 3.3, 3.3, 3.4, 3.4, 3.6, 3.6, 3.9,
          3.9},
         0.56,
         1,
         2},
        {"an old man's first tone, dipping deeper",
         {5.1, 5.1, 3.0, 3.0, 2.9, 1.1, 1.1, 1.1, 1.4, 1.7, 2.4, 2.4, 2.4, 3.4, 3.7, 3.7},
         0.8,
         1,
         2},
        {"an old man's first tone, dipping twice",
         {2.2, 2.2, 0.8, 0.1, 0.1, 0.0, -2.2, -2.2, -2.2, 0.4, 0.4, 0.4, 0.4, -0.6},
         0.8,
         1,
         2},
        {"an old man's second tone",
         {1.9, 1.9, 1.2, 1.2, 1.2, -0.7, -0.7, -0.7, 0.4, 0.4, 1.5, 1.5, 1.5, 2.5, 2.7, 2.8, 2.8,
          2.9, 2.9},
         0.8,
         2,
         1},
        {"a steady voice's first tone, dipping where its voicing weakens",
         {1.2, 1.2, 1.2, 1.1, 1.0, 0.7, 0.5, 0.4, 0.4, 0.6, 0.9, 1.1, 1.2, 1.2, 1.1, 1.1},
         0.0,
         1,
         2},
        {"a steady voice's second tone, rising from a shallow dip",
         {0.0, 0.0, -0.3, -0.5, -0.5, -0.4, -0.2, 0.1, 0.4, 0.8, 1.2, 1.6, 2.0, 2.3, 2.5, 2.6},
         0.0,
         2,
         1},
        {"an old man's second tone, rising from a shallow dip",
         {3.1, 3.1, 1.3, 1.2, 1.1, 1.1, 1.1, 1.8, 1.8, 1.9, 1.9, 2.5, 2.6, 2.6, 2.7, 3.0, 3.5, 3.5},
         0.34,
         2,
         1},
    };
    for (const Case& c : cases) {
        soe::SyllableContour contour;
        contour.semitones = c.semitones;
        const soe::ToneJudgement judgement =
            soe::classifyTone(contour, {.wobble = c.wobble}, std::nullopt);
        EXPECT_GT(judgement.likelihood[static_cast<std::size_t>(c.tone)],
                  judgement.likelihood[static_cast<std::size_t>(c.rival)])
            << c.what;
    }
}

// An old woman's second tone sags by more than a semitone and climbs back by less, to under
// where it started: with her flutter and her voice's wander discounted, neither a dip nor a rise
// is left. Such a contour, and a plain level one, is nearer a weak rise than a third tone's dip;
// a dip deeper than a rise needs is still a third tone's.
TEST(ToneClassifier, HearsALevelContourNearerARiseThanADip) {
    soe::SyllableContour sagging;
    sagging.semitones = {9.9, 9.9, 9.4, 8.7, 8.7, 8.6, 8.5, 8.3, 8.3, 8.3, 9.2, 9.2, 9.2, 9.2, 9.0};
    struct Case {
        const char* what;
        soe::SyllableContour contour;
        soe::SpeakerRange range;
        int tone;
        int rival;
    };
    const Case cases[] = {
        {"an old woman's second tone as tracked", sagging, {.wobble = 0.12}, 2, 3},
        {"level", contourOf(16, [](double) { return 2.0; }), {}, 2, 3},
        {"dipping by more than a semitone, then rising a little",
         contourOf(20, [](double t) { return t < 0.6 ? 2.0 - 2.0 * t : 0.8 + 1.5 * (t - 0.6); }),
         {},
         3,
         2},
    };
    for (const Case& c : cases) {
        const soe::ToneJudgement judgement = soe::classifyTone(c.contour, c.range, std::nullopt);
        EXPECT_GT(judgement.likelihood[static_cast<std::size_t>(c.tone)],
                  judgement.likelihood[static_cast<std::size_t>(c.rival)])
            << c.what;
    }
}

// A neutral syllable sits where the tone before it leaves it: half-high after a third tone, low
// after a fourth. A short level syllable elsewhere is a full tone.
TEST(ToneClassifier, HearsTheNeutralToneAtTheHeightTheToneBeforeLeavesIt) {
    const soe::SpeakerRange speaker{.low = -4.0, .span = 8.0};
    const soe::SyllableContour high = contourOf(
        12, [](double) { return 2.4; }, 0.55);
    const soe::SyllableContour low = contourOf(
        12, [](double t) { return -3.0 - 0.5 * t; }, 0.55);
    struct Case {
        const char* what;
        const soe::SyllableContour& contour;
        std::optional<int> toneBefore;
        int tone;
    };
    const Case cases[] = {
        {"high after a third tone", high, 3, 0},
        {"high after a fourth tone", high, 4, 1},
        {"low after a fourth tone", low, 4, 0},
        {"low after a third tone", low, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(soe::classifyTone(c.contour, speaker, c.toneBefore).heard, c.tone) << c.what;
    }
}

TEST(ToneClassifier, AContourWithoutPitchLeavesEveryToneAsLikely) {
    const soe::ToneJudgement judgement = soe::classifyTone({}, {}, std::nullopt);
    for (const double likelihood : judgement.likelihood) {
        EXPECT_DOUBLE_EQ(likelihood, 1.0 / soe::kToneCount);
    }
}

// Renderings of a syllable after a third tone, as espeak-ng reads them: the neutral one level,
// shorter and a step lower than a first tone.
soe::ToneStepTemplates afterAThirdTone() {
    soe::ToneStepTemplates templates;
    templates[0] = {{2.5, 2.6, -0.4}, {2.2, 2.3, -0.6}};
    templates[1] = {{3.7, 4.0, 0.1}, {3.2, 3.5, 0.1}};
    templates[2] = {{1.8, 3.4, 0.5}, {1.4, 2.9, 0.7}};
    templates[3] = {{-2.0, -1.8, 0.5}, {-2.0, -1.8, 0.7}};
    templates[4] = {{3.2, 0.9, 0.4}, {2.8, 1.0, 0.4}};
    return templates;
}

TEST(ToneClassifier, HearsTheToneWhoseRenderingsStepMostAlike) {
    const soe::ToneStepTemplates templates = afterAThirdTone();
    struct Case {
        const char* what;
        soe::ToneStep heard;
        int expected;
        double trust;
        bool byLength;
        int tone;
    };
    const Case cases[] = {
        {"a neutral step, neutral expected", {2.6, 2.9, -0.3}, 0, 1.0, true, 0},
        {"a first tone's step, neutral expected", {3.7, 3.8, 0.2}, 0, 1.0, true, 1},
        {"a fall, neutral expected", {3.0, 0.8, 0.4}, 0, 1.0, true, 4},
        {"a low step, neutral expected", {-1.8, -1.6, 0.5}, 0, 1.0, true, 3},
        {"between neutral and a first tone, neutral expected", {3.0, 3.3, -0.2}, 0, 1.0, true, 0},
        {"between neutral and a first tone, a first tone expected",
         {3.0, 3.3, -0.2},
         1,
         1.0,
         true,
         1},
        {"nearer a first tone, on a clear channel", {3.2, 3.6, 0.0}, 0, 1.0, true, 1},
        {"nearer a first tone, through noise", {3.2, 3.6, 0.0}, 0, 0.2, true, 0},
        {"a neutral step as long as a full tone", {2.5, 2.6, 0.3}, 0, 1.0, true, 2},
        {"a neutral step as long as a full tone, lengths aside", {2.5, 2.6, 0.3}, 0, 1.0, false, 0},
        {"a fall, lengths aside", {3.0, 0.8, 0.4}, 0, 1.0, false, 4},
        // An old voice's quiet neutral syllable: its breathy initial keeps near its own loudest,
        // only its short vowel near the louder syllable's. Through noise only its own counts.
        {"long by its own loudest, short by the louder's, on a clear channel",
         {2.5, 2.6, 0.3, -0.5},
         -1,
         1.0,
         true,
         0},
        {"long by its own loudest, short by the louder's, through noise",
         {2.5, 2.6, 0.3, -0.5},
         -1,
         0.2,
         true,
         2},
    };
    for (const Case& c : cases) {
        const std::optional<soe::ToneJudgement> judgement =
            soe::classifyToneStep(c.heard, templates, c.expected, c.trust, c.byLength);
        ASSERT_TRUE(judgement) << c.what;
        EXPECT_EQ(judgement->heard, c.tone) << c.what;
        EXPECT_NEAR(
            std::accumulate(judgement->likelihood.begin(), judgement->likelihood.end(), 0.0), 1.0,
            1e-9)
            << c.what;
    }
}

TEST(ToneClassifier, HearsNoStepWhereATonesRenderingsAreMissing) {
    soe::ToneStepTemplates templates = afterAThirdTone();
    templates[2].clear();
    EXPECT_FALSE(soe::classifyToneStep({2.6, 2.9, -0.3}, templates, 0, 1.0, true));
}

// The step is measured from the end of the syllable before, past the onset of the syllable
// itself, and its length against the one before in log units.
TEST(PitchContour, MeasuresHowASyllableFollowsTheOneBefore) {
    soe::SyllableContour before = contourOf(20, [](double t) { return -2.0 - 2.0 * t; });
    before.frames = 20;
    soe::SyllableContour after = contourOf(20, [](double t) { return t < 0.1 ? 5.0 : 1.0; });
    after.frames = 10;
    const std::optional<soe::ToneStep> step = soe::toneStep(before, after);
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->start, 4.8, 1e-9);
    EXPECT_NEAR(step->end, 4.8, 1e-9);
    EXPECT_NEAR(step->length, std::log(0.5), 1e-9);
    EXPECT_FALSE(soe::toneStep({}, after));
    EXPECT_FALSE(soe::toneStep(before, contourOf(1, [](double) { return 0.0; })));
}

// A quiet syllable whose initial lies within reach of its own loudest, though not of the louder
// syllable before: against its own loudest it is as long as that one, against the louder one
// only its vowel counts.
TEST(PitchContour, MeasuresAQuietSyllablesLengthNearTheLouderOnesLoudest) {
    soe::SyllableContour before = contourOf(20, [](double t) { return -2.0 - 2.0 * t; });
    before.levelsDbfs.assign(20, -10.0);
    before.frames = 20;
    soe::SyllableContour after = contourOf(10, [](double) { return -5.0; });
    after.levelsDbfs.assign(10, -22.0);
    after.levelsDbfs.insert(after.levelsDbfs.end(), 10, -16.0);
    after.frames = 20;
    const std::optional<soe::ToneStep> step = soe::toneStep(before, after);
    ASSERT_TRUE(step);
    EXPECT_NEAR(step->length, 0.0, 1e-9);
    EXPECT_NEAR(step->lengthAgainstLouder, std::log(0.5), 1e-9);
}

}  // namespace
