/*
 * Checks that, on a machine without a capture device, the WAV named by an environment setting
 * decides whether an input device is reported.
 */
#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <QTemporaryDir>

#include "platform/audio_input_device.h"
#include "platform/audio_input_wav.h"
#include "wav_fixture.h"

namespace {

TEST(HostAudioInputDevice, WithoutACaptureDeviceTheRecordingWavCounts) {
    if (!QMediaDevices::defaultAudioInput().isNull()) {
        GTEST_SKIP() << "this machine has a capture device, which decides alone";
    }
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.wav"));
    const QString fast = dir.filePath(QStringLiteral("fast.wav"));
    ASSERT_TRUE((WavFixture{1, 1, 16000, 16, toneSamples(100, 8000)}.writeTo(good)));
    // Both files hold the same samples and differ only in 16000 against 48000, so that number
    // alone turns the answer.
    ASSERT_TRUE((WavFixture{1, 1, 48000, 16, toneSamples(100, 8000)}.writeTo(fast)));
    // The setting is process-wide, so it is put back at the end; the checks in between are
    // EXPECTs, which do not return early.
    const QByteArray previous = qgetenv(runtime::kAudioInputWavSetting);
    qputenv(runtime::kAudioInputWavSetting, good.toUtf8());
    EXPECT_TRUE(host::platform::hasAudioInputDevice());
    qputenv(runtime::kAudioInputWavSetting, fast.toUtf8());
    EXPECT_FALSE(host::platform::hasAudioInputDevice());
    qunsetenv(runtime::kAudioInputWavSetting);
    EXPECT_FALSE(host::platform::hasAudioInputDevice());
    qputenv(runtime::kAudioInputWavSetting, previous);
}

}  // namespace
