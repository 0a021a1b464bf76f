/*
 * Drives per-tab navigators directly and through ones(), and checks which pages each stack shows,
 * which changes reach the device check and what ones() records. The first tests use a
 * NavigatorWrapper alone. The DesktopTabsTest fixture puts two in a stacked widget and hands their
 * keys to a fake host, so that pages opened through ones() land in the selected tab. The page
 * names kept by ones() outlive a test, so the tests that compare them start from a cleared list.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QStackedWidget>

#include "framework/vodu_vodez.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/get_route.h"
#include "new/route/navigator_wrapper.h"
#include "support/route_test_pages.h"

namespace {

NavigatorWrapperConfig tabConfig(int index, const QString& key,
                                 NavigatorKey* navigatorKey = nullptr,
                                 std::function<void()> onReturnToRoot = {}) {
    NavigatorWrapperConfig config;
    config.tabIndex = index;
    config.tabKey = key;
    config.tabNavigatorKey = navigatorKey;
    config.onReturnToRoot = std::move(onReturnToRoot);
    return config;
}

QString pushedNamedPage(NavigatorWrapper& tab, const QString& name) {
    // A fatal ASSERT can't be used in a function that returns a value, so a failed push is
    // reported here and the helper still gives back the page on top.
    EXPECT_TRUE(tab.navigator()->pushNamed(name).has_value()) << name.toStdString();
    return shownPageClass(tab.navigator()->currentRoute());
}

TEST(NavigatorWrapper, ResolvesNamesInsideItsTabAndFallsBackToTheTabRoot) {
    NavigatorKey key;
    NavigatorWrapper tab(tabConfig(1, "/exam", &key), routeTestTables());
    // The wrapper attaches the key during construction, so the key finds the navigator before any
    // page is pushed.
    EXPECT_EQ(key.currentState(), tab.navigator());
    EXPECT_EQ(tab.navigator()->routes().first()->name(), "/");

    // All cases push onto one navigator, so routes pile up and just the top one is compared. A
    // path with another tab's prefix, "/tab2/study/courseDetail", still resolves inside tab 1,
    // while "/unknown" ends at the same page as "/".
    const struct {
        const char* name;
        const char* page;
    } cases[] = {
        {"/", "ExamRootTestPage"},
        {"/exam", "ExamRootTestPage"},
        {"/tab1/exam/detail", "DetailTestPage"},
        {"/tab2/study/courseDetail", "DesktopCourseTestPage"},
        {"/home", "HomeTestPage"},
        {"/unknown", "ExamRootTestPage"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pushedNamedPage(tab, c.name), c.page) << c.name;
    }
}

TEST(NavigatorWrapper, ATabKeyMissingFromTheTablesUsesItsIndexOrShowsAnEmptyBox) {
    // With a key the tables lack, index 2 still picks the root page of that tab. Index 7 has no
    // page either, and the wrapper then shows the empty box instead of failing.
    NavigatorWrapper byIndex(tabConfig(2, "/gone"), routeTestTables());
    EXPECT_EQ(shownPageClasses(*byIndex.navigator()), QStringList{"StudyRootTestPage"});

    NavigatorWrapper beyondTheTabs(tabConfig(7, "/gone"), routeTestTables());
    EXPECT_EQ(shownPageClasses(*beyondTheTabs.navigator()), QStringList{"empty box"});
}

TEST(NavigatorWrapper, TwoTabsOfOneIndexWithoutKeysKeepTheirOwnStacks) {
    NavigatorWrapper tab(tabConfig(5, "/mine"), routeTestTables());
    NavigatorWrapper again(tabConfig(5, "/mine"), routeTestTables());
    // Both wrappers have the same index and key and no NavigatorKey. The push must raise the first
    // stack to 2 (root and new page) and leave the second at its root.
    tab.navigator()->push(getRoute({}, new OtherTestPage));
    EXPECT_EQ(tab.navigator()->routes().size(), 2);
    EXPECT_EQ(again.navigator()->routes().size(), 1);
    releaseClosedRoutes();
}

TEST(NavigatorWrapper, EveryChangeRunsTheDeviceCheckAndAPopToTheFirstPageReturnsToRoot) {
    // The recorder has to exist before the wrapper, because building the wrapper already pushes
    // the root and "push /" is the first entry expected below.
    DeviceCheckRecorder checks;
    int returnsToRoot = 0;
    NavigatorWrapper tab(tabConfig(1, "/exam", nullptr, [&] { ++returnsToRoot; }),
                         routeTestTables());
    Navigator& navigator = *tab.navigator();

    navigator.pushNamed("/tab1/exam/detail");
    navigator.push(getRoute({}, new OtherTestPage));
    // The replacement keeps the depth at three: root, detail, HomeTestPage. The first pop uncovers
    // the detail page and the second the root, so the callback runs once, on the second.
    navigator.pushReplacement(getRoute({}, new HomeTestPage));
    navigator.pop();
    EXPECT_EQ(returnsToRoot, 0);  // from the third page to the second
    navigator.pop();
    EXPECT_EQ(returnsToRoot, 1);

    // A pop is recorded under the route that leaves, not the one uncovered. Routes pushed by name
    // keep that name, and those made by getRoute() without one go by their page class.
    EXPECT_EQ(checks.sources,
              QStringList({"push /", "push /tab1/exam/detail", "push OtherTestPage",
                           "replace HomeTestPage", "pop HomeTestPage", "pop /tab1/exam/detail"}));
    releaseClosedRoutes();
}

// The main window's tabs: each a navigator with a key of its own, one shown at a time.
class DesktopTabsTest : public ::testing::Test {
protected:
    // host_ receives the addresses of both keys before any wrapper exists; the wrappers built in
    // the loop then attach their navigators to those same keys. Tab 0 has the "/mine" root and tab
    // 1 the "/exam" root.
    DesktopTabsTest() : host_({&keys_[0], &keys_[1]}) {
        for (int i = 0; i < 2; ++i) {
            tabs_[i] = new NavigatorWrapper(
                tabConfig(i, i == 0 ? "/mine" : "/exam", &keys_[i], [this] { ++returnsToRoot_; }),
                routeTestTables());
            // addWidget passes ownership to window_, so tabs_ holds plain pointers that must not
            // be deleted here.
            window_.addWidget(tabs_[i]);
        }
        ones().clearPageNames();
    }
    ~DesktopTabsTest() override {
        ones().clearPageNames();
        releaseClosedRoutes();
    }

    // Moves the host's selection and the visible widget together, as neither follows the other by
    // itself in this fixture.
    void selectTab(int index) {
        host_.select(index);
        window_.setCurrentIndex(index);
    }
    Navigator& tab(int index) { return *tabs_[index]->navigator(); }

    DeviceCheckRecorder checks_;
    // The order of these members matters. They are destroyed from last to first, so window_
    // deletes the wrappers while the keys, the host and the recorder they may use still exist.
    NavigatorKey keys_[2];
    FakeMainTabHost host_;
    QStackedWidget window_;
    NavigatorWrapper* tabs_[2] = {};
    int returnsToRoot_ = 0;
};

TEST_F(DesktopTabsTest, EachTabKeepsItsOwnStackAcrossTabSwitches) {
    // No tab has been selected yet: the test relies on the host starting at tab 0, which therefore
    // gets this page.
    ones().to([] { return new DetailTestPage; });
    selectTab(1);
    ones().to([] { return new OtherTestPage; });
    ones().to([] { return new DetailTestPage; });
    selectTab(0);

    EXPECT_EQ(shownPageClasses(tab(0)), QStringList({"MineRootTestPage", "DetailTestPage"}));
    EXPECT_EQ(shownPageClasses(tab(1)),
              QStringList({"ExamRootTestPage", "OtherTestPage", "DetailTestPage"}));
    EXPECT_EQ(window_.currentWidget(), tabs_[0]);

    // Tab 0 is selected again, so back() takes its second page away and uncovers its root. That is
    // the one return to root counted, and tab 1 keeps its three pages.
    ones().back();
    EXPECT_EQ(shownPageClasses(tab(0)), QStringList{"MineRootTestPage"});
    EXPECT_EQ(tab(1).routes().size(), 3);
    EXPECT_EQ(returnsToRoot_, 1);
}

TEST_F(DesktopTabsTest, PageNamesFollowToBackAndReplaceDesktopButNotReplace) {
    // Each step starts from the state the step before it left. Opening A twice pushes two pages
    // but records one name, so the stack is root, A, A, MineRootTestPage once the replacements are
    // done. The first back() drops the last name, the second the remaining one while the lower A
    // still shows, and the third reaches the root with no name to drop.
    const struct {
        const char* step;
        std::function<void()> run;
        QStringList names;
        QString top;
    } steps[] = {
        {"to A",
         [] { ones().to([] { return new DetailTestPage; }); },
         {"DetailTestPage"},
         "DetailTestPage"},
        {"to A again",
         [] { ones().to([] { return new DetailTestPage; }); },
         {"DetailTestPage"},
         "DetailTestPage"},
        {"to B",
         [] { ones().to([] { return new OtherTestPage; }); },
         {"DetailTestPage", "OtherTestPage"},
         "OtherTestPage"},
        {"replace",
         [] { ones().replace([] { return new HomeTestPage; }); },
         {"DetailTestPage", "OtherTestPage"},
         "HomeTestPage"},
        {"replaceDesktop",
         [] { ones().replaceDesktop([] { return new MineRootTestPage; }); },
         {"DetailTestPage", "MineRootTestPage"},
         "MineRootTestPage"},
        {"back", [] { ones().back(); }, {"DetailTestPage"}, "DetailTestPage"},
        {"back", [] { ones().back(); }, {}, "DetailTestPage"},
        {"back with no names left", [] { ones().back(); }, {}, "MineRootTestPage"},
    };
    for (const auto& s : steps) {
        s.run();
        EXPECT_EQ(ones().pageNames(), s.names) << s.step;
        EXPECT_EQ(shownPageClass(tab(0).currentRoute()), s.top) << s.step;
    }
}

TEST_F(DesktopTabsTest, ToBuildsThePageOnceAndItsFutureGivesTheBackResult) {
    // The counter runs across tests in the process, so the check is on the difference and not on
    // the total.
    const int builtBefore = OtherTestPage::built;
    std::optional<QFuture<QVariant>> result =
        ones().to([] { return new OtherTestPage; }, QStringLiteral("args"));
    EXPECT_EQ(OtherTestPage::built, builtBefore + 1);
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(tab(0).currentRoute()->name(), "OtherTestPage");
    EXPECT_EQ(tab(0).currentRoute()->arguments(), QVariant("args"));
    EXPECT_EQ(ones().getArgs(tab(0).currentRoute()->page()), QVariant("args"));
    EXPECT_FALSE(result->isFinished());

    // The future stays open while the page is on the stack; the value given to back() is what
    // completes it.
    ones().back(42);
    ASSERT_TRUE(result->isFinished());
    EXPECT_EQ(result->result(), QVariant(42));
}

TEST(VoduVodez, OutsideTheMainWindowNothingIsPushedButTheNameIsRecorded) {
    ones().clearPageNames();
    const int aliveBefore = OtherTestPage::alive;
    const int builtBefore = OtherTestPage::built;
    // No fixture provides tabs here, so to() gives no future. The builder has run all the same,
    // and the page's class name is recorded; replace() further down leaves the builder uncalled.
    EXPECT_FALSE(ones().to([] { return new OtherTestPage; }).has_value());
    EXPECT_EQ(ones().pageNames(), QStringList{"OtherTestPage"});
    EXPECT_EQ(OtherTestPage::built, builtBefore + 1);
    EXPECT_EQ(OtherTestPage::alive, aliveBefore);  // the unused page is not kept
    EXPECT_FALSE(ones().replace([] { return new OtherTestPage; }).has_value());
    EXPECT_EQ(OtherTestPage::built, builtBefore + 1);
    ones().clearPageNames();
}

TEST(VoduVodez, AFailingBuilderIsLoggedAndGivesAFinishedFutureWithNone) {
    testing::internal::CaptureStdout();
    std::optional<QFuture<QVariant>> result = ones().to([]() -> QWidget* { return nullptr; });
    // The captured output is collected before the first ASSERT, since a fatal failure would
    // otherwise leave the test with capturing still switched on.
    const std::string log = testing::internal::GetCapturedStdout();
    // A failed build differs from having no main window: there is a future, already finished and
    // holding an invalid QVariant, so a caller waiting on it isn't left hanging.
    ASSERT_TRUE(result.has_value());
    ASSERT_TRUE(result->isFinished());
    EXPECT_FALSE(result->result().isValid());
    EXPECT_NE(log.find("Navigation error: "), std::string::npos);
}

TEST(VoduVodez, GetArgsOfAWidgetNoRouteHoldsFails) {
    QWidget loose;
    EXPECT_THROW(ones().getArgs(&loose), std::logic_error);
}

}  // namespace
