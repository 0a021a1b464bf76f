#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "audio_test_fakes.h"
#include "fake_speech_host.h"
#include "utils/ffmpeg_utils.h"
#include "wav_fixture.h"

namespace {

TEST(FfmpegArguments, AreTheListsWordForWord) {
    EXPECT_EQ(FfmpegUtils::getPcm2Mp3Cmd("a.pcm", "a.mp3").join(u' '),
              "-f s16le -ar 16000 -ac 1 -i a.pcm -codec:a libmp3lame -ar 16000 -ac 1 -b:a 64k "
              "a.mp3 -y -v info");
    EXPECT_EQ(FfmpegUtils::mergeMp3ListCmd("o.mp3_list.txt", "o.mp3").join(u' '),
              "-f concat -safe 0 -i o.mp3_list.txt -c copy o.mp3 -y -v info");
    EXPECT_EQ(FfmpegUtils::mergePcmCmd({"0.pcm", "1.pcm", "2.pcm"}, "o.mp3").join(u' '),
              "-f s16le -ar 16000 -ac 1 -i 0.pcm -f s16le -ar 16000 -ac 1 -i 1.pcm "
              "-f s16le -ar 16000 -ac 1 -i 2.pcm -filter_complex "
              "[0:0][1:0][2:0]concat=n=3:v=0:a=1[out] -map [out] -codec:a libmp3lame -ar 16000 "
              "-ac 1 -b:a 64k o.mp3 -y -v info");
    EXPECT_EQ(FfmpegUtils::mixCmd("bg.mp3", "v.mp3", "o.mp3").join(u' '),
              "-stream_loop -1 -i bg.mp3 -i v.mp3 -filter_complex "
              "[0:a]volume=0.25[bg];[1:a][bg]amix=inputs=2:duration=shortest:"
              "dropout_transition=0[a] -map [a] -c:a libmp3lame -b:a 64k -y o.mp3");
}

TEST(FfmpegArguments, AnHttpsInputHasItsCertificateChecked) {
    const struct {
        const char* input;
        const char* probe;
        const char* mixStart;
    } cases[] = {
        {"https://content.example/bg.mp3",
         "-v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "
         "-tls_verify 1 https://content.example/bg.mp3",
         "-stream_loop -1 -tls_verify 1 -i https://content.example/bg.mp3 -i v.mp3"},
        {"http://content.example/bg.mp3",
         "-v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "
         "http://content.example/bg.mp3",
         "-stream_loop -1 -i http://content.example/bg.mp3 -i v.mp3"},
        {"/r/bg.mp3",
         "-v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 /r/bg.mp3",
         "-stream_loop -1 -i /r/bg.mp3 -i v.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FfmpegUtils::durationProbeCmd(c.input).join(u' '), c.probe) << c.input;
        EXPECT_TRUE(
            FfmpegUtils::mixCmd(c.input, "v.mp3", "o.mp3").join(u' ').startsWith(c.mixStart))
            << c.input;
    }
}

TEST(FfmpegArguments, TheConcatListQuotesEveryPath) {
    EXPECT_EQ(FfmpegUtils::concatListText({"C:\\tmp\\0.mp3", "/r/it's.mp3"}),
              "file 'C:/tmp/0.mp3'\nfile '/r/it'\\''s.mp3'");
}

TEST(FfmpegMix, TakesOnlyALocalFileOrAWebAddressAsBackground) {
    QTemporaryDir dir;
    const QString local = dir.filePath("bg.mp3");
    QFile file(local);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::pair<QString, bool> cases[] = {
        {local, true},
        {"https://content.example/bg.mp3", true},
        {"http://content.example/bg.mp3", true},
        {"concat:/etc/passwd|/etc/hosts", false},
        {"file:/etc/passwd", false},
        {"subfile,,start,0,end,10,,:/etc/passwd", false},
        {"relative/bg.mp3", false},
        {dir.filePath("missing.mp3"), false},
        {"", false},
    };
    for (const auto& [background, accepted] : cases) {
        EXPECT_EQ(FfmpegUtils::isAcceptedBackground(background), accepted)
            << background.toStdString();
    }
}

class FfmpegRun : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeMediaScheduler scheduler;
};

TEST_F(FfmpegRun, OneSecondOfPcmBecomesAnMp3AndAnEmptyFileNone) {
    const QString pcm = dir.filePath("second.pcm");
    QFile file(pcm);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(toneSamples(1000, 8000));
    file.close();
    const QString mp3 = dir.filePath("out/second.mp3");
    ASSERT_TRUE(driveTask(FfmpegUtils::convertPcmToMp3(pcm, mp3), scheduler));
    EXPECT_GT(QFileInfo(mp3).size(), 0);

    const QString empty = dir.filePath("empty.pcm");
    QFile(empty).open(QIODevice::WriteOnly);
    const QString none = dir.filePath("empty.mp3");
    ASSERT_TRUE(driveTask(FfmpegUtils::convertPcmToMp3(empty, none), scheduler));
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(FfmpegRun, JoinsPcmRecordingsAndMp3FilesAndRemovesTheList) {
    QStringList pcms;
    for (int i = 0; i < 2; ++i) {
        pcms << dir.filePath(QStringLiteral("%1.pcm").arg(i));
        QFile file(pcms.last());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toneSamples(500, 8000));
    }
    const QString joined = dir.filePath("merged_audio/joined.mp3");
    EXPECT_EQ(driveTask(FfmpegUtils::mergeMp3FilesByFfmpeg(pcms, joined), scheduler), joined);
    const QString copy = dir.filePath("merged_audio/copy.mp3");
    EXPECT_EQ(
        driveTask(FfmpegUtils::mergeDownloadedMp3FilesByFfmpeg({joined, joined}, copy), scheduler),
        copy);
    EXPECT_GT(QFileInfo(copy).size(), QFileInfo(joined).size());
    EXPECT_FALSE(QFile::exists(copy + "_list.txt"));
    EXPECT_EQ(driveTask(FfmpegUtils::mergeDownloadedMp3FilesByFfmpeg({}, copy), scheduler),
              QString());
}

}  // namespace
