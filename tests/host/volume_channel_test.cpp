/*
 * Checks the volume method channel from the outside and the PulseAudio-backed device behind it.
 * The channel tests register the channel on a fresh engine with an in-memory device, send
 * encoded-style calls through the engine's messenger, then compare both the reply and what the
 * device was told to do. The device is shared between the fixture and the channel, so a test can
 * change its state between calls. The last two tests leave the channel out: one runs the real
 * device class with a program path that does not exist, the other feeds sample pactl output to the
 * parsers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/engine.h"
#include "method_call_helper.h"
#include "platform/pulse_system_volume.h"
#include "volume/volume_channel.h"

namespace {

using runtime::EncodableList;
using runtime::EncodableMap;
using runtime::EncodableValue;
using runtime::MethodResponse;

// A playback device held in memory; `present` false is a machine without one.
class FakeSystemVolume : public host::SystemVolume {
public:
    std::optional<float> masterVolumeScalar() override {
        return present ? std::optional(scalar) : std::nullopt;
    }
    bool setMasterVolumeScalar(float value) override {
        // Recorded before the presence check, so an attempt shows up in the list even when the
        // device is absent and the call returns false.
        scalarsSet.push_back(value);
        if (present) {
            scalar = value;
        }
        return present;
    }
    std::optional<bool> isMuted() override { return present ? std::optional(muted) : std::nullopt; }
    bool setMute(bool value) override {
        mutesSet.push_back(value);
        if (present) {
            muted = value;
        }
        return present;
    }

    bool present = true;
    // A fraction of full volume, while the channel speaks in whole percent: 0.5 here is 50 there.
    float scalar = 0.5f;
    bool muted = false;
    std::vector<float> scalarsSet;
    std::vector<bool> mutesSet;
};

class VolumeChannelTest : public ::testing::Test {
protected:
    void SetUp() override { host::RegisterVolumeMethodChannel(engine, volume); }

    MethodResponse call(const std::string& method, EncodableValue arguments = {}) {
        return callMethod(engine.messenger(), "com.kavro.volume", method, std::move(arguments));
    }

    // Declared before the engine, so it is built first and destroyed last, and it is already there
    // when SetUp registers the channel with it.
    std::shared_ptr<FakeSystemVolume> volume = std::make_shared<FakeSystemVolume>();
    runtime::Engine engine{runtime::RuntimeProject{}};
};

TEST_F(VolumeChannelTest, SetVolumeClampsAndLiftsTheMute) {
    // Percentages are clamped to 0..100 before scaling: 150 sets 1.0 and -5 sets 0.0. A result
    // above zero also unmutes, hence one recorded false for 150 and 30. At zero the mute is not
    // touched, so the expected list is empty.
    const struct {
        int32_t percent;
        float scalarSet;
        std::vector<bool> mutesSet;
    } cases[] = {
        {150, 1.0f, {false}},
        {-5, 0.0f, {}},
        {0, 0.0f, {}},
        {30, 0.3f, {false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // Each case starts muted and with empty records, since the device lives through the whole
        // loop.
        volume->muted = true;
        volume->scalarsSet.clear();
        volume->mutesSet.clear();
        const MethodResponse response =
            call("setSystemVolume", EncodableMap{{"volume", c.percent}});
        ASSERT_TRUE(response.isSuccess());
        EXPECT_EQ(response.value, EncodableValue(true));
        ASSERT_EQ(volume->scalarsSet.size(), 1u);
        // Compared with a float tolerance because 30 percent turned into a fraction need not match
        // the literal 0.3f bit for bit.
        EXPECT_FLOAT_EQ(volume->scalarsSet[0], c.scalarSet);
        EXPECT_EQ(volume->mutesSet, c.mutesSet);
    }
}

TEST_F(VolumeChannelTest, SettersRejectWrongArgumentsAndChangeNothing) {
    // No conversion is attempted: a fraction, a numeric string and the integer 1 for a bool are
    // refused. The 64-bit case guards against narrowing, as 1 << 40 has zeros in its low 32 bits
    // and would otherwise become volume 0. A list or a null argument fails earlier, with the
    // message about the map.
    const struct {
        const char* method;
        EncodableValue arguments;
        const char* message;
    } cases[] = {
        {"setSystemVolume", EncodableMap{{"volume", 30.5}},
         "Missing or invalid 'volume' parameter"},
        {"setSystemVolume", EncodableMap{{"volume", "30"}},
         "Missing or invalid 'volume' parameter"},
        {"setSystemVolume", EncodableMap{{"volume", int64_t{1} << 40}},
         "Missing or invalid 'volume' parameter"},
        {"setSystemVolume", EncodableMap{{"mute", true}}, "Missing or invalid 'volume' parameter"},
        {"setSystemVolume", EncodableList{30}, "Expected a map as arguments"},
        {"setSystemMute", EncodableMap{{"mute", 1}}, "Missing or invalid 'mute' parameter"},
        {"setSystemMute", EncodableMap{}, "Missing or invalid 'mute' parameter"},
        {"setSystemMute", EncodableValue{}, "Expected a map as arguments"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const MethodResponse response = call(c.method, c.arguments);
        ASSERT_TRUE(response.isError());
        EXPECT_EQ(response.error.code, "INVALID_ARGUMENTS");
        EXPECT_EQ(response.error.message, c.message);
    }
    // Checked once after the loop: a single setter call from any of the refused cases would leave
    // an entry here.
    EXPECT_TRUE(volume->scalarsSet.empty());
    EXPECT_TRUE(volume->mutesSet.empty());
}

TEST_F(VolumeChannelTest, ReadsVolumeAndMute) {
    // Tells truncation from rounding: 0.5699 is 56.99 percent, which must read as 56 and not 57.
    volume->scalar = 0.5699f;
    volume->muted = true;
    EXPECT_EQ(call("getSystemVolume").value,
              EncodableValue(EncodableMap{{"volume", 56}, {"mute", true}}));
    EXPECT_EQ(call("getSystemMute").value, EncodableValue(true));
    EXPECT_EQ(call("setSystemMute", EncodableMap{{"mute", false}}).value, EncodableValue(true));
    EXPECT_EQ(volume->mutesSet, std::vector<bool>{false});
}

TEST_F(VolumeChannelTest, WithoutADeviceReadsDefaultsAndSetsFail) {
    // Reads fall back to 50 percent and unmuted, whatever the device fields hold, while the
    // setters reply with the value false.
    volume->present = false;
    EXPECT_EQ(call("getSystemVolume").value,
              EncodableValue(EncodableMap{{"volume", 50}, {"mute", false}}));
    EXPECT_EQ(call("getSystemMute").value, EncodableValue(false));
    EXPECT_EQ(call("setSystemVolume", EncodableMap{{"volume", 40}}).value, EncodableValue(false));
    EXPECT_EQ(call("setSystemMute", EncodableMap{{"mute", true}}).value, EncodableValue(false));
}

TEST_F(VolumeChannelTest, OtherMethodNamesAreNotImplemented) {
    for (const char* method : {"getsystemvolume", "getVolume", ""}) {
        EXPECT_TRUE(call(method).isNotImplemented()) << method;
    }
}

TEST(PulseSystemVolume, WithoutThePactlProgramActsAsNoDevice) {
    host::platform::PulseSystemVolume volume(QStringLiteral("/nonexistent/pactl"));
    EXPECT_FALSE(volume.masterVolumeScalar().has_value());
    EXPECT_FALSE(volume.isMuted().has_value());
    EXPECT_FALSE(volume.setMasterVolumeScalar(0.3f));
    EXPECT_FALSE(volume.setMute(true));
}

TEST(PulseSystemVolume, ReadsPactlAnswers) {
    // Raw values are divided by 65536, so 42597 gives about 0.65. With unequal channels the louder
    // one counts (32768 and 65536 give 1.0), and anything above full is capped, as 98304 would be
    // 1.5. Silence is a real 0.0, distinct from the empty result for text without a volume.
    const struct {
        const char* output;
        std::optional<float> scalar;
    } volumes[] = {
        {"Volume: front-left: 42597 /  65% / -11.23 dB,   front-right: 42597 /  65% / -11.23 dB\n"
         "        balance 0.00\n",
         42597.0f / 65536.0f},
        {"Volume: front-left: 32768 /  50% / -18.06 dB,   front-right: 65536 / 100% / 0.00 dB\n",
         1.0f},
        {"Volume: mono: 98304 / 150% / 10.57 dB\n", 1.0f},
        {"Volume: mono: 0 /   0% / -inf dB\n", 0.0f},
        {"Failed to get sink volume: No such entity\n", std::nullopt},
    };
    for (const auto& v : volumes) {
        SCOPED_TRACE(v.output);
        EXPECT_EQ(host::platform::parsePactlVolumeScalar(QString::fromLatin1(v.output)), v.scalar);
    }
    EXPECT_EQ(host::platform::parsePactlMute(QStringLiteral("Mute: yes\n")), true);
    EXPECT_EQ(host::platform::parsePactlMute(QStringLiteral("Mute: no\n")), false);
    EXPECT_EQ(host::platform::parsePactlMute(QStringLiteral("Connection failure\n")), std::nullopt);
}

}  // namespace
