#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "pitch_contour.h"

namespace {

// A recording's frames as the profile measures them: a level and a pitch for each.
struct Frames {
    soe::AudioProfile audio;

    // `count` frames at `dbfs`, their pitch going from `fromHz` to `toHz`.
    soe::FrameRange add(std::size_t count, double dbfs, double fromHz, double toHz) {
        const std::size_t first = audio.voiceDbfs.size();
        for (std::size_t i = 0; i < count; ++i) {
            const double share = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
            audio.frameDbfs.push_back(dbfs);
            audio.voiceDbfs.push_back(dbfs);
            audio.framePitchHz.push_back(fromHz + share * (toHz - fromHz));
            audio.framePeriodicity.push_back(0.95);
        }
        return {first, first + count};
    }
};

soe::HeardSyllable syllableOf(soe::FrameRange frames) {
    return {frames, frames};
}

// Babble beside a reader's syllable, another voice far under the reader's and pitched away
// from it, is as long as that voice happens to speak: the reader's syllable is not short against
// it.
TEST(PitchContour, ASyllableIsNotShortAgainstAFaintOneBesideIt) {
    struct Case {
        const char* what;
        double secondDbfs;
        double secondHz;
        bool quiet;
        bool faint;
        double firstLength;
    };
    const Case cases[] = {
        {"another voice after it", -38.0, 170.0, true, true, 1.0},
        {"a quiet syllable at its pitch after it", -38.0, 121.0, true, false, 1.0},
        {"a loud syllable after it", -18.0, 170.0, false, false, 10.0 / 30.0},
    };
    for (const Case& c : cases) {
        Frames frames;
        const soe::FrameRange first = frames.add(10, -15.0, 120.0, 120.0);
        const soe::FrameRange second = frames.add(30, c.secondDbfs, c.secondHz, c.secondHz);
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf(first), syllableOf(second)}, 2);
        ASSERT_EQ(pitch.syllables.size(), 2U) << c.what;
        EXPECT_FALSE(pitch.syllables[0].quiet || pitch.syllables[0].faint) << c.what;
        EXPECT_EQ(pitch.syllables[1].quiet, c.quiet) << c.what;
        EXPECT_EQ(pitch.syllables[1].faint, c.faint) << c.what;
        EXPECT_DOUBLE_EQ(pitch.syllables[0].relativeLength, c.firstLength) << c.what;
    }
}

// Where more syllables are heard than the text holds, the reader's are the loudest of them: a
// voice beside the reader a few decibels under theirs is quiet, and beside the one syllable of a
// text however far under it is, while a syllable as loud as the reader's, or one the text holds,
// is not.
TEST(PitchContour, HearsTheReadersSyllablesAsTheLoudestOfMoreThanTheTextHolds) {
    struct Case {
        const char* what;
        double secondDbfs;
        std::size_t textSyllables;
        bool quiet;
    };
    const Case cases[] = {
        {"a voice some decibels under the reader's", -20.0, 1, true},
        {"a voice far under the reader's", -45.0, 1, true},
        {"a voice about as loud as the reader", -16.0, 1, false},
        {"the reader's own second syllable", -20.0, 2, false},
    };
    for (const Case& c : cases) {
        Frames frames;
        const soe::FrameRange first = frames.add(20, -15.0, 120.0, 120.0);
        const soe::FrameRange second = frames.add(20, c.secondDbfs, 121.0, 121.0);
        const soe::UtterancePitch pitch = soe::utterancePitch(
            frames.audio, {syllableOf(first), syllableOf(second)}, c.textSyllables);
        ASSERT_EQ(pitch.syllables.size(), 2U) << c.what;
        EXPECT_FALSE(pitch.syllables[0].quiet) << c.what;
        EXPECT_EQ(pitch.syllables[1].quiet, c.quiet) << c.what;
    }
}

// The speaker's range is the reader's: another voice far under the reader and pitched
// six semitones above leaves it as the reader's syllables span it, and with only one of the
// reader's syllables there is no range at all.
TEST(PitchContour, TakesTheSpeakersRangeFromTheReadersSyllablesAlone) {
    struct Case {
        const char* what;
        std::size_t readerSyllables;
        bool known;
    };
    const Case cases[] = {
        {"two of the reader's syllables", 2, true},
        {"one of the reader's syllables", 1, false},
    };
    for (const Case& c : cases) {
        Frames frames;
        std::vector<soe::HeardSyllable> heard;
        for (std::size_t i = 0; i < c.readerSyllables; ++i) {
            heard.push_back(syllableOf(frames.add(20, -15.0, 120.0 + 10.0 * i, 120.0 + 10.0 * i)));
        }
        heard.push_back(syllableOf(frames.add(20, -40.0, 170.0, 170.0)));
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, heard, c.readerSyllables);
        ASSERT_EQ(pitch.syllables.size(), heard.size()) << c.what;
        EXPECT_TRUE(pitch.syllables.back().faint) << c.what;
        EXPECT_EQ(pitch.range.known(), c.known) << c.what;
        EXPECT_LT(pitch.range.span, 2.0) << c.what;
    }
}

// On a noisy line, or where the pauses carry voices, a voice heard in the nucleus before the
// reader's, or in a gap of it, jumps away from the reader's pitch: the contour is the reader's
// alone. A quick fall of the reader's own pitch is no jump, and on a clean line with silent
// pauses no other voice is heard; nor in a hall whose ring is measured as noise, where the
// reader's own pitch may drop at once.
TEST(PitchContour, KeepsTheReadersVoiceOfAContourAnotherVoiceJumpsInto) {
    struct Piece {
        std::size_t frames;
        double fromHz;
        double toHz;
    };
    struct Case {
        const char* what;
        double noiseTrust;
        double pauseVoicing;
        std::vector<Piece> pieces;
        double lowestHz;
        double highestHz;
        std::size_t frames;
        bool hallRings;
    };
    const Case cases[] = {
        {"another voice before the reader's",
         0.5,
         0.0,
         {{6, 150.0, 150.0}, {24, 120.0, 120.0}},
         119.0,
         121.0,
         22,
         false},
        {"another voice in a gap",
         0.5,
         0.0,
         {{12, 120.0, 120.0}, {5, 95.0, 95.0}, {13, 120.0, 120.0}},
         119.0,
         121.0,
         11,
         false},
        {"a quick fall", 0.5, 0.0, {{30, 180.0, 110.0}}, 109.0, 181.0, 30, false},
        {"voices in the pauses of a clean line",
         1.0,
         0.5,
         {{6, 150.0, 150.0}, {24, 120.0, 120.0}},
         119.0,
         121.0,
         22,
         false},
        {"a clean line",
         1.0,
         0.0,
         {{6, 150.0, 150.0}, {24, 120.0, 120.0}},
         119.0,
         151.0,
         30,
         false},
        {"the reader's own drop in a hall",
         0.5,
         0.0,
         {{15, 120.0, 120.0}, {15, 100.0, 100.0}},
         99.0,
         121.0,
         30,
         true},
        {"voices in the pauses of a hall",
         0.5,
         0.5,
         {{6, 150.0, 150.0}, {24, 120.0, 120.0}},
         119.0,
         121.0,
         22,
         true},
    };
    for (const Case& c : cases) {
        Frames frames;
        frames.audio.channel.noiseTrust = c.noiseTrust;
        frames.audio.channel.pauseVoicing = c.pauseVoicing;
        soe::FrameRange syllable{frames.audio.voiceDbfs.size(), 0};
        for (const Piece& piece : c.pieces) {
            syllable.last = frames.add(piece.frames, -15.0, piece.fromHz, piece.toHz).last;
        }
        if (c.hallRings) {
            frames.audio.voicePitchUnderRingHz = frames.audio.framePitchHz;
        }
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf(syllable)}, 1);
        const std::vector<double>& contour = pitch.syllables.at(0).semitones;
        EXPECT_GE(contour.size(), c.frames) << c.what;
        for (const double semitones : contour) {
            EXPECT_GE(semitones, 12.0 * std::log2(c.lowestHz / 100.0)) << c.what;
            EXPECT_LE(semitones, 12.0 * std::log2(c.highestHz / 100.0)) << c.what;
        }
    }
}

// A voice that stops in a creak leaves the detector a frame or two far off its pitch: the
// contour ends where the voice was last heard, also where two such frames lie far apart, which
// the median would make one pitch. A quick fall moves less from frame to frame and stays whole.
TEST(PitchContour, EndsTheContourBeforeACreakAtItsEnd) {
    struct Case {
        const char* what;
        double toHz;
        std::size_t creakFrames;
        double creakFromHz;
        double creakToHz;
        double lowestHz;
        std::size_t frames;
    };
    const Case cases[] = {
        {"a low tone ending in a creak", 105.0, 2, 90.0, 90.0, 104.0, 21},
        {"a low tone ending in two frames far apart above it", 105.0, 2, 150.0, 130.0, 104.0, 20},
        {"a quick fall to the end", 80.0, 0, 0.0, 0.0, 79.0, 22},
    };
    for (const Case& c : cases) {
        Frames frames;
        soe::FrameRange syllable = frames.add(22 - c.creakFrames, -15.0, 120.0, c.toHz);
        if (c.creakFrames > 0) {
            syllable.last = frames.add(c.creakFrames, -15.0, c.creakFromHz, c.creakToHz).last;
        }
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf(syllable)}, 1);
        const std::vector<double>& contour = pitch.syllables.at(0).semitones;
        EXPECT_EQ(contour.size(), c.frames) << c.what;
        EXPECT_GE(*std::min_element(contour.begin(), contour.end()),
                  12.0 * std::log2(c.lowestHz / 100.0))
            << c.what;
    }
}

// A voice that flutters, its pitch bending by a semitone from frame to frame, wanders by itself;
// a tone's glide does not, nor does a frame the detector heard an octave low.
TEST(PitchContour, MeasuresHowFarAFlutteringVoiceWanders) {
    struct Case {
        const char* what;
        double (*hzAt)(std::size_t frame);
        bool wanders;
    };
    const Case cases[] = {
        {"a glide", [](std::size_t frame) { return 120.0 + 2.0 * static_cast<double>(frame); },
         false},
        {"a level voice with octave slips",
         [](std::size_t frame) { return frame % 7 == 3 ? 60.0 : 120.0; }, false},
        {"a fluttering voice", [](std::size_t frame) { return frame % 2 == 0 ? 120.0 : 128.0; },
         true},
    };
    for (const Case& c : cases) {
        Frames frames;
        const soe::FrameRange syllable = frames.add(30, -15.0, 120.0, 120.0);
        for (std::size_t i = syllable.first; i < syllable.last; ++i) {
            frames.audio.framePitchHz[i] = c.hzAt(i);
        }
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf(syllable)}, 1);
        EXPECT_EQ(pitch.range.wobble > 0.0, c.wanders) << c.what;
    }
}

// In a ringing room the end of a nucleus, long died away under its loudest, is the echo of the
// pitch it started with: the contour leaves it out, and ends where the voice rose to. A hall's
// ring lasts so long that it is measured as noise: on a noisy line it is left out too.
TEST(PitchContour, LeavesARingingRoomsEchoOutOfTheContour) {
    struct Case {
        const char* what;
        double roomTrust;
        double noiseTrust;
        std::size_t values;
    };
    const Case cases[] = {
        {"a ringing room", 0.5, 1.0, 20},
        {"a hall measured as noise", 1.0, 0.5, 20},
        {"a dry, quiet room", 1.0, 1.0, 30},
    };
    for (const Case& c : cases) {
        Frames frames;
        frames.audio.channel.roomTrust = c.roomTrust;
        frames.audio.channel.noiseTrust = c.noiseTrust;
        const soe::FrameRange voice = frames.add(20, -15.0, 150.0, 200.0);
        const soe::FrameRange echo = frames.add(10, -32.0, 150.0, 150.0);
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf({voice.first, echo.last})}, 1);
        ASSERT_EQ(pitch.syllables.size(), 1U) << c.what;
        EXPECT_EQ(pitch.syllables[0].semitones.size(), c.values) << c.what;
    }
}

// In a hall the echo of the pitch a syllable held longest stays nearly as loud as the voice
// after it ends: no level parts them, but the pitch turns back to the echo from one frame to
// the next, farther than a tone moves, and the contour ends before the turn. A tone that moves
// on, however fast, keeps all of its contour.
TEST(PitchContour, EndsTheContourWhereThePitchJumpsBackToItsEcho) {
    struct Case {
        const char* what;
        double fromHz;
        double toHz;
        double afterHz;  // the pitch heard after the voice's own
        std::size_t values;
    };
    const Case cases[] = {
        {"a rise whose echo turns back to its start", 150.0, 200.0, 150.0, 20},
        {"a rise that goes on", 150.0, 200.0, 205.0, 30},
        {"a fall that goes on at a leap", 200.0, 150.0, 140.0, 30},
        {"a dip the voice leaps on up from, away from its echo", 150.0, 140.0, 160.0, 30},
    };
    for (const Case& c : cases) {
        Frames frames;
        frames.audio.channel.roomTrust = 0.5;
        const soe::FrameRange voice = frames.add(20, -15.0, c.fromHz, c.toHz);
        const soe::FrameRange echo = frames.add(10, -18.0, c.afterHz, c.afterHz);
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf({voice.first, echo.last})}, 1);
        ASSERT_EQ(pitch.syllables.size(), 1U) << c.what;
        EXPECT_EQ(pitch.syllables[0].semitones.size(), c.values) << c.what;
    }
}

// A rise may level off before the voice stops: the pitch then jumps back to its echo from a
// level, not from the rise, and the contour still ends before the jump. Where the pitch leaps
// from that level to anything but the echo's, the voice's own fall keeps all of its contour.
TEST(PitchContour, EndsTheContourWhereThePitchJumpsFromALevelBackToItsEcho) {
    struct Case {
        const char* what;
        double afterHz;  // the pitch heard after the voice's own
        std::size_t values;
    };
    const Case cases[] = {
        {"a leveled rise whose echo is back at its start", 150.0, 20},
        {"a leveled rise that falls on at a leap", 165.0, 30},
    };
    for (const Case& c : cases) {
        Frames frames;
        frames.audio.channel.roomTrust = 0.5;
        const soe::FrameRange start = frames.add(10, -15.0, 150.0, 150.0);
        frames.add(6, -15.0, 150.0, 180.0);
        frames.add(4, -15.0, 180.0, 180.0);
        const soe::FrameRange echo = frames.add(10, -18.0, c.afterHz, c.afterHz);
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf({start.first, echo.last})}, 1);
        ASSERT_EQ(pitch.syllables.size(), 1U) << c.what;
        EXPECT_EQ(pitch.syllables[0].semitones.size(), c.values) << c.what;
    }
}

// Where the voice stops under a hall's ring, ring and voice meet in a hardly periodic frame, and
// the pitch then heads back gently, with no jump, to the one the ring holds: the contour ends
// at that frame. A voice that moves on away from the held pitch under the ring, or one that is
// hardly periodic itself, keeps all of its contour.
TEST(PitchContour, EndsTheContourWhereTheRingMeetsTheVoice) {
    struct Case {
        const char* what;
        double afterHz;      // where the pitch heads after the meeting frame
        double periodicity;  // of the voice itself
        std::size_t values;
    };
    const Case cases[] = {
        {"a rise whose ring heads back to the held pitch", 160.0, 0.95, 20},
        {"a voice that rises on under the ring", 215.0, 0.95, 30},
        {"a hardly periodic voice", 160.0, 0.5, 30},
    };
    for (const Case& c : cases) {
        Frames frames;
        frames.audio.channel.roomTrust = 0.5;
        const soe::FrameRange voice = frames.add(20, -15.0, 150.0, 200.0);
        frames.add(1, -22.0, 198.0, 198.0);
        const soe::FrameRange after = frames.add(9, -22.0, 195.0, c.afterHz);
        for (std::size_t i = voice.first; i < after.last; ++i) {
            frames.audio.framePeriodicity[i] = c.periodicity;
        }
        frames.audio.framePeriodicity[voice.last] = 0.45;
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf({voice.first, after.last})}, 1);
        ASSERT_EQ(pitch.syllables.size(), 1U) << c.what;
        EXPECT_EQ(pitch.syllables[0].semitones.size(), c.values) << c.what;
    }
}

// After a hall's ring has taken over, its frames are quiet, less periodic than the voice and at
// the pitch it held at its loudest: they stay out of the contour, as long as they outlast the
// voice. A quiet voice that is clearly periodic, or pitched away from the held pitch, stays in,
// and so do ring frames the voice comes out of again and a quiet end too short for a ring.
TEST(PitchContour, LeavesTheRingsLastFramesOutOfTheContour) {
    struct Case {
        const char* what;
        double quietHz;
        double quietPeriodicity;  // of the ten quiet frames but the last ones
        double lastPeriodicity;
        std::size_t lastFrames;
        std::size_t values;
    };
    const Case cases[] = {
        {"the ring at the held pitch", 150.0, 0.8, 0.8, 5, 20},
        {"a quiet voice, clearly periodic", 150.0, 0.95, 0.95, 5, 30},
        {"a quiet voice away from the held pitch", 165.0, 0.8, 0.8, 5, 30},
        {"the voice coming out of the ring", 150.0, 0.8, 0.95, 5, 30},
        {"a quiet end too short for a ring", 150.0, 0.95, 0.8, 3, 30},
    };
    for (const Case& c : cases) {
        Frames frames;
        frames.audio.channel.roomTrust = 0.5;
        const soe::FrameRange voice = frames.add(20, -15.0, 150.0, 150.0);
        const soe::FrameRange quiet = frames.add(10, -22.0, c.quietHz, c.quietHz);
        for (std::size_t i = quiet.first; i < quiet.last; ++i) {
            frames.audio.framePeriodicity[i] =
                i + c.lastFrames < quiet.last ? c.quietPeriodicity : c.lastPeriodicity;
        }
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf({voice.first, quiet.last})}, 1);
        ASSERT_EQ(pitch.syllables.size(), 1U) << c.what;
        EXPECT_EQ(pitch.syllables[0].semitones.size(), c.values) << c.what;
    }
}

// In a hall the voice's pitch is heard under the ring; where a rise stops, the ring carries the
// pitch back, frame by frame, toward the one held before the rise: the contour ends at the top.
// A fourth tone that falls on under the held pitch, a small bump of a level voice and a rise
// heard where the room does not ring keep all of their contours.
TEST(PitchContour, EndsARiseWhereTheHallsRingCarriesItBack) {
    struct Case {
        const char* what;
        double topHz;
        double endHz;
        bool hallRings;
        bool endsAtTop;
    };
    const Case cases[] = {
        {"a rise the ring carries back", 170.0, 152.0, true, true},
        {"a fourth tone falling under the held pitch", 170.0, 120.0, true, false},
        {"a level voice's small bump", 156.0, 151.0, true, false},
        {"a rise carried back where the room does not ring", 170.0, 152.0, false, false},
    };
    for (const Case& c : cases) {
        Frames frames;
        const soe::FrameRange level = frames.add(10, -15.0, 150.0, 150.0);
        frames.add(10, -18.0, 151.0, c.topHz);
        const soe::FrameRange back = frames.add(8, -24.0, c.topHz - 2.0, c.endHz);
        if (c.hallRings) {
            frames.audio.voicePitchUnderRingHz = frames.audio.framePitchHz;
        }
        const soe::UtterancePitch pitch =
            soe::utterancePitch(frames.audio, {syllableOf({level.first, back.last})}, 1);
        ASSERT_EQ(pitch.syllables.size(), 1U) << c.what;
        const std::vector<double>& contour = pitch.syllables[0].semitones;
        if (c.endsAtTop) {
            EXPECT_LE(contour.size(), back.first) << c.what;
            EXPECT_DOUBLE_EQ(contour.back(), *std::max_element(contour.begin(), contour.end()))
                << c.what;
        } else {
            EXPECT_EQ(contour.size(), back.last) << c.what;
        }
    }
}

// In a hall the ring of a syllable goes on into the onset of the next, at the pitch the first
// ended on or held longest, until the second's voice leaps away from it: the second's contour
// starts at the leap. A leap from another pitch, or where the room does not ring, is the voice's
// own.
TEST(PitchContour, StartsAContourWhereItsVoiceLeapsFromTheRingBeforeIt) {
    struct Case {
        const char* what;
        double onsetHz;
        bool hallRings;
        bool startsAtLeap;
    };
    const Case cases[] = {
        {"the ring of the syllable before", 120.0, true, true},
        {"the ring of the pitch the syllable before held longest", 125.0, true, true},
        {"an onset away from the pitch the syllable before ended on", 134.0, true, false},
        {"the ring of the syllable before where the room does not ring", 120.0, false, false},
    };
    for (const Case& c : cases) {
        Frames frames;
        const soe::FrameRange first = frames.add(15, -15.0, 130.0, 120.0);
        const soe::FrameRange onset = frames.add(4, -26.0, c.onsetHz, c.onsetHz);
        const soe::FrameRange voice = frames.add(10, -18.0, 150.0, 152.0);
        if (c.hallRings) {
            frames.audio.voicePitchUnderRingHz = frames.audio.framePitchHz;
        }
        const soe::UtterancePitch pitch = soe::utterancePitch(
            frames.audio, {syllableOf(first), syllableOf({onset.first, voice.last})}, 2);
        ASSERT_EQ(pitch.syllables.size(), 2U) << c.what;
        EXPECT_EQ(pitch.syllables[0].semitones.size(), first.size()) << c.what;
        EXPECT_EQ(pitch.syllables[1].semitones.size(),
                  c.startsAtLeap ? voice.size() : onset.size() + voice.size())
            << c.what;
    }
}

// Where the voice of a syllable fades in a hall, the ring of the one before takes over at that
// one's pitch: the contour ends where it leaps there in its second half and holds to the end. A
// leap to another pitch, or where the room does not ring, is the voice's own.
TEST(PitchContour, EndsAContourWhereTheRingBeforeItTakesOver) {
    struct Case {
        const char* what;
        double endHz;
        bool hallRings;
        bool endsAtLeap;
    };
    const Case cases[] = {
        {"the ring of the syllable before", 120.0, true, true},
        {"a leap to another pitch than the syllable before's", 132.0, true, false},
        {"the ring of the syllable before where the room does not ring", 120.0, false, false},
    };
    for (const Case& c : cases) {
        Frames frames;
        const soe::FrameRange first = frames.add(15, -15.0, 120.0, 120.0);
        const soe::FrameRange voice = frames.add(10, -18.0, 100.0, 101.0);
        const soe::FrameRange end = frames.add(5, -27.0, c.endHz, c.endHz);
        if (c.hallRings) {
            frames.audio.voicePitchUnderRingHz = frames.audio.framePitchHz;
        }
        const soe::UtterancePitch pitch = soe::utterancePitch(
            frames.audio, {syllableOf(first), syllableOf({voice.first, end.last})}, 2);
        ASSERT_EQ(pitch.syllables.size(), 2U) << c.what;
        EXPECT_EQ(pitch.syllables[1].semitones.size(),
                  c.endsAtLeap ? voice.size() : voice.size() + end.size())
            << c.what;
    }
}

}  // namespace
