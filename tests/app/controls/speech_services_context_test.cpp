/*
 * Checks how the speech services in an app context work together when a fake host answers for the
 * engine. The first two tests build a TestAppContext and run tasks to their end with driveTask()
 * on a fake scheduler. The last needs no context, since it reads raw replies directly.
 */
#include <gtest/gtest.h>

#include "lib_audio_record/record_utils.h"
#include "lib_base/controls_services.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "support/audio_test_fakes.h"
#include "support/fake_speech_host.h"
#include "support/test_app_context.h"
#include "utils/test/engine_reply.h"
#include "utils/test/test_engine_utils.h"

namespace {

TEST(SpeechServicesInTheContext, TheLevelMetersReadTheLevelBothRecordersWrite) {
    FakeSpeechHost host;
    TestAppContext context(nullptr, &host.messenger);
    FakeMediaScheduler scheduler;
    const double percents[] = {0.0, 50.0, 100.0};
    for (const double percent : percents) {
        // Written through the engine client and read back by two routes, the polled recording
        // volume and the test engine. Both scale by 0.8, so 50 reads as 40 and 100 as 80.
        appContext().nerioEngine().setVolumeValue(percent);
        const std::optional<double> polled =
            driveTask(appContext().controls().recordingVolume(), scheduler);
        ASSERT_TRUE(polled.has_value());
        EXPECT_DOUBLE_EQ(*polled, percent * 0.8);
        EXPECT_DOUBLE_EQ(appContext().testEngine().getVolumeValue(), percent * 0.8);
    }
}

TEST(SpeechServicesInTheContext, TheFacadeDrivesTheContextsChannelClient) {
    FakeSpeechHost host;
    host.replies["stopRecord"] = FakeSpeechHost::text("Error: not started");
    auto delays = std::make_unique<FakeMediaScheduler>();
    // The context takes over the scheduler below, so the reference is made before the move;
    // driveTask() has to step the same scheduler that the context uses.
    FakeMediaScheduler& scheduler = *delays;
    TestAppContext context(std::move(delays), &host.messenger);
    const std::optional<EngineReply> reply =
        driveTask(appContext().testEngine().stopRecord(), scheduler);
    ASSERT_TRUE(reply.has_value());
    EXPECT_TRUE(reply->failed());
    EXPECT_EQ(reply->error(), QStringLiteral("Error: not started"));
    EXPECT_EQ(host.count("stopRecord"), 1);
}

// Failures reach the flows as text; whatever the reply, its whole text is kept on its one side.
TEST(SpeechServicesInTheContext, AnEngineReplyFailsWhenBlankOrHoldingTheErrorWord) {
    const struct {
        const char* raw;
        bool failed;
    } cases[] = {
        {R"({"overall":90,"refText":"八百标兵"})", false},
        {"Error: evaluation timeout", true},
        {"Error:", true},
        {"  Error: stopWindows failed: released", true},
        {R"({"msg":"Error: the engine lost the audio"})", true},
        {"", true},
        {"   \n\t ", true},
        {R"({"Error":"none"})", false},
        {R"({"msg":"error: lower case"})", false},
        {"ERROR: upper case", false},
        {"Error without a colon", false},
        {"not json at all", false},
    };
    for (const auto& c : cases) {
        const QString raw = QString::fromUtf8(c.raw);
        const EngineReply reply = EngineReply::read(raw);
        EXPECT_EQ(reply.failed(), c.failed) << c.raw;
        // The raw text appears unchanged on one side, with its leading spaces, and the other side
        // stays empty.
        EXPECT_EQ(reply.error(), c.failed ? raw : QString()) << c.raw;
        EXPECT_EQ(reply.json(), c.failed ? QString() : raw) << c.raw;
    }
}

}  // namespace
