/*
 * Tests media volume reading, PCM durations and the choice of files for a merge. The volume cases
 * script the host's side of a method channel and follow a reply through HostVolumeChannel to the
 * fraction and the low-volume toast. The other tests use small files in which only the size or the
 * name matters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "lib_audio_record/audio_utils.h"
#include "platform_channel/host_volume_channel.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"
#include "support/installed_ui_presenter.h"
#include "utils/audio_volume_utils.h"
#include "utils/toast_utils.h"

namespace {

// volume is the fraction expected from the host's 0 to 100 scale, so 15 gives 0.15. Without a
// usable number the fraction is 0.5, which raises no toast.
struct VolumeCase {
    const char* name;
    std::function<void(runtime::MethodResult&)> reply;  // empty: no handler
    double volume;
    bool toast;
};

class AudioVolumeReading : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(AudioVolumeReading, GivesTheFractionAndWarnsBelowOneFifth) {
    runtime::EngineMessenger messenger;
    runtime::MethodChannel host(messenger, "com.kavro.volume");
    if (GetParam().reply) {
        // The handler ignores the method name and gives the same reply to whatever call arrives,
        // so one script serves all the calls below.
        host.setMethodCallHandler(
            [](const runtime::MethodCall&, std::unique_ptr<runtime::MethodResult> result) {
                GetParam().reply(*result);
            });
    }
    AudioVolumeUtils::setChannel(std::make_shared<HostVolumeChannel>(messenger));
    FakeMediaScheduler scheduler;
    EXPECT_EQ(driveTask(AudioVolumeUtils::getMediaVolume(), scheduler), GetParam().volume);
    InstalledOverlayPresenter presenter;
    QStringList toasts;
    QObject::connect(&toastUtils(), &ToastUtils::shown,
                     [&toasts](const ToastEntry& entry) { toasts << entry.message; });
    ASSERT_TRUE(driveTask(AudioVolumeUtils::checkLowVolume(), scheduler));
    // The limit itself is not low: 0.15 brings one toast, 0.2 none.
    EXPECT_EQ(toasts.size(), GetParam().toast ? 1 : 0);
    // value_or(true) makes a task that gave no result fail the check too, instead of passing for a
    // false.
    EXPECT_FALSE(driveTask(AudioVolumeUtils::setWindowsMediaVolume(30), scheduler).value_or(true));
    // The channel was built on this function's messenger, which is destroyed on return, so later
    // tests must not find it still set.
    AudioVolumeUtils::setChannel(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, AudioVolumeReading,
    ::testing::Values(
        VolumeCase{"quiet",
                   [](runtime::MethodResult& r) {
                       r.success(runtime::EncodableMap{{"volume", 15}, {"mute", false}});
                   },
                   0.15, true},
        VolumeCase{"exactlyOneFifth",
                   [](runtime::MethodResult& r) {
                       r.success(runtime::EncodableMap{{"volume", 20}});
                   },
                   0.2, false},
        VolumeCase{"noVolumeCountsAsHalf",
                   [](runtime::MethodResult& r) {
                       r.success(runtime::EncodableMap{{"mute", true}});
                   },
                   0.5, false},
        VolumeCase{"noReply", [](runtime::MethodResult& r) { r.success(); }, 0.5, false},
        VolumeCase{"noHandler", {}, 0.5, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioDurations, PcmLengthsAndTimeStampsFollowOneAnother) {
    QTemporaryDir dir;
    const auto pcm = [&dir](const char* name, int bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(QByteArray(bytes, '\0'));
        return path;
    };
    // A millisecond takes 32 bytes, so 64000 bytes last 2000 ms and 33 bytes round down to 1. The
    // extension may be in capitals, and a missing file lasts 0.
    EXPECT_EQ(AudioUtils::pcmDurationMs(pcm("a.pcm", 64000)), 2000);
    EXPECT_EQ(AudioUtils::pcmDurationMs(pcm("b.PCM", 33)), 1);
    EXPECT_EQ(AudioUtils::pcmDurationMs(dir.filePath("missing.pcm")), 0);
    FakeMediaScheduler scheduler;
    const auto stamps = driveTask(AudioUtils::getAudioListTimeStamp(
                                      {pcm("1.pcm", 32000), pcm("2.pcm", 0), pcm("3.pcm", 16000)}),
                                  scheduler);
    ASSERT_TRUE(stamps);
    // Each clip starts where the one before it ended. The empty second clip keeps its place with a
    // span of no length, 1000 to 1000.
    EXPECT_EQ(*stamps,
              (std::vector<std::pair<qint64, qint64>>{{0, 1000}, {1000, 1000}, {1000, 1500}}));
}

TEST(AudioJoin, StopsAtTheFirstMissingDownloadAndPutsPausesBetween) {
    QTemporaryDir dir;
    // Creates an empty file along with its parent folders, since the list is built from names and
    // not from contents.
    const auto touch = [&dir](const QString& name) {
        QDir(dir.path()).mkpath(QFileInfo(dir.filePath(name)).path());
        QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    };
    touch("0.mp3");
    touch("2.mp3");
    // Number 1 is missing, so 2 is left out although it exists.
    EXPECT_EQ(AudioPlatformChannel::mergedAudioInputs(dir.path()),
              QStringList{dir.filePath("0.mp3")});
    touch("1.mp3");
    touch("interval/1s.mp3");
    // Once 1 exists the run reaches 2, and the pause file is repeated between neighbours but not
    // after the last clip.
    EXPECT_EQ(
        AudioPlatformChannel::mergedAudioInputs(dir.path()),
        (QStringList{dir.filePath("0.mp3"), dir.filePath("interval/1s.mp3"), dir.filePath("1.mp3"),
                     dir.filePath("interval/1s.mp3"), dir.filePath("2.mp3")}));
}

}  // namespace
