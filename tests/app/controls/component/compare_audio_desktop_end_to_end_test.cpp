/*
 * Sends a synthesised spoken word through a desktop compare player, from recording to evaluated
 * characters. prepare() has to succeed first, as it provides the sound used as the recorder's
 * input; the waits then follow the real progress of recording and evaluation.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/component/compare_standin_speech.h"
#include "widget/audio_player/compare/compare_audio_desktop_player1.h"

namespace {

// A word card's compare player recording a spoken WAV as its input.
using CompareDesktopEndToEnd = CompareStandinSpeech;

TEST_F(CompareDesktopEndToEnd, ASpokenWordReachesTheCardAsCharacters) {
    ASSERT_TRUE(prepare(QStringLiteral("ni3 hao3"), QStringLiteral("compare/u_1.wav")))
        << "espeak-ng or sox failed";

    std::vector<std::vector<TestChar>> finished;
    CompareAudioDesktopPlayer1::Fields fields;
    fields.key = QStringLiteral("w1");
    fields.dyeWordPin.word = QStringLiteral("你好");
    fields.dyeWordPin.pinyin = QStringLiteral("nǐ,hǎo");
    fields.onRecordFinished = [&finished](std::vector<TestChar> chars) {
        finished.push_back(std::move(chars));
    };
    CompareAudioDesktopPlayer1 player(fields, services);

    player.tapRecord();
    ASSERT_TRUE(QTest::qWaitFor([&player] { return player.isRecording(); }, 5000))
        << toasts.join('|').toStdString();
    // Stopping before the input has been read to its end would cut off the word and change what is
    // evaluated.
    ASSERT_TRUE(QTest::qWaitFor([this] { return recorderInput->delivered(); }, inputDeadlineMs()))
        << "the input was not read to its end";
    player.tapRecord();
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return !finished.empty(); }, 40000))
        << toasts.join('|').toStdString();

    // Two characters are expected for 你好, and the size is asserted before they are indexed.
    ASSERT_EQ(finished[0].size(), 2u);
    EXPECT_EQ(finished[0][0].cn, QStringLiteral("你"));
    EXPECT_EQ(finished[0][1].cn, QStringLiteral("好"));
    EXPECT_EQ(player.mineAudioUrl(), recording);
    // A plain WAV header takes 44 bytes, so a larger file holds sound as well.
    EXPECT_GT(QFileInfo(recording).size(), 44);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

}  // namespace
