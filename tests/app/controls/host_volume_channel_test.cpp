#include <gtest/gtest.h>

#include <QCoroTask>
#include <memory>
#include <optional>
#include <string>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "platform_channel/host_volume_channel.h"
#include "support/test_app_context.h"
#include "utils/audio_volume_utils.h"

namespace {

// The host's side of the volume channel, answering as the host does: the volume read as a map,
// the setter's answer as a boolean; a method it does not know is not implemented.
class FakeHostVolume {
public:
    explicit FakeHostVolume(runtime::BinaryMessenger& messenger)
        : channel_(messenger, "com.kavro.volume") {
        channel_.setMethodCallHandler(
            [this](const runtime::MethodCall& call, std::unique_ptr<runtime::MethodResult> result) {
                if (failing) {
                    result->error("VOLUME_FAILED", "no output device");
                } else if (call.method == "getSystemVolume") {
                    result->success(runtime::EncodableMap{{"volume", 37}, {"mute", true}});
                } else if (call.method == "setSystemVolume") {
                    const runtime::EncodableValue* volume = call.arguments.find("volume");
                    const int32_t* percent = volume ? volume->getIf<int32_t>() : nullptr;
                    lastSet = percent ? std::optional<int32_t>(*percent) : std::nullopt;
                    result->success(percent != nullptr);
                } else {
                    result->notImplemented();
                }
            });
    }

    bool failing = false;
    std::optional<int32_t> lastSet;

private:
    runtime::MethodChannel channel_;
};

class HostVolumeChannelTest : public testing::Test {
protected:
    void SetUp() override {
        AudioVolumeUtils::setChannel(std::make_shared<HostVolumeChannel>(messenger_));
    }

    TestAppContext test_;
    runtime::EngineMessenger messenger_;
    FakeHostVolume host_{messenger_};
};

TEST_F(HostVolumeChannelTest, ReadsTheVolumeAndMuteAndSetsAWholePercent) {
    EXPECT_DOUBLE_EQ(QCoro::waitFor(AudioVolumeUtils::getMediaVolume()), 0.37);
    EXPECT_TRUE(AudioVolumeUtils::systemMute());
    EXPECT_TRUE(QCoro::waitFor(AudioVolumeUtils::setWindowsMediaVolume(80)));
    EXPECT_EQ(host_.lastSet, 80);
}

TEST_F(HostVolumeChannelTest, AHostErrorReadsAsHalfAndSetsNothing) {
    host_.failing = true;
    EXPECT_DOUBLE_EQ(QCoro::waitFor(AudioVolumeUtils::getMediaVolume()), 0.5);
    EXPECT_FALSE(QCoro::waitFor(AudioVolumeUtils::setWindowsMediaVolume(80)));
}

// What a call ended with: its reply, or the text of what it threw.
QCoro::Task<QString> failureOf(VolumeChannel& channel, QString method) {
    try {
        co_await channel.call(std::move(method), QVariantMap());
        co_return QString();
    } catch (const std::runtime_error& error) {
        co_return QString::fromUtf8(error.what());
    }
}

TEST_F(HostVolumeChannelTest, AMethodTheHostLacksFailsWithItsName) {
    HostVolumeChannel channel(messenger_);
    EXPECT_EQ(QCoro::waitFor(failureOf(channel, QStringLiteral("getBalance"))),
              QStringLiteral("the host has no volume method getBalance"));
}

}  // namespace
