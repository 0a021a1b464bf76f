/*
 * Runs the compare player from the first tap to the scored characters, with a synthesised WAV
 * standing in for the microphone. The player works through callbacks filled in here, which lead to
 * a recorder and a speech channel sharing one scheduler. One tap starts recording, a wait lets the
 * word play out, a second tap stops it, and the finished callback delivers the characters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTest>

#include "../provider_container.h"
#include "../spoken_pinyin_wav.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_audio_record/record_utils.h"
#include "lib_audio_record/wav_file_recorder.h"
#include "new/model/kt_online_param_model.h"
#include "plugins/nerio/nerio_engine_platform_channel.h"
#include "run_tree_speech_fixture.h"
#include "utils/score_result/result_format_utils.h"
#include "widget/audio_player/compare/compare_audio_desktop_player1.h"

namespace {

// A word card's compare player recording a spoken WAV as its input, evaluated through the
// host's speech channel by the wrapper and the engine stand-in of the run tree.
class CompareDesktopEndToEnd : public RunTreeSpeechFixture {
protected:
    CompareDesktopEndToEnd() : RunTreeSpeechFixture(true) { installProviderContainer(); }
};

TEST_F(CompareDesktopEndToEnd, ASpokenWordReachesTheCardAsCharacters) {
    const QString wav = spokenPinyinWav(temp.path(), QStringLiteral("ni3 hao3"));
    ASSERT_FALSE(wav.isEmpty()) << "espeak-ng or sox failed";
    const runtime::AudioInputWav input = runtime::inspectAudioInputWav(wav);
    ASSERT_TRUE(input.usable()) << input.fault.toStdString();

    MediaScheduler& scheduler = MediaScheduler::system();
    // Captures the WAV description by value and makes a new recorder per call, so the channel and
    // the recorder each get their own over the same sound.
    auto wavInput = [input, &scheduler] {
        return std::make_unique<WavFileRecorder>(input, &scheduler);
    };
    NerioEnginePlatformChannel channel(engine.messenger(), scheduler, wavInput);
    RecordUtils recorder(scheduler, {}, wavInput);

    CompareAudioServices services;
    services.hasRecordPermission = [] { return true; };
    services.testChars = [](const QString& result) {
        return ResultFormatUtils::getTestCharListFromResult(result, KtOnlineParamModel{});
    };
    // Does nothing, so the characters reach the callback as the formatter built them.
    services.fixScores = [](const DyeWordPin&, std::vector<TestChar>&) {};
    services.scheduler = &scheduler;
    services.manager = &appContext().audioDesktopManager();
    services.hasInputDevice = [&channel] { return channel.hasWindowsAudioInputDevice(); };
    const QString recording = QDir(temp.path()).filePath(QStringLiteral("compare/u_1.wav"));
    services.newRecordingPath = [recording] { return recording; };
    services.startRecord = [&recorder](const QString& path) { recorder.startRecord(path); };
    services.stopRecord = [&recorder] { return recorder.stopRecord(); };
    services.startPath = [&channel](QString path, QString refText, int type) {
        return channel.startPath(std::move(path), std::move(refText), type);
    };
    // Collects the player's messages, which explain a timed-out wait below and must be empty at
    // the end.
    QStringList toasts;
    services.toast = [&toasts](const QString& message) { toasts << message; };

    std::vector<std::vector<TestChar>> finished;
    CompareAudioDesktopPlayer1::Fields fields;
    fields.key = QStringLiteral("w1");
    fields.dyeWordPin.word = QStringLiteral("你好");
    fields.dyeWordPin.pinyin = QStringLiteral("nǐ,hǎo");
    fields.onRecordFinished = [&finished](std::vector<TestChar> chars) {
        finished.push_back(std::move(chars));
    };
    // Declared last because the callbacks refer to the locals above, which must outlive the
    // player.
    CompareAudioDesktopPlayer1 player(fields, services);

    player.tapRecord();
    // Recording does not count as started when the tap returns, so the test waits for it before
    // timing the word.
    ASSERT_TRUE(QTest::qWaitFor([&player] { return player.isRecording(); }, 5000))
        << toasts.join('|').toStdString();
    // Dividing by 32 turns bytes into milliseconds, as for 16 kHz 16-bit mono: 48000 bytes last
    // 1500 ms, and with the margin the wait is 2000 ms. A shorter wait could cut off the end of
    // the word.
    QTest::qWait(static_cast<int>(input.dataSize / 32) + 500);
    player.tapRecord();
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return !finished.empty(); }, 40000))
        << toasts.join('|').toStdString();

    // An assertion rather than an expectation, since the lines below index both characters.
    ASSERT_EQ(finished[0].size(), 2u);
    EXPECT_EQ(finished[0][0].cn, QStringLiteral("你"));
    EXPECT_EQ(finished[0][1].cn, QStringLiteral("好"));
    EXPECT_EQ(player.mineAudioUrl(), recording);
    // A plain WAV header takes 44 bytes, so a larger file holds sound as well.
    EXPECT_GT(QFileInfo(recording).size(), 44);
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join('|').toStdString();
}

}  // namespace
