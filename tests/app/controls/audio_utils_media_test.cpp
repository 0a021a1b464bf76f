/*
 * Tests the audio helpers on real files, on words' addresses and on the short cue sound. The
 * duration and join tests encode tones on the spot and pass each task to driveTask for its result.
 * The address tests turn words into URLs, and one of them fetches those from a local
 * StandinServer. The helpers take neither settings nor a player as arguments, so a test first puts
 * its settings into TestAppContext, or its player factory into appContext(), and only then calls
 * them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "entity/test_word.h"
#include "framework/service_settings.h"
#include "lib_audio_record/audio_utils.h"
#include "lib_audio_record/du_cue_player.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"
#include "support/oss_standin_suite.h"
#include "support/test_app_context.h"
#include "utils/ffmpeg_utils.h"
#include "utils/file_utils.h"
#include "wav_fixture.h"

namespace {

// An MP3 of `ms` of tone, made by the program's own conversion.
QString makeMp3(const QTemporaryDir& dir, const QString& name, int ms,
                FakeMediaScheduler& scheduler) {
    const QString pcm = dir.filePath(name + QStringLiteral(".pcm"));
    QFile file(pcm);
    if (!file.open(QIODevice::WriteOnly) || file.write(toneSamples(ms, 6000)) < 0) {
        return QString();
    }
    // The conversion opens the file by its path, so the samples must have left QFile's buffer by
    // then.
    file.close();
    const QString mp3 = dir.filePath(name + QStringLiteral(".mp3"));
    // The outcome is not looked at here. Callers notice a failed conversion by the file's size or
    // by failing to open it, and an empty path means the samples could not be written.
    driveTask(FfmpegUtils::convertPcmToMp3(pcm, mp3, scheduler), scheduler);
    return mp3;
}

struct DurationCase {
    const char* name;
    QString input;
    qint64 expectedMs;  // -1: about two seconds, as the encoder pads it
};

TEST(AudioDurationOfFiles, ReadsWhatFfprobeReadsAndNothingElse) {
    QTemporaryDir dir;
    FakeMediaScheduler scheduler;
    const QString mp3 = makeMp3(dir, QStringLiteral("two"), 2000, scheduler);
    ASSERT_TRUE(QFileInfo(mp3).size() > 0);
    QFile::copy(mp3, dir.filePath(QStringLiteral("-y.mp3")));
    const DurationCase cases[] = {
        {"mp3", mp3, -1},
        {"relativeNameStartingWithADash", QStringLiteral("-y.mp3"), 0},
        {"missingFile", dir.filePath(QStringLiteral("none.mp3")), 0},
        {"notAudio", dir.filePath(QStringLiteral("two.pcm.txt")), 0},
        {"concatProtocol", QStringLiteral("concat:") + mp3 + u'|' + mp3, 0},
        {"fileScheme", QStringLiteral("file://") + mp3, 0},
    };
    // The table holds only this file's path, so it is enough to create it before the loop runs.
    QFile text(dir.filePath(QStringLiteral("two.pcm.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not audio");
    text.close();
    for (const DurationCase& c : cases) {
        const std::optional<qint64> ms =
            driveTask(AudioUtils::getAudioDuration(c.input), scheduler);
        ASSERT_TRUE(ms.has_value()) << c.name;
        // The encoder adds some padding, so the length is checked to within 120 ms of the 2000 ms
        // of tone.
        if (c.expectedMs < 0) {
            EXPECT_NEAR(*ms, 2000, 120) << c.name;
        } else {
            EXPECT_EQ(*ms, c.expectedMs) << c.name;
        }
    }
}

TEST(AudioJoinOfDownloads, JoinsTheDownloadedClipsWithPausesBetween) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    QTemporaryDir dir;
    FakeMediaScheduler scheduler;
    QStringList urls;
    const int lengths[] = {1000, 2000};
    for (int i = 0; i < 2; ++i) {
        QFile clip(makeMp3(dir, QStringLiteral("clip%1").arg(i), lengths[i], scheduler));
        ASSERT_TRUE(clip.open(QIODevice::ReadOnly));
        const QString path = QStringLiteral("/clips/%1.mp3").arg(i);
        // Each clip is served from memory under its own path, so the join has to download both
        // before it can merge them.
        ASSERT_TRUE(server.script(
            StandinServer::Script(path).body(clip.readAll()).contentType("audio/mpeg")));
        urls << server.url(path).toString();
    }
    // The merged file is expected under localRootPath(), so the root is set up before the join.
    FileUtils::initFileLocalPath();
    const std::optional<QString> merged =
        driveTask(AudioUtils::getMergedAudioPath(urls), scheduler);
    ASSERT_TRUE(merged.has_value());
    EXPECT_EQ(*merged, FileUtils::localRootPath() + QStringLiteral("merged_audio/mergedAudio.mp3"));
    const std::optional<qint64> ms = driveTask(AudioUtils::getAudioDuration(*merged), scheduler);
    ASSERT_TRUE(ms.has_value());
    // The tolerance tells the arrangements apart: without the pause the total would be about 3000
    // ms, and with another pause at the end about 5000.
    EXPECT_NEAR(*ms, 1000 + 1000 + 2000, 250) << "clip, one-second pause, clip";
}

TEST(AudioDemonstrations, AreTheContentHostsPinyinFiles) {
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.contentBase = QStringLiteral("https://content.example/");
    TestAppContext::current().useSettings(settings);
    TestWord hello;
    hello.word = QStringLiteral("你好");
    hello.pinyin = QStringLiteral("nǐ,hǎo");
    TestWord green;
    green.word = QStringLiteral("绿");
    green.pinyin = QStringLiteral("lǜ");
    // Commas separate the syllables, and each tone mark becomes a digit after its syllable: nǐ,hǎo
    // turns into ni3hao3. The letter ü is written as v, so lǜ turns into lv4. The readings are
    // joined with nothing between them.
    EXPECT_EQ(AudioUtils::getUrlsByTestWords({hello, green}),
              (QStringList{"https://content.example/zeltest/v5/new/ni3hao3.mp3",
                           "https://content.example/zeltest/v5/new/lv4.mp3"}));
    EXPECT_TRUE(AudioUtils::getUrlsByTestWords({}).isEmpty());
}

// With the content base the program runs with (the stand-in's root), the address of every
// stand-in word reaches a file the content host serves.
TEST(AudioDemonstrations, TheStandinContentHostServesTheWordsAtTheirAddresses) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.contentBase = server.baseUrl().toString();
    TestAppContext::current().useSettings(settings);
    std::vector<TestWord> words;
    for (const auto& [characters, pinyin] :
         {std::pair{"你好", "nǐ,hǎo"}, std::pair{"中国", "zhōng,guó"}, std::pair{"绿", "lǜ"},
          std::pair{"学习", "xué,xí"}, std::pair{"朋友", "péng,yǒu"}}) {
        TestWord word;
        word.word = QString::fromUtf8(characters);
        word.pinyin = QString::fromUtf8(pinyin);
        words.push_back(word);
    }
    const QStringList urls = AudioUtils::getUrlsByTestWords(words);
    ASSERT_EQ(urls.size(), 5);
    // The path is appended directly, so the base URL has to end in a slash, as the fixed one in
    // the test above does.
    EXPECT_EQ(urls[0], server.baseUrl().toString() + "zeltest/v5/new/ni3hao3.mp3");
    for (const QString& url : urls) {
        SCOPED_TRACE(url.toStdString());
        const PublicObject audio = fetchPublicObject(url);
        EXPECT_EQ(audio.status, 200);
        EXPECT_EQ(audio.contentType, "audio/mpeg");
        // The size limit rejects an empty or token body that arrives with the right status and
        // type.
        EXPECT_GT(audio.body.size(), 1000);
    }
}

// Registers a factory that builds DuCuePlayer on the fake engines and scheduler.
// AudioUtils::playDu() takes no arguments, so this is how the fakes get under it. The factory
// captures the fixture and uses its members, so it must not run once the fixture is gone.
class DuCue : public ::testing::Test {
protected:
    DuCue() {
        appContext().state<DuCuePlayer>([this] {
            return std::make_unique<DuCuePlayer>(engines.factory(), scheduler,
                                                 appContext().tasks());
        });
    }
    FakeMediaEngines engines;
    FakeMediaScheduler scheduler;
};

TEST_F(DuCue, PlaysOneCueAtATimeAndAgainOnceItEnded) {
    // Both requests are made before the clock moves, so the second arrives while the first is
    // still pending. One engine and one load show that it was dropped, not queued.
    AudioUtils::playDu();
    AudioUtils::playDu();
    turnClock(scheduler, 150);
    ASSERT_EQ(engines.created.size(), 1u);
    FakeMediaEngine* player = engines.last();
    ASSERT_TRUE(player->source().has_value());
    EXPECT_EQ(*player->source(), (MediaSource{MediaSource::Kind::asset, DuCuePlayer::kAsset}));
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->loads.size(), 1u) << "a cue still playing is not doubled";
    // The fake keeps playing until it is told to complete, and this is what ends the busy state
    // and lets the next request load again.
    player->complete();
    EXPECT_FALSE(DuCuePlayer::current().isBusy());
    AudioUtils::playDu();
    turnClock(scheduler, 150);
    EXPECT_EQ(engines.created.size(), 1u) << "the one player is reused";
    EXPECT_EQ(player->loads.size(), 2u);
}

TEST_F(DuCue, AFailedCueFreesTheNextOne) {
    // Set before the cue is requested, because there is no engine yet whose loadMode could be
    // changed.
    engines.script = [](FakeMediaEngine& engine) {
        engine.loadMode = FakeMediaEngine::LoadMode::fail;
    };
    AudioUtils::playDu();
    turnClock(scheduler, 150);
    EXPECT_FALSE(DuCuePlayer::current().isBusy());
}

TEST(DuCueAsset, IsAShortSoundTheProjectMade) {
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("du.mp3"));
    // Paths under :/ exist only inside Qt's resource system, so the sound is copied out to a real
    // file for the duration to be read.
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/") + DuCuePlayer::kAsset, copy));
    FakeMediaScheduler scheduler;
    const std::optional<qint64> ms = driveTask(AudioUtils::getAudioDuration(copy), scheduler);
    ASSERT_TRUE(ms.has_value());
    // An unreadable file would give 0, so the lower bound also shows that the sound can be
    // decoded.
    EXPECT_GT(*ms, 100);
    EXPECT_LT(*ms, 1000);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/assets/audio/interval/1s_64bit.mp3")));
}

}  // namespace
