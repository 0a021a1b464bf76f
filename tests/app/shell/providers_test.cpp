/*
 * Covers the provider holder and containers, the tab switches of AppProvider, and the lookups for
 * password texts and grade badges. The tab tests put counting and recording hooks in place of the
 * side effects, then compare them with the state jumpToPage leaves.
 */
#include <gtest/gtest.h>

#include "common/provider/app_providers.h"
#include "constant/exam_constants.h"
#include "framework/desktop_navigator_update.h"
#include "framework/service_locator.h"
#include "main/app_init.h"

namespace {

TEST(ProvidersTest, TheContainerSlotIsSetOnceAndListenersHearLaterChangesOnly) {
    GlobalProviders holder;
    EXPECT_THROW(holder.container(), std::logic_error);
    holder.setContainer(std::make_shared<ProviderContainer>());
    EXPECT_THROW(holder.setContainer(std::make_shared<ProviderContainer>()), std::logic_error);

    // The factory builds the notifier with 5, and readNotifier and read then reach that same
    // notifier, so the 6 set through one is seen through the other.
    const Provider<StateNotifier<int>> counter{
        [](ProviderContainer&) { return std::make_unique<StateNotifier<int>>(5); }};
    std::vector<std::pair<int, int>> heard;
    // Listening does not report the current 5; the first call comes with the change and carries
    // the pair 5, 6.
    holder.listen(
        counter, [&](const int& previous, const int& next) { heard.emplace_back(previous, next); });
    EXPECT_TRUE(heard.empty());
    holder.readNotifier(counter).setState(6);
    EXPECT_EQ(holder.read(counter), 6);
    EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{5, 6}}));
}

TEST(ProvidersTest, TheAlgorithmConstantsKeepTheirFirstRead) {
    setupServiceLocator(getIt());
    ProviderContainer container;
    const CoreAlgorithmModel first = container.notifier(coreAlgorithmProvider).state();
    OnlineParamProvider& params = container.notifier(onlineParamProvider);
    OnlineParamModel changed = params.state();
    // A new object replaces the shared constants, so the old ones stay as they were, and the 11
    // makes certain that the two scores differ.
    auto constants = std::make_shared<CoreAlgorithmModel>(*changed.algorithmModel);
    constants->coreScore = first.coreScore + 11;
    changed.algorithmModel = constants;
    params.setState(changed);
    EXPECT_EQ(container.notifier(coreAlgorithmProvider).state().coreScore, first.coreScore);
}

struct TabSwitch {
    int64_t from;
    int64_t to;
    int pauses;
    int tabChanges;
};

class ProvidersTabTest : public ::testing::TestWithParam<TabSwitch> {};

// Pausing and the navigator count depend on a real change of tab, loading and selecting do not: 0
// to 0 gives no pause but still loads and selects 0, while 0 to 2 gives one of each.
TEST_P(ProvidersTabTest, ATabSwitchPausesAndCountsOnlyForAnotherTab) {
    AppProvider app(AppModel{}.copyWith(GetParam().from));
    const auto controller = app.state().pageController;
    int pauses = 0;
    QList<int64_t> loads;
    QList<int64_t> selected;
    AppProviderHooks hooks;
    hooks.pauseAllPlayers = [&] { ++pauses; };
    hooks.startTabLoads = [&](int64_t index) { loads << index; };
    hooks.selectIndex = [&](int64_t index) { selected << index; };
    app.setHooks(hooks);
    // The counter outlasts a single case and earlier ones may have raised it, so only the
    // difference counts.
    const int before = desktopNavigatorUpdate().value();
    app.jumpToPage(GetParam().to);
    EXPECT_EQ(pauses, GetParam().pauses);
    EXPECT_EQ(desktopNavigatorUpdate().value() - before, GetParam().tabChanges);
    EXPECT_EQ(loads, QList<int64_t>{GetParam().to});
    EXPECT_EQ(selected, QList<int64_t>{GetParam().to});
    EXPECT_EQ(app.state().currentIndex, GetParam().to);
    EXPECT_EQ(app.state().pageController, controller);
}

INSTANTIATE_TEST_SUITE_P(Tabs, ProvidersTabTest,
                         ::testing::Values(TabSwitch{0, 0, 0, 0}, TabSwitch{0, 2, 1, 1},
                                           TabSwitch{3, 1, 1, 1}));

TEST(ProvidersTest, AFailingTabLoadStillSelectsTheTab) {
    AppProvider app(AppModel{});
    AppProviderHooks hooks;
    // jumpToPage has to contain this exception, as one that escaped would end the test before the
    // index is checked.
    hooks.startTabLoads = [](int64_t) { throw std::runtime_error("load"); };
    app.setHooks(hooks);
    app.jumpToPage(4);
    EXPECT_EQ(app.state().currentIndex, 4);
}

TEST(ProvidersTest, PasswordChangeFailuresShowTheirTexts) {
    // 405 is the code tried with both values of handler, and the flag picks its text. A missing
    // code gets the same general text as 500.
    const struct {
        std::optional<int64_t> code;
        bool handler;
        const char* text;
    } cases[] = {
        {407, false, "请输入正确的验证码"}, {408, true, "请输入正确的验证码"},
        {405, true, "原密码错误"},          {405, false, "请输入正确的原密码"},
        {500, false, "修改失败"},           {std::nullopt, false, "修改失败"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(passwordChangeFailureText(c.code, c.handler), QString::fromUtf8(c.text));
    }
}

TEST(ProvidersTest, GradeNamesGiveTheirBadges) {
    // These two names lead to one result, and a grade without a badge gives nullopt instead of an
    // empty path.
    EXPECT_EQ(examLevelBadge("无等级"), examLevelBadge("不入级"));
    EXPECT_EQ(examLevelBadge("一级甲等"),
              QString("assets/image/machine_exam/result/badge_text_yijia.png"));
    EXPECT_EQ(examLevelBadge("四级"), std::nullopt);
}

}  // namespace
