#include <gtest/gtest.h>

#include <string>

#include "engine/view_controller.h"
#include "host_test_fakes.h"
#include "speech_fake_quillon.h"
#include "window/multi_window.h"

namespace {

using runtime::EncodableList;
using runtime::EncodableMap;
using runtime::EncodableValue;
using runtime::MethodResponse;

void expectError(const MethodResponse& response, const std::string& code,
                 const std::string& message) {
    ASSERT_TRUE(response.isError());
    EXPECT_EQ(response.error.code, code);
    EXPECT_EQ(response.error.message.value_or(""), message);
}

class SpeechChannelTest : public ::testing::Test {
protected:
    FakeQuillon quillon;
    SpeechHarness speech{quillon.exports()};
};

TEST_F(SpeechChannelTest, NothingIsKnownBeforeTheFirstEvaluation) {
    EXPECT_EQ(speech.status(), "processing");
    EXPECT_EQ(speech.result(), "");
    // The wrapper is loaded by the first start only.
    expectError(speech.feed(10, 1), "ENGINE_NOT_READY", "feed function is null");
    expectError(speech.call("stopRecord"), "ENGINE_NOT_READY", "stop function is null");
}

TEST_F(SpeechChannelTest, FeedChecksItsArgumentInOrder) {
    quillon.startSuccessInsideStart = false;
    ASSERT_EQ(replyText(speech.call("startRecord", EncodableMap{{"text", "你"}})),
              "引擎初始化成功，开始录音");
    const struct {
        EncodableValue arguments;
        const char* code;
        const char* message;
    } cases[] = {
        {EncodableList{std::vector<uint8_t>{1}}, "INVALID_ARGUMENTS",
         "Expected a map as arguments"},
        {EncodableValue{}, "INVALID_ARGUMENTS", "Expected a map as arguments"},
        {EncodableMap{{"bytes", std::vector<uint8_t>{1}}}, "INVALID_ARGUMENTS",
         "Missing 'data' parameter"},
        {EncodableMap{{"data", "abc"}}, "INVALID_ARGUMENTS", "Expected 'data' to be a Uint8List"},
        {EncodableMap{{"data", std::vector<int32_t>{1, 2}}}, "INVALID_ARGUMENTS",
         "Expected 'data' to be a Uint8List"},
        {EncodableMap{{"data", std::vector<uint8_t>{}}}, "INVALID_DATA", "Empty data received"},
        {EncodableMap{{"data", std::vector<uint8_t>(65537, 7)}}, "BUFFER_OVERFLOW",
         "Data too large for buffer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        expectError(speech.call("feed", c.arguments), c.code, c.message);
    }
    const MethodResponse largest = speech.feed(65536, 7);
    ASSERT_TRUE(largest.isSuccess());
    EXPECT_EQ(largest.value, EncodableValue(true));

    // Only the accepted chunk reaches the engine once it starts.
    quillon.deliverStartSuccess(0);
    EXPECT_EQ(quillon.fedBytes(), std::vector<uint8_t>(65536, 7));
}

TEST_F(SpeechChannelTest, StartRecordWithoutATextStartsNothing) {
    for (const EncodableValue& arguments :
         {EncodableValue{}, EncodableValue{EncodableMap{}},
          EncodableValue{EncodableMap{{"text", 12}}}, EncodableValue{EncodableList{"text"}}}) {
        EXPECT_EQ(replyText(speech.call("startRecord", arguments)), "引擎初始化成功，开始录音");
    }
    EXPECT_TRUE(quillon.starts().empty());
    EXPECT_EQ(speech.status(), "processing");
}

TEST_F(SpeechChannelTest, StartPathWithoutItsTextsStartsNothing) {
    for (const EncodableValue& arguments :
         {EncodableValue{EncodableList{"a.pcm", "text"}},
          EncodableValue{EncodableMap{{"refText", "你好"}}},
          EncodableValue{EncodableMap{{"refText", "你好"}, {"audioPath", 5}}}}) {
        EXPECT_EQ(replyText(speech.call("startPath", arguments)), "Error: Invalid arguments");
    }
    EXPECT_TRUE(quillon.starts().empty());
}

TEST_F(SpeechChannelTest, StopWithoutAConnectionCompletesWithTheCachedResult) {
    quillon.resultOnStop = R"({"overall":88})";
    speech.call("startRecord", EncodableMap{{"text", "你"}});
    speech.call("stopRecord");
    ASSERT_TRUE(speech.waitUntilSettled());

    // The connection ended with its result: a second stop finds none.
    EXPECT_EQ(replyText(speech.call("stopRecord")), "No active recording");
    EXPECT_EQ(speech.status(), "completed");
    EXPECT_EQ(speech.result(), R"({"overall":88})");
    EXPECT_EQ(quillon.stops().size(), 1u);
}

TEST_F(SpeechChannelTest, StopAfterAStartWithoutConnectionHasNoResult) {
    quillon.returnConnection = false;
    speech.call("startRecord", EncodableMap{{"text", "你"}});
    EXPECT_EQ(replyText(speech.call("stopRecord")), "No active recording");
    EXPECT_EQ(speech.status(), "completed");
    EXPECT_EQ(speech.result(), "");
    EXPECT_TRUE(quillon.stops().empty());
}

TEST_F(SpeechChannelTest, AnswersTheHardwareQuestions) {
    EXPECT_EQ(speech.call("hasAudioInputDevice", EncodableMap{{"x", 1}}).value,
              EncodableValue(true));
    EXPECT_EQ(replyText(speech.call("getDeviceId")), "uuid--serial-");
}

TEST_F(SpeechChannelTest, OtherMethodNamesAreNotImplemented) {
    for (const char* method : {"StartRecord", "feed ", "getresult", "", "getVolume"}) {
        EXPECT_TRUE(speech.call(method).isNotImplemented()) << method;
    }
}

// The main window's engine and every sub-window's engine answer the three host channels.
TEST(HostChannelRegistration, MainAndSubWindowEnginesAnswerTheHostChannels) {
    HostWindowHarness harness;
    ASSERT_TRUE(harness.create());
    runtime::Engine* mainEngine = harness.window.viewController()->engine();
    auto* multiWindow = mainEngine->service<runtime::MultiWindow>();
    ASSERT_NE(multiWindow, nullptr);
    const int windowId = multiWindow->createWindow(QStringLiteral("{}"));
    ASSERT_NE(windowId, 0);
    runtime::Engine* subEngine = multiWindow->controller(windowId)->engine();

    const struct {
        const char* channel;
        const char* method;
    } calls[] = {{"com.kavro.nerio", "getEvaluationStatus"},
                 {"com.kavro.volume", "getSystemMute"},
                 {"com.kavro.windowsKeyboard", "hideSoftKeyboard"}};
    for (runtime::Engine* engine : {mainEngine, subEngine}) {
        for (const auto& c : calls) {
            EXPECT_TRUE(callMethod(engine->messenger(), c.channel, c.method).isSuccess())
                << c.channel;
        }
    }
}

}  // namespace
