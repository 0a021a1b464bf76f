/*
 * Checks how FFmpeg is called, from the bare argument lists to finished files. The lists are
 * compared as joined text, a shell script in place of the program shows which arguments reach it,
 * and the last tests convert and join generated tones. Between these stand the checks of what may
 * be an input at all: which addresses and paths are taken, and how certificates are checked for
 * HTTPS.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <QCoroTask>

#include "http/extra_ca_trust.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"
#include "utils/ffmpeg_utils.h"
#include "wav_fixture.h"

namespace {

// The order is part of the contract, since FFmpeg applies options to the next file named. Raw PCM
// has no header, so format, rate and channel count must come before its -i.
TEST(FfmpegArguments, AreTheListsWordForWord) {
    EXPECT_EQ(FfmpegUtils::getPcm2Mp3Cmd("a.pcm", "a.mp3").join(u' '),
              "-f s16le -ar 16000 -ac 1 -i a.pcm -codec:a libmp3lame -ar 16000 -ac 1 -b:a 64k "
              "a.mp3 -y -v info");
    // The concat demuxer refuses absolute paths unless -safe is 0. With -c copy the parts are
    // joined without being encoded again.
    EXPECT_EQ(FfmpegUtils::mergeMp3ListCmd("o.mp3_list.txt", "o.mp3").join(u' '),
              "-f concat -safe 0 -i o.mp3_list.txt -c copy o.mp3 -y -v info");
    // The format options are repeated for each input, and the filter follows the number of files:
    // three files give [0:0][1:0][2:0] and n=3.
    EXPECT_EQ(FfmpegUtils::mergePcmCmd({"0.pcm", "1.pcm", "2.pcm"}, "o.mp3").join(u' '),
              "-f s16le -ar 16000 -ac 1 -i 0.pcm -f s16le -ar 16000 -ac 1 -i 1.pcm "
              "-f s16le -ar 16000 -ac 1 -i 2.pcm -filter_complex "
              "[0:0][1:0][2:0]concat=n=3:v=0:a=1[out] -map [out] -codec:a libmp3lame -ar 16000 "
              "-ac 1 -b:a 64k o.mp3 -y -v info");
    // The background is looped without end, so duration=shortest is what ends the mix, with the
    // voice. The loop and whitelist options come before the first -i and so apply to the
    // background alone.
    EXPECT_EQ(FfmpegUtils::mixCmd("bg.mp3", "v.mp3", "o.mp3").join(u' '),
              "-stream_loop -1 -protocol_whitelist http,https,tcp,tls -i bg.mp3 -i v.mp3 "
              "-filter_complex "
              "[0:a]volume=0.25[bg];[1:a][bg]amix=inputs=2:duration=shortest:"
              "dropout_transition=0[a] -map [a] -c:a libmp3lame -b:a 64k -y o.mp3");
}

// -tls_verify appears just for https and stands before the input it belongs to. The protocol
// whitelist is there in all three rows, even for a local path.
TEST(FfmpegArguments, AnHttpsInputHasItsCertificateChecked) {
    const struct {
        const char* input;
        const char* probe;
        const char* mixStart;
    } cases[] = {
        {"https://content.example/bg.mp3",
         "-v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "
         "-tls_verify 1 https://content.example/bg.mp3",
         "-stream_loop -1 -protocol_whitelist http,https,tcp,tls -tls_verify 1 -i "
         "https://content.example/bg.mp3 -i v.mp3"},
        {"http://content.example/bg.mp3",
         "-v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 "
         "http://content.example/bg.mp3",
         "-stream_loop -1 -protocol_whitelist http,https,tcp,tls -i "
         "http://content.example/bg.mp3 -i v.mp3"},
        {"/r/bg.mp3",
         "-v error -show_entries format=duration -of default=noprint_wrappers=1:nokey=1 /r/bg.mp3",
         "-stream_loop -1 -protocol_whitelist http,https,tcp,tls -i /r/bg.mp3 -i v.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FfmpegUtils::durationProbeCmd(c.input).join(u' '), c.probe) << c.input;
        EXPECT_TRUE(
            FfmpegUtils::mixCmd(c.input, "v.mp3", "o.mp3").join(u' ').startsWith(c.mixStart))
            << c.input;
    }
}

// FFmpeg's own TLS knows the system's authorities only: the stand-in's reaches it as a file.
TEST(FfmpegProbe, AnHttpsInputIsReadOnlyWithTheAuthorityTheProgramTrusts) {
    StandinServer server({}, StandinServer::Tls::on);
    ASSERT_TRUE(server.isRunning());
    const QString narration =
        server.tlsUrl(QStringLiteral("/zeltest/voice/kcms240619.mp3")).toString();
    EXPECT_EQ(QCoro::waitFor(FfmpegUtils::probeDurationMs(narration)), std::nullopt);

    // The calls below are not handed this object, yet the options name its bundle file: making it
    // has an effect on the whole program.
    const std::unique_ptr<ExtraCaTrust> trust = ExtraCaTrust::fromFile(server.caFile());
    ASSERT_TRUE(trust);
    EXPECT_EQ(FfmpegUtils::certificateCheckOptions(narration),
              (QStringList{"-tls_verify", "1", "-ca_file", trust->bundleFile()}));
    // Plain http gets no certificate options, even while an extra authority is in force.
    EXPECT_EQ(FfmpegUtils::certificateCheckOptions(QStringLiteral("http://127.0.0.1/a.mp3")),
              QStringList());
    const std::optional<qint64> duration = QCoro::waitFor(FfmpegUtils::probeDurationMs(narration));
    ASSERT_TRUE(duration.has_value());
    // A tolerance of 100 ms accepts 22688 to 22888.
    EXPECT_NEAR(static_cast<double>(*duration), 22788.0, 100.0);
}

// Backslashes become slashes. A quote cannot be escaped inside single quotes, so the text closes
// them, adds \' and opens them again: it's becomes it'\''s.
TEST(FfmpegArguments, TheConcatListQuotesEveryPathAndRefusesLineBreaks) {
    EXPECT_EQ(FfmpegUtils::concatListText({"C:\\tmp\\0.mp3", "/r/it's.mp3"}),
              "file 'C:/tmp/0.mp3'\nfile '/r/it'\\''s.mp3'");
    // A line break would let a path add an entry of its own to the list. One such path refuses the
    // whole list, although the first path is fine; a tab is refused as well.
    for (const char* path : {"/r/a.mp3\nfile '/etc/passwd", "/r/a\r.mp3", "/r/a\t.mp3"}) {
        EXPECT_EQ(FfmpegUtils::concatListText({"/r/0.mp3", QString::fromLatin1(path)}),
                  std::nullopt)
            << path;
    }
}

TEST(FfmpegProbe, TakesOnlyALocalFileOrAWebAddress) {
    QTemporaryDir dir;
    const QString local = dir.filePath("bg.mp3");
    QFile file(local);
    // The file stays empty: to be accepted a local path has to exist, not to hold audio. The
    // missing and the relative path in the table are refused.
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
        EXPECT_EQ(FfmpegUtils::isAcceptedInput(background), accepted) << background.toStdString();
    }
}

// A stand-in FFmpeg that writes each argument it was given on a line of its log and leaves an
// empty output file, so that a test sees what would have run.
class FfmpegMixAddress : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The second loop leaves the last argument in $last, and the redirection creates that
        // file. This relies on the output being the last argument. The log is appended to, so it
        // has to be removed between runs.
        script.write(QStringLiteral("#!/bin/sh\nfor a; do printf '%s\\n' \"$a\" >> '%1'; done\n"
                                    "for last; do :; done\n: > \"$last\"\n")
                         .arg(log)
                         .toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The environment belongs to the whole process, so the value is kept here and put back in
        // TearDown.
        previous = qgetenv("SONARA_FFMPEG");
        qputenv("SONARA_FFMPEG", program.toUtf8());
        QFile voiceFile(voice);
        ASSERT_TRUE(voiceFile.open(QIODevice::WriteOnly));
        voiceFile.write("ID3 voice");
    }
    void TearDown() override { qputenv("SONARA_FFMPEG", previous); }

    QStringList loggedArguments() const {
        QFile file(log);
        // No log means that the program was not started, which is how the refused addresses are
        // recognised.
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Must stay before the paths below: members are initialised in the order of declaration, and
    // the paths are built from it.
    QTemporaryDir dir;
    const QString program = dir.filePath("ffmpeg");
    const QString log = dir.filePath("arguments.log");
    const QString voice = dir.filePath("voice.mp3");
    // The fixture does not create the folder "mixed", so the script can write there only if the
    // code under test has made it.
    const QString output = dir.filePath("mixed/voice_mixed.mp3");
    QByteArray previous;
    FakeMediaScheduler scheduler;
};

TEST_F(FfmpegMixAddress, OnlyAWebAddressReachesTheProgramAsOneNetworkOnlyInput) {
    // An existing local file, which isAcceptedInput takes but the mix refuses as background.
    QFile local(dir.filePath("bg.mp3"));
    ASSERT_TRUE(local.open(QIODevice::WriteOnly));
    local.close();
    const std::pair<QString, bool> cases[] = {
        {"https://content.example/music/light.mp3", true},
        {"http://127.0.0.1:8080/content/music/light%20one.mp3", true},
        {"file:/etc/passwd", false},
        {"file:///etc/passwd", false},
        {"concat:/etc/passwd|/etc/hosts", false},
        {"subfile,,start,0,end,10,,:/etc/passwd", false},
        {"pipe:0", false},
        {"music/light.mp3", false},
        {"../../etc/passwd", false},
        {local.fileName(), false},
        {"https://", false},
        {"", false},
    };
    for (const auto& [address, passed] : cases) {
        SCOPED_TRACE(address.toStdString());
        QFile::remove(log);
        // The outer optional tells whether the task came to an end; an empty string inside it
        // means that no mix was made.
        const std::optional<QString> mixed = driveTask(
            FfmpegUtils::mixVoiceWithLoopingBackground(address, output, voice), scheduler);
        ASSERT_TRUE(mixed.has_value());
        const QStringList arguments = loggedArguments();
        if (!passed) {
            EXPECT_EQ(*mixed, QString());
            EXPECT_TRUE(arguments.isEmpty()) << arguments.join(u' ').toStdString();
            continue;
        }
        EXPECT_EQ(*mixed, output);
        const qsizetype input = arguments.indexOf(address);
        // The whitelist, its value and -i need three places before the address. For plain http the
        // list starts with -stream_loop -1, the whitelist pair and -i, which puts the address at
        // index 5.
        ASSERT_GE(input, 3);
        EXPECT_EQ(arguments[input - 1], QStringLiteral("-i"));
        const qsizetype whitelist = arguments.indexOf(QStringLiteral("-protocol_whitelist"));
        ASSERT_GE(whitelist, 0);
        EXPECT_LT(whitelist, input) << "an option of the music input";
        EXPECT_EQ(arguments[whitelist + 1], QStringLiteral("http,https,tcp,tls"));
        // The address arrives as one unchanged argument, with %20 left as it is.
        EXPECT_EQ(arguments.count(address), 1);
    }
    // The address used next is of a kind accepted above, so the missing voice alone accounts for
    // the empty result.
    QFile::remove(voice);
    QFile::remove(log);
    EXPECT_EQ(driveTask(FfmpegUtils::mixVoiceWithLoopingBackground(
                            "https://content.example/music/light.mp3", output, voice),
                        scheduler),
              QString())
        << "no voice, no run";
    EXPECT_TRUE(loggedArguments().isEmpty());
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
    // The folder "out" does not exist yet; the conversion has to create it.
    const QString mp3 = dir.filePath("out/second.mp3");
    ASSERT_TRUE(driveTask(FfmpegUtils::convertPcmToMp3(pcm, mp3, scheduler), scheduler));
    EXPECT_GT(QFileInfo(mp3).size(), 0);

    const QString empty = dir.filePath("empty.pcm");
    // Opening for writing creates the file, and the temporary closes it at the end of the
    // statement.
    QFile(empty).open(QIODevice::WriteOnly);
    const QString none = dir.filePath("empty.mp3");
    ASSERT_TRUE(driveTask(FfmpegUtils::convertPcmToMp3(empty, none, scheduler), scheduler));
    // An empty recording ends the task like any other but leaves no MP3, so a caller cannot take
    // the file for granted.
    EXPECT_FALSE(QFile::exists(none));
}

TEST_F(FfmpegRun, JoinsPcmRecordingsAndMp3FilesAndRemovesTheList) {
    QStringList pcms;
    for (int i = 0; i < 2; ++i) {
        pcms << dir.filePath(QStringLiteral("%1.pcm").arg(i));
        // Goes out of scope on each pass, which flushes and closes the file before the join reads
        // it.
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
    // The copy holds the joined file twice, so it must be larger than one of them.
    EXPECT_GT(QFileInfo(copy).size(), QFileInfo(joined).size());
    EXPECT_FALSE(QFile::exists(copy + "_list.txt"));
    EXPECT_EQ(driveTask(FfmpegUtils::mergeDownloadedMp3FilesByFfmpeg({}, copy), scheduler),
              QString());
}

}  // namespace
