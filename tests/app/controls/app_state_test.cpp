/*
 * Follows app-state reports from the native side through the base library's bridge to a
 * controller. The fixture plays the native side: it keeps the controller's two start calls
 * unanswered, so a test decides whether they succeed, fail or are answered only after close.
 * States are then sent as encoded messages on their own channel. A controller hears them from the
 * moment its start is answered until it is closed.
 */
#include <gtest/gtest.h>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "channel/engine_messenger.h"
#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "codec/standard_codec.h"
#include "framework/app_context.h"
#include "lib_base/base/mixin_app_state.h"
#include "lib_base/lib_base.h"
#include "support/idle_tasks.h"

namespace {

class AppStateTestLogic : public MixinAppState<> {
public:
    using MixinAppState::MixinAppState;
    std::vector<bool> heard;

protected:
    void onAppState(bool isBackground) override { heard.push_back(isBackground); }
};

// The native side of the base library: holds the start calls until the test answers them.
class AppStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeping the result without answering leaves the controller's start suspended, which is
        // what lets a test close the controller in between.
        nativeChannel_.setMethodCallHandler(
            [this](const runtime::MethodCall& call, std::unique_ptr<runtime::MethodResult> result) {
                startCalls_.push_back(call.method);
                pending_.push_back(std::move(result));
            });
    }

    bool waitForStartCalls() {
        // Two calls are expected from one start: one for the app state and one for dark mode.
        return QTest::qWaitFor([this] { return pending_.size() == 2; }, 1000);
    }
    void answerStartCalls() {
        for (auto& result : pending_) {
            result->success();
        }
        pending_.clear();
    }
    // Sends one app-state event and waits until the bridge has passed it on.
    bool sendAppState(const std::string& state) {
        // The connection captures this local by reference, so it is removed before returning, also
        // when the wait times out.
        int delivered = 0;
        const auto counting = QObject::connect(&libBase_, &MethodChannelLibBase::appStateChanged,
                                               [&delivered] { ++delivered; });
        messenger_.send("lib_base_app_state",
                        runtime::StandardMethodCodec::encodeSuccessEnvelope(state), {});
        const bool arrived = QTest::qWaitFor([&delivered] { return delivered == 1; }, 1000);
        QObject::disconnect(counting);
        return arrived;
    }

    // The messenger comes first because the bridge and the native channel are both built on it,
    // and it is destroyed after them.
    runtime::EngineMessenger messenger_;
    MethodChannelLibBase libBase_{messenger_};
    runtime::MethodChannel nativeChannel_{messenger_, "lib_base"};
    std::vector<std::string> startCalls_;
    std::vector<std::unique_ptr<runtime::MethodResult>> pending_;
};

}  // namespace

TEST_F(AppStateTest, StatesReachTheControllerFromInitUntilClose) {
    AppStateTestLogic logic(libBase_, appContext().tasks());
    logic.start();
    ASSERT_TRUE(waitForStartCalls());
    EXPECT_EQ(startCalls_,
              std::vector<std::string>({"startAppStateListening", "startDarkModeListening"}));
    answerStartCalls();
    ASSERT_TRUE(QTest::qWaitFor([&logic] {
        return logic.appStateListening().hearsAppState() &&
               logic.appStateListening().hearsDarkMode();
    }));

    for (const char* state : {"background", "foreground", "resumed"}) {
        ASSERT_TRUE(sendAppState(state));
    }
    // "resumed" counts as background here: background gives true, foreground false, resumed true.
    EXPECT_EQ(logic.heard, std::vector<bool>({true, false, true}));

    logic.close();
    EXPECT_FALSE(logic.appStateListening().hearsAppState());
    EXPECT_FALSE(logic.appStateListening().hearsDarkMode());
    // The bridge still passes this event on, as the assertion shows, so an unchanged count of 3
    // means the controller itself stopped listening.
    ASSERT_TRUE(sendAppState("background"));
    EXPECT_EQ(logic.heard.size(), 3u);
}

TEST_F(AppStateTest, AStartAnsweredAfterCloseSubscribesNothing) {
    AppStateTestLogic logic(libBase_, appContext().tasks());
    logic.start();
    ASSERT_TRUE(waitForStartCalls());
    logic.close();
    // Both starts are still waiting when the controller closes, and their success arrives only
    // now. Without waiting for idle tasks the checks below could pass before the answers were
    // handled.
    answerStartCalls();
    ASSERT_TRUE(waitForIdleTasks());  // the starts have taken their answers
    EXPECT_FALSE(logic.appStateListening().hearsAppState());
    EXPECT_FALSE(logic.appStateListening().hearsDarkMode());
}

TEST_F(AppStateTest, ARefusedStartLeavesTheControllerWorkingWithoutStates) {
    AppStateTestLogic logic(libBase_, appContext().tasks());
    logic.start();
    ASSERT_TRUE(waitForStartCalls());
    for (auto& result : pending_) {
        result->error("UNAVAILABLE", "no app-state reporting here");
    }
    pending_.clear();
    ASSERT_TRUE(waitForIdleTasks());
    EXPECT_FALSE(logic.appStateListening().hearsAppState());
    EXPECT_FALSE(logic.appStateListening().hearsDarkMode());
    // An error answer costs the controller its states and nothing else: it stays initialised and
    // can still be closed.
    EXPECT_TRUE(logic.isInitialised());
    logic.close();
    EXPECT_TRUE(logic.isClosed());
}
