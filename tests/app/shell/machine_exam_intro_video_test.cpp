/*
 * Checks when the intro video of the machine exam page shows and how the autoplay parameter gets
 * into its address. The inputs are shared state: the online parameter, the wifi flag of the exam
 * provider and two session store values, the closing count and the page-entered flag. Each case
 * writes its inputs first and then builds a new MachineExamIntroVideoProvider, whose state is
 * compared straight after construction. Closing the video counts up in the same store.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/service_locator.h"
#include "generated/json/base/json_value.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_intro_video_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "service/online_args/online_param_provider.h"
#include "support/provider_container.h"

namespace {

using Json = nlohmann::ordered_json;

class MachineExamIntroVideoTest : public testing::Test {
protected:
    void SetUp() override {
        installProviderContainer();
        setupServiceLocator(getIt());
    }

    // Copies the current state and replaces one field, so the other online parameters keep their
    // values.
    static void useParam(const Json& param) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = remote.state();
        next.testVideoUrlParam = JsonMap(param);
        remote.setState(next);
    }

    static void useWifi(std::optional<bool> connected) {
        MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
        MachineExamModel next = exam.state();
        next.isWifiConnected = connected;
        exam.setState(next);
    }
};

TEST_F(MachineExamIntroVideoTest, TheFirstOpeningPlaysLargeWhileTheLimitIsNotReached) {
    // With closeCount 3, two closings still show the video and three hide it; the text "3" counts
    // like the number. A limit that is 0, absent or not a number means no limit, so nine closings
    // still show it. The display flag is stricter: the text "true" leaves the video hidden.
    const struct {
        const char* name;
        Json param;
        int closed;
        bool entered;
        MachineExamIntroVideoState expected;
    } cases[] = {
        {"first opening", {{"display", true}, {"closeCount", 3}}, 2, false, {true, true, true}},
        {"later opening", {{"display", true}, {"closeCount", 3}}, 2, true, {true, false, false}},
        {"limit reached", {{"display", true}, {"closeCount", 3}}, 3, true, {false, false, false}},
        {"limit as text", {{"display", true}, {"closeCount", "3"}}, 3, true, {}},
        {"limit 0", {{"display", true}, {"closeCount", 0}}, 9, true, {true, false, false}},
        {"no limit", {{"display", true}}, 9, true, {true, false, false}},
        {"limit not a number",
         {{"display", true}, {"closeCount", "x"}},
         9,
         true,
         {true, false, false}},
        {"not displayed", {{"display", false}}, 0, false, {}},
        {"display as text", {{"display", "true"}}, 0, false, {}},
    };
    for (const auto& c : cases) {
        useParam(c.param);
        // The store outlives a round, so both values are written anew before the provider is
        // built.
        sessionStore().putInt(QStringLiteral("machineExamPreviewVideoCloseCount"), c.closed);
        sessionStore().putBool(QStringLiteral("machineExamPreviewPageEntered"), c.entered);
        MachineExamIntroVideoProvider video;
        EXPECT_EQ(video.state(), c.expected) << c.name;
        // The page counts as entered even when the video stays hidden, as in the two display
        // cases.
        EXPECT_TRUE(sessionStore().getBool(QStringLiteral("machineExamPreviewPageEntered")))
            << c.name;
    }
}

TEST_F(MachineExamIntroVideoTest, ClosingHidesTheVideoAndCountsTheClosing) {
    // No closeCount is given, so the four earlier closings below do not hide the video.
    useParam({{"display", true}});
    sessionStore().putInt(QStringLiteral("machineExamPreviewVideoCloseCount"), 4);
    MachineExamIntroVideoProvider video;
    ASSERT_TRUE(video.state().showVideo);
    video.closeVideo();
    EXPECT_EQ(video.state(), MachineExamIntroVideoState{});
    EXPECT_EQ(sessionStore().getInt(QStringLiteral("machineExamPreviewVideoCloseCount")), 5);
}

TEST_F(MachineExamIntroVideoTest, TheAutoplayParameterFollowsTheWifiState) {
    // With wifi off or unknown the address stays as it came, although autoplay is asked for. An
    // address with a query gets the parameter after "&", and removal keeps the other parameters.
    // An address that cannot be parsed still gets it appended.
    const struct {
        const char* name;
        std::optional<bool> wifi;
        QString url;
        bool autoplay;
        QString expected;
    } cases[] = {
        {"off wifi", false, "https://v.example/a.mp4?x=1", true, "https://v.example/a.mp4?x=1"},
        {"unknown wifi", std::nullopt, "https://v.example/a.mp4", true, "https://v.example/a.mp4"},
        {"empty", true, "", true, ""},
        {"added", true, "https://v.example/a.mp4?x=1", true,
         "https://v.example/a.mp4?x=1&autoplay=true"},
        {"removed", true, "https://v.example/a.mp4?autoplay=true&x=1", false,
         "https://v.example/a.mp4?x=1"},
        {"unparsable with autoplay", true, "http://[bad/a.mp4?x=1", true,
         "http://[bad/a.mp4?x=1&autoplay=true"},
        {"unparsable without autoplay", true, "http://[bad/a.mp4", false, "http://[bad/a.mp4"},
    };
    for (const auto& c : cases) {
        useWifi(c.wifi);
        EXPECT_EQ(buildExamIntroUrl(c.url, c.autoplay), c.expected) << c.name;
    }
}

}  // namespace
