#include <gtest/gtest.h>

#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/get_extension.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "main/app_init.h"
#include "motion_wait.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_tab_bar.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/navigator_wrapper.h"
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"
#include "page/windows/app_desktop/window_caption.h"
#include "page/windows/task/task_tab_return.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/idle_tasks.h"
#include "support/keyboard_tab_walk.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"
#include "support/scoped_environment.h"
#include "support/standin_paths.h"
#include "support/test_navigation.h"

namespace {

using Json = nlohmann::ordered_json;

// The root page of each tab, in tab order.
const QStringList kTabRoots = {"MineDesktopPage",      "ExamDesktopPage",  "TaskDesktopPage",
                               "PracticeWindowsPage",  "StudyWindowsPage", "SentencePracticePage",
                               "SchoolDataDesktopPage"};

// A QCoro task starts running at the call, so the count goes up even before anyone awaits the
// result.
QCoro::Task<void> countedTabLoad(int* counter) {
    ++*counter;
    co_return;
}

// The main window with its seven tabs on the stand-in; the exam home's loads only count, and
// the pages' files go to a temporary home folder.
class MainWindowTabsTest : public MainShellTest {
protected:
    void SetUp() override {
        MainShellTest::SetUp();
        ASSERT_TRUE(home_.isValid());
        initializeEntityRegistry();
        scriptProfile(signedInUser(), 200);
        // In place before openMainWindow, because opening the window already runs a home load,
        // awaited at the end of this method.
        MainShellHooks& hooks = mainShellHooks();
        hooks.getExamScore = [this] { return countedTabLoad(&homeLoads); };
        hooks.getMachineListOnline = [this] { return countedTabLoad(&recordLoads); };
        hooks.updateFrequentWordData = [] {};
        hooks.loadStudyIfNeed = [this] { ++studyLoads; };
        // The application's tab switch reaches the window as the post-login load installs it.
        AppProvider& app = globalProvider().readNotifier(appProvider);
        // Works on a copy of the current hooks, so the ones not named here stay installed.
        AppProviderHooks appHooks = app.hooks();
        appHooks.selectIndex = &selectDesktopTab;
        app.setHooks(std::move(appHooks));
        page = openMainWindow();
        ASSERT_NE(page->contentStack(), nullptr);
        logic = mainLogic();
        ASSERT_NE(logic, nullptr);
        // Tests compare homeLoads before and after an action; a first load landing late would be
        // counted as theirs.
        ASSERT_TRUE(QTest::qWaitFor([this] { return homeLoads == 1; }));
    }

    // Order matters: the window goes first, then the closed routes, then the wait for tasks still
    // running, and the base fixture last. The wait is an EXPECT so that the base TearDown runs
    // even when a task hangs.
    void TearDown() override {
        delete page;
        releaseClosedRoutes();
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        MainShellTest::TearDown();
    }

    // Can be null for a tab not shown yet, since its navigator is not built before that;
    // showsTabRoot checks for it.
    Navigator* navigatorAt(int index) const {
        return logic->state().navigatorKeys[static_cast<size_t>(index)]->currentState();
    }

    Navigator* current() const { return logic->getNavigatorKey()->currentState(); }

    void select(int index) { QCoro::waitFor(logic->selectIndex(index)); }

    // Waits until the main window shows `index` with its root page on top.
    bool showsTabRoot(int index) const {
        // The state's index, the visible stack page and the navigator's pages can change at
        // different moments, so one look could catch a half-done switch. Comparing the whole page
        // list also means that a detail page left on top of the root fails.
        return QTest::qWaitFor([this, index] {
            const Navigator* navigator = navigatorAt(index);
            return logic->state().index.value() == index &&
                   page->contentStack()->currentIndex() == index && navigator &&
                   shownPageClasses(*navigator) == QStringList{kTabRoots[index]};
        });
    }

    // Puts a blank page over the current tab's root; the route count goes from 1 to 2 at once,
    // while its transition may still run.
    void pushDetail(const QString& name) {
        current()->push(std::make_unique<Route>(RouteSettings{name, {}}, new QWidget));
    }

    QTemporaryDir home_;
    // Set when the fixture is constructed, before SetUp opens any page, and declared after home_,
    // whose path it reads.
    ScopedEnvironment homeVariable_{"HOME", home_.path().toUtf8()};
    int homeLoads = 0;
    int recordLoads = 0;
    int studyLoads = 0;
    MainWinPage* page = nullptr;
    MainLogic* logic = nullptr;
    ControlsTapper tapper;
};

TEST_F(MainWindowTabsTest, TheBarShowsTheSevenTabsWithTheExamTabCurrentAndOnlyItBuilt) {
    const QStringList titles = {"个人中心", "机考",      "任务",    "练习",
                                "学习",     "常用800句", "学校专属"};
    MainTabBar* bar = page->tabBar();
    ASSERT_NE(bar, nullptr);
    // An ASSERT, as the loop indexes titles by the bar's count.
    ASSERT_EQ(bar->count(), titles.size());
    for (int i = 0; i < bar->count(); ++i) {
        EXPECT_EQ(bar->button(i)->title(), titles[i]);
        EXPECT_EQ(bar->button(i)->isCurrent(), i == MainLogic::kExamTab) << i;
        EXPECT_EQ(logic->state().contents[static_cast<size_t>(i)].tabKey,
                  QStringList({"/mine", "/exam", "/task", "/training", "/study", "/sentence800",
                               "/schoolData"})[i]);
    }
    EXPECT_EQ(logic->state().tab[1].icon, "windows/tabbar_test_n@2x");
    EXPECT_EQ(logic->state().tab[1].selectedIcon, "windows/tabbar_test_p@2x");
    EXPECT_TRUE(showsTabRoot(MainLogic::kExamTab));
    EXPECT_EQ(page->findChildren<NavigatorWrapper*>().size(), 1)
        << "a tab's root page waits until the tab is first shown";
    EXPECT_EQ(testNavigation().currentNavigator(), logic->getNavigatorKey());
}

// By keyboard alone, from the header over the exam home: every control Tab reaches is ringed
// where the learner sees it.
TEST_F(MainWindowTabsTest, EveryTabStopOfTheWindowOnTheExamHomeShowsItsRing) {
    const KeyboardFocusRing ring;
    // QApplication::focusWidget is null while no window is active, and a walk by Tab depends on
    // the focus.
    overlay.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&overlay.window));
    ASSERT_TRUE(showsTabRoot(MainLogic::kExamTab));
    const QList<QWidget*> stops = tabRoundRinged(ring, page);
    saveControlGrab(overlay.window, QStringLiteral("main_window_exam_home_tab_stop"));
    EXPECT_GE(stops.size(), 4) << "the page, its start button and its explanation icons";
}

// The header's tabs, user area and window buttons are Tab stops too, ringed in white on the
// header's accent, and Enter on a tab selects it as a click does.
TEST_F(MainWindowTabsTest, TheHeadersControlsAreTabStopsRingedInWhiteAndEnterSelectsATab) {
    const KeyboardFocusRing ring;
    overlay.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&overlay.window));
    ASSERT_TRUE(showsTabRoot(MainLogic::kExamTab));
    const QList<QWidget*> stops = tabRoundRinged(ring, page);
    QList<QWidget*> header = {page->userArea(), page->minimizeButton(), page->closeButton()};
    for (int i = 0; i < page->tabBar()->count(); ++i) {
        header.append(page->tabBar()->button(i));
    }
    for (QWidget* control : header) {
        EXPECT_TRUE(stops.contains(control)) << tabWalkName(control);
    }

    MainTabButton* task = page->tabBar()->button(MainLogic::kTaskTab);
    // One round of Tab passes each stop once, so stops.size() presses are enough; the bound also
    // ends the loop when the focus never lands on the tab.
    for (int step = 0; step < stops.size() && QApplication::focusWidget() != task; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), task);
    ASSERT_EQ(ring.ringed(), task);
    // The true variant of the style is the one for the header's accent background.
    EXPECT_EQ(ring.ring()->styleSheet(), KeyboardFocusRing::styleSheet(true));
    saveControlGrab(overlay.window, QStringLiteral("main_window_header_tab_stop"));
    QTest::keyClick(task, Qt::Key_Return);
    EXPECT_TRUE(showsTabRoot(MainLogic::kTaskTab));
}

// Each index shows its tab on its root page, unwinds the tab left behind, reloads the home and
// the profile; only the study tab loads the study courses.
TEST_F(MainWindowTabsTest, EveryIndexShowsItsTabAndUnwindsTheOneLeft) {
    int previous = MainLogic::kExamTab;
    // The window starts on tab 1, so leaving it for 0 and coming back to it last makes each tab
    // both entered and left once.
    for (const int index : {0, 2, 3, 4, 5, 6, 1}) {
        SCOPED_TRACE(index);
        // Gives the tab about to be left something to unwind: two routes now, one after the
        // switch.
        pushDetail(RouteTables::tabRouteName(previous) + "/detail");
        ASSERT_EQ(current()->routes().size(), 2);
        const int loads = homeLoads;
        const int studies = studyLoads;
        const qsizetype profiles = server().requests(kUserInfoPath).size();
        select(index);
        ASSERT_TRUE(showsTabRoot(index));
        EXPECT_EQ(testNavigation().currentNavigator(), logic->getNavigatorKey());
        EXPECT_EQ(navigatorAt(previous)->routes().size(), 1) << "the tab left is at its root";
        EXPECT_TRUE(page->tabBar()->button(index)->isCurrent());
        EXPECT_FALSE(page->tabBar()->button(previous)->isCurrent());
        // A lower bound is enough here; the exact count is checked where a navigator returns to
        // its root.
        EXPECT_TRUE(QTest::qWaitFor([&] { return homeLoads > loads; }));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return server().requests(kUserInfoPath).size() > profiles; }));
        // The difference is 1 on the study tab and 0 on the six others.
        EXPECT_EQ(studyLoads - studies, index == MainLogic::kStudyTab ? 1 : 0);
        previous = index;
    }
    // Up from one at the start: a tab once built stays alive when it is left.
    EXPECT_EQ(page->findChildren<NavigatorWrapper*>().size(), 7);
}

TEST_F(MainWindowTabsTest, AClickOnATabSelectsItAndAClickOnTheCurrentOneChangesNothing) {
    // The second 3 is the click on the tab already current; the final 1 comes back to the exam
    // tab, built at the start.
    for (const int index : {3, 3, 0, 6, 1}) {
        SCOPED_TRACE(index);
        const int loads = homeLoads;
        const bool wasCurrent = logic->state().index.value() == index;
        tapper.tap(page->tabBar()->button(index));
        ASSERT_TRUE(showsTabRoot(index));
        if (wasCurrent) {
            ASSERT_TRUE(waitForStillAndIdle());  // a reload would have been asked for
            EXPECT_EQ(homeLoads, loads);
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return homeLoads > loads; }));
        }
    }
}

// The question holds for a click as for a call: a page that keeps the learner keeps the tab.
TEST_F(MainWindowTabsTest, AClickOnATabAsksThePageHoldingWorkFirst) {
    // The guarded page counts each question and, built with false, refuses to be left.
    int asked = 0;
    logic->getNavigatorKey()->currentState()->push(std::make_unique<Route>(
        RouteSettings{"/tab1/work", {}}, new MainWindowGuardedPage(&asked, false)));
    ASSERT_TRUE(QTest::qWaitFor([this] { return current()->routes().size() == 2; }));
    ASSERT_TRUE(waitForStillApp());  // the push transition
    tapper.tap(page->tabBar()->button(MainLogic::kTaskTab));
    EXPECT_TRUE(QTest::qWaitFor([&asked] { return asked == 1; })) << asked;
    EXPECT_EQ(logic->state().index.value(), MainLogic::kExamTab);
}

// The refusals hold for a click as for a call: during a test the bar's click changes nothing.
TEST_F(MainWindowTabsTest, AClickDuringATestIsRefusedWithTheTestsPrompt) {
    // The hook below keeps a reference to this list, so both hooks are cleared at the end, before
    // it goes out of scope.
    QStringList prompts;
    mainShellHooks().isExamTesting = [] { return true; };
    mainShellHooks().showInterruptDialog = [&prompts](const QString& text) { prompts << text; };
    tapper.tap(page->tabBar()->button(MainLogic::kTaskTab));
    ASSERT_TRUE(QTest::qWaitFor([&prompts] { return !prompts.isEmpty(); }, 5000));
    EXPECT_EQ(prompts, QStringList{"考试过程中"});
    EXPECT_EQ(logic->state().index.value(), MainLogic::kExamTab);
    mainShellHooks().isExamTesting = nullptr;
    mainShellHooks().showInterruptDialog = nullptr;
}

TEST_F(MainWindowTabsTest, EveryTabReloadsTheHomeOnceWhenItsNavigatorReturnsToItsRoot) {
    for (int index = 0; index < 7; ++index) {
        SCOPED_TRACE(index);
        select(index);
        ASSERT_TRUE(showsTabRoot(index));
        // Selecting the tab starts loads of its own. They have to be over before the baseline is
        // taken, or the exact counts below would include them.
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        const int loads = homeLoads;
        pushDetail(RouteTables::tabRouteName(index) + "/first");
        pushDetail(RouteTables::tabRouteName(index) + "/second");
        // From three routes to two: a detail page is still on top, so no reload is due.
        current()->pop();
        ASSERT_TRUE(waitForStillAndIdle());
        EXPECT_EQ(homeLoads, loads) << "a pop between deeper pages";
        current()->pop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return homeLoads == loads + 1; }));
        // Reaching loads + 1 does not rule out a second reload on its way; the count is read again
        // once everything is idle.
        ASSERT_TRUE(waitForStillAndIdle());
        EXPECT_EQ(homeLoads, loads + 1);
    }
}

// Pages opened by name, by builder and their way back stay on the tab they were opened in.
TEST_F(MainWindowTabsTest, NamedAndBuiltPagesOpenAndCloseOnTheCurrentTab) {
    struct Case {
        int tab;
        QString name;
        QString page;
    };
    const Case cases[] = {
        {MainLogic::kStudyTab, "/study/courseDetail", "CourseDetailWinPage"},
        {MainLogic::kMineTab, "/task/integralStatistics", "IntegralStatisticsPage"},
        {MainLogic::kTaskTab, "/task/commentCenter", "CommentCenterPage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        select(c.tab);
        ASSERT_TRUE(showsTabRoot(c.tab));
        ASSERT_TRUE(GetExtension::toNamedAuto(c.name).has_value());
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return shownPageClasses(*navigatorAt(c.tab)) == QStringList({kTabRoots[c.tab], c.page});
        }));
        // Once for the named page and once for the built one, the way back has to end on the same
        // tab's root.
        GetExtension::backAuto();
        ASSERT_TRUE(showsTabRoot(c.tab));
        ASSERT_TRUE(ones().to([] { return new QWidget; }).has_value());
        EXPECT_EQ(navigatorAt(c.tab)->routes().size(), 2);
        ones().back();
        ASSERT_TRUE(showsTabRoot(c.tab));
        // Frees the closed pages before the next case opens its own.
        releaseClosedRoutes();
    }
}

// The application's tab switch and the task return of the result pages land on the tab they
// name.
TEST_F(MainWindowTabsTest, TheApplicationsTabSwitchSelectsTheTabItNames) {
    for (const int index : {0, 2, 3, 4, 5, 6, 1}) {
        SCOPED_TRACE(index);
        // Goes through the selectIndex hook SetUp installed, so the window must follow along with
        // the provider's own index.
        globalProvider().readNotifier(appProvider).jumpToPage(index);
        EXPECT_TRUE(showsTabRoot(index));
        EXPECT_EQ(globalProvider().read(appProvider).currentIndex, index);
    }
}

TEST_F(MainWindowTabsTest, AResultsReturnToTheTaskTabLandsOnIt) {
    select(MainLogic::kTrainingTab);
    ASSERT_TRUE(showsTabRoot(MainLogic::kTrainingTab));
    auto* result = new QWidget;
    current()->push(std::make_unique<Route>(RouteSettings{"/tab3/result", {}}, result));
    ASSERT_TRUE(QTest::qWaitFor([&] { return current()->routes().size() == 2; }));
    // Runs from the result page, which goes away on the training tab while the task tab comes up;
    // the last check sees that one route is left there.
    backToTaskTab(
        result, [] { showMainTaskTab(appContext().shell()); }, appContext().delayScheduler());
    EXPECT_TRUE(showsTabRoot(MainLogic::kTaskTab));
    EXPECT_EQ(navigatorAt(MainLogic::kTrainingTab)->routes().size(), 1);
}

TEST_F(MainWindowTabsTest, ThePersonalCentresAllLinksOpenTheExamAndTheTaskTabs) {
    const struct {
        const char* link;
        int tab;
    } cases[] = {{"mineScoreCurveAll", MainLogic::kExamTab}, {"mineTaskAll", MainLogic::kTaskTab}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The tap of the previous case left this tab, so each case starts by coming back to it.
        select(MainLogic::kMineTab);
        ASSERT_TRUE(showsTabRoot(MainLogic::kMineTab));
        QWidget* link = nullptr;
        // The page's content may come up after its tab does, and a hidden link can't be tapped, so
        // both presence and visibility are awaited.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            link = navigatorAt(MainLogic::kMineTab)->findChild<QWidget*>(c.link);
            return link != nullptr && link->isVisible();
        }));
        tapper.tap(link);
        EXPECT_TRUE(showsTabRoot(c.tab));
    }
}

TEST_F(MainWindowTabsTest, TheSentencePagesGoToTestOpensTheExamTab) {
    // A round with an id but no sentences gives the start button its "go to the test" title,
    // checked below before the tap.
    const Json daily = {{"roundId", "round_1"},
                        {"level", ""},
                        {"allManuallyMastered", false},
                        {"sentences", Json::array()}};
    const Json envelope = {{"success", true}, {"code", 200}, {"msg", "ok"}, {"data", daily}};
    server().script(StandinServer::Script(QStringLiteral("/zelTestDuxue/commonSentence/dailyList"))
                        .body(QByteArray::fromStdString(envelope.dump()))
                        .times(5));
    // The tab's page is built when first shown, so the reply has to be scripted before this.
    select(MainLogic::kSentence800Tab);
    ASSERT_TRUE(showsTabRoot(MainLogic::kSentence800Tab));
    auto* sentences = navigatorAt(MainLogic::kSentence800Tab)->findChild<SentencePracticePage*>();
    ASSERT_NE(sentences, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !sentences->isLoading() && appContext().tasks().running() == 0; }, 10000));
    QCoro::waitFor(sentences->_selectTab(0));
    ASSERT_NE(sentences->startButton(), nullptr);
    ASSERT_EQ(sentences->startButton()->title(), "前往测试");
    tapper.tap(sentences->startButton()->tapArea());
    EXPECT_TRUE(showsTabRoot(MainLogic::kExamTab));
}

}  // namespace
