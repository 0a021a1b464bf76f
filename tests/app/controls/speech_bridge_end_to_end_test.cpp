/*
 * Runs complete speech evaluations on generated audio and checks the scores and the recorded
 * files. The path goes from a WAV file through evaluate(), which records it and returns the
 * engine's text, to charactersOf(), which turns that text into the scored characters. The
 * recording may be stopped only after the input has been delivered to its end, or the engine would
 * hear just a part of it.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "entity/kt_chapter_entity.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "platform/audio_input_wav.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "run_tree_speech_fixture.h"
#include "support/counted_wav_input.h"
#include "support/spoken_pinyin_wav.h"
#include "utils/test/test_engine_utils.h"

namespace {

constexpr char kRefText[] = "你(ni3)好(hao3)";

// Both parameters are taken by value, so the coroutine keeps them alive while it waits. If the
// caller gives up first, a late reply is written to the shared optional and not to a dead local.
// The optional also tells a reply that has not come from one that is empty.
QCoro::Task<> storeText(QCoro::Task<EngineReply> task,
                        std::shared_ptr<std::optional<QString>> out) {
    const EngineReply reply = co_await std::move(task);
    *out = reply.text();
}

// The whole road of one evaluation: a WAV read as the microphone, the client, the host's
// speech channel, the wrapper and the engine stand-in from the run tree.
class SpeechBridgeEndToEnd : public RunTreeSpeechFixture {
protected:
    SpeechBridgeEndToEnd() : RunTreeSpeechFixture(true) {}

    QString spokenWav() { return spokenPinyinWav(temp.path(), QStringLiteral("ni3 hao3")); }

    // Has sox write 1.5 s of silence in 16 kHz, mono, 16 bit, which is 48000 bytes of samples. An
    // empty path tells the caller that the tool failed.
    QString silentWav() {
        const QString input = dir(QStringLiteral("silent.wav"));
        return runToolToTheEnd(
                   QStringLiteral("sox"),
                   {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("16000"),
                    QStringLiteral("-c"), QStringLiteral("1"), QStringLiteral("-b"),
                    QStringLiteral("16"), QStringLiteral("-e"), QStringLiteral("signed-integer"),
                    input, QStringLiteral("trim"), QStringLiteral("0"), QStringLiteral("1.5")})
                   ? input
                   : QString();
    }

    QString dir(const QString& name) const { return QDir(temp.path()).filePath(name); }

    // Records `wav` to its end through the client and returns the stop's text.
    QString evaluate(const QString& wav, const QString& mp3) {
        const runtime::AudioInputWav input = runtime::inspectAudioInputWav(wav);
        // Fatal assertions need a void function, so failures here are recorded and the run goes
        // on, ending in an empty result if no text arrives.
        EXPECT_TRUE(input.usable()) << input.fault.toStdString();
        // Declared before the client, whose recorder factory refers to it, so it is destroyed
        // after the client.
        const CountedWavInput spoken(input, MediaScheduler::system());
        NerioEnginePlatformChannel client(engine.messenger(), MediaScheduler::system(),
                                          appContext().tasks(),
                                          [&spoken] { return spoken.makeRecorder(); });
        TestEngineUtils engineUtils(client);
        engineUtils.startRecord(QString::fromUtf8(kRefText), mp3, 1);
        // Read in real time: far beyond the file's length on a loaded machine.
        const int spokenMs = static_cast<int>(input.dataSize / 32);
        EXPECT_TRUE(
            QTest::qWaitFor([&spoken] { return spoken.delivered(); }, spokenMs * 10 + 30000))
            << "the input was not read to its end";
        auto result = std::make_shared<std::optional<QString>>();
        appContext().tasks().start(storeText(engineUtils.stopRecord(), result));
        EXPECT_TRUE(QTest::qWaitFor([result] { return result->has_value(); }, 40000));
        return result->value_or(QString());
    }
};

// Parses with exceptions turned off, so text that is not JSON gives a discarded value, a recorded
// failure and an empty list. Missing sentences or characters also count as empty, which leaves it
// to the caller's size check to report them.
std::vector<Word> charactersOf(const QString& result) {
    const nlohmann::ordered_json json =
        nlohmann::ordered_json::parse(result.toStdString(), nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << result.toStdString();
    if (json.is_discarded()) {
        return {};
    }
    const KTChapterEntity chapter = KTChapterEntity::fromJson(json);
    std::vector<Word> characters;
    for (const SentenceInfo& sentence :
         chapter.sentenceInfo.value_or(std::vector<SentenceInfo>{})) {
        for (const Word& character : sentence.characters.value_or(std::vector<Word>{})) {
            characters.push_back(character);
        }
    }
    return characters;
}

TEST_F(SpeechBridgeEndToEnd, SpokenPinyinIsScoredCharacterByCharacterAndKeptAsPcmAndMp3) {
    const QString wav = spokenWav();
    ASSERT_FALSE(wav.isEmpty()) << "espeak-ng or sox failed";
    const QString mp3 = dir(QStringLiteral("answers/item.mp3"));
    const QString result = evaluate(wav, mp3);
    // Failures arrive as ordinary text, so they are ruled out before the result is parsed.
    ASSERT_FALSE(result.contains(QStringLiteral("Error:"))) << result.toStdString();
    const std::vector<Word> characters = charactersOf(result);
    ASSERT_EQ(characters.size(), 2u) << result.toStdString();
    EXPECT_EQ(characters[0].refText, QStringLiteral("你"));
    EXPECT_EQ(characters[1].refText, QStringLiteral("好"));

    const runtime::AudioInputWav input = runtime::inspectAudioInputWav(wav);
    QFile source(wav);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Skips the WAV header, because the PCM file holds bare samples and is compared byte for byte.
    source.seek(input.dataOffset);
    QFile pcm(dir(QStringLiteral("answers/item.pcm")));
    ASSERT_TRUE(pcm.open(QIODevice::ReadOnly));
    EXPECT_EQ(pcm.readAll(), source.read(input.dataSize));
    // MP3 does not keep the samples exactly, so only its presence and a size above zero are
    // checked.
    EXPECT_GT(QFileInfo(mp3).size(), 0);
}

TEST_F(SpeechBridgeEndToEnd, SilenceLeavesEveryCharacterDeleted) {
    const QString wav = silentWav();
    ASSERT_FALSE(wav.isEmpty()) << "sox failed";
    const QString result = evaluate(wav, dir(QStringLiteral("silent.mp3")));
    ASSERT_FALSE(result.contains(QStringLiteral("Error:"))) << result.toStdString();
    const std::vector<Word> characters = charactersOf(result);
    // Silence still yields one entry for each character of the reference text, marked as deleted,
    // and neither an error nor an empty list.
    ASSERT_EQ(characters.size(), 2u) << result.toStdString();
    for (const Word& character : characters) {
        EXPECT_EQ(character.type, QStringLiteral("delete"));
    }
}

}  // namespace
