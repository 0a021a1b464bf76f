/*
 * Checks how WxManager turns a share call into a request to its platform binding. One test injects
 * a binding that records the requests, and the other uses the shared instance, whose binding
 * refuses. Both go through a helper coroutine that turns an answer or a binding error into text.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <optional>

#include "common/manager/wx_manager.h"

namespace {

class RecordingWxBinding : public WxBinding {
public:
    std::vector<WxWebPageShare> shares;
    QCoro::Task<bool> shareWebPage(WxWebPageShare share) override {
        shares.push_back(std::move(share));
        co_return true;
    }
    QCoro::Task<bool> isWeChatInstalled() override { co_return true; }
};

// The share's answer, or the error it failed with.
QCoro::Task<QString> shareOutcome(WxManager& manager, int scene) {
    // With the error caught here, a failed share can be compared like an answer. Other exceptions
    // still reach the waiting test.
    try {
        const bool answer =
            co_await manager.shareLnWeb("副标题", "png", "邀请", "https://h5.example/i", scene);
        co_return answer ? QStringLiteral("true") : QStringLiteral("false");
    } catch (const WxBindingError& error) {
        co_return QString::fromUtf8(error.what());
    }
}

}  // namespace

TEST(WxManager, SceneZeroSharesToAChatAndAnyOtherToTheTimeline) {
    auto binding = std::make_unique<RecordingWxBinding>();
    // The reference is taken before the move, which hands over ownership but leaves the object at
    // its address.
    RecordingWxBinding& recorded = *binding;
    WxManager manager(std::move(binding));
    // Scene 2 shows that the timeline is the fallback for nonzero values, not a match on 1.
    for (int scene : {0, 1, 2}) {
        EXPECT_EQ(QCoro::waitFor(shareOutcome(manager, scene)), "true");
    }
    ASSERT_EQ(recorded.shares.size(), 3u);
    EXPECT_EQ(recorded.shares[0].scene, WxScene::session);
    EXPECT_EQ(recorded.shares[1].scene, WxScene::timeline);
    EXPECT_EQ(recorded.shares[2].scene, WxScene::timeline);
    const WxWebPageShare& share = recorded.shares[0];
    EXPECT_EQ(share.webPage, "https://h5.example/i");
    EXPECT_EQ(share.title, "邀请");
    EXPECT_EQ(share.description, "副标题");
    EXPECT_EQ(share.thumbnail, "png");
}

TEST(WxManager, OnTheDesktopWeChatIsNotInstalledAndSharesFailAtOnce) {
    WxManager& manager = WxManager::instance();
    EXPECT_EQ(&manager, &WxManager::instance());
    EXPECT_FALSE(QCoro::waitFor(manager.isInstalled()));
    QCoro::Task<QString> outcome = shareOutcome(manager, 1);
    // Readiness is checked before waitFor, which would otherwise hide a delay by running the event
    // loop.
    ASSERT_TRUE(outcome.isReady());  // nothing waits on a binding that is not there
    EXPECT_EQ(QCoro::waitFor(std::move(outcome)), "WeChat is not available on this platform");
}
