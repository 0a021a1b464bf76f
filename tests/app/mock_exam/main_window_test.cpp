#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QStackedWidget>
#include <QTest>
#include <QUrlQuery>

#include "framework/controller_registry.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_shell_loads.h"
#include "new/pages/main/main_tab_bar.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/route_page.h"
#include "page/windows/app_desktop/change_name_dialog.h"
#include "page/windows/app_desktop/window_caption.h"
#include "page/windows/exam/page/exam_desktop_page.h"
#include "support/controls_grab.h"
#include "support/idle_tasks.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"
#include "support/test_navigation.h"

namespace {

// The hooks of the exam home's loads and of the switch refusals, counting what ran.
struct MainHookRecord {
    // These start at zero, but a MainWindowTest body begins after one home load has run, so the
    // tests compare with a value read earlier, reset the record, or allow for that first load.
    int examScoreLoads = 0;
    int frequentWordUpdates = 0;
    int recordLoads = 0;
    int leaveQuestions = 0;
    QStringList interrupts;
};

// A QCoro task starts running when it is called, so the counter rises with the call of the hook,
// before anything awaits the result. The pointer must stay valid for that call.
QCoro::Task<void> countedMainLoad(int* counter) {
    ++*counter;
    co_return;
}

QCoro::Task<void> failingMainLoad() {
    throw std::runtime_error("totals unreachable");
    // Never reached, but its presence makes the function a coroutine: the exception is kept in the
    // task and comes out where the load is awaited, not at the call of the hook.
    co_return;
}

QCoro::Task<bool> countedRetry(int* retries) {
    ++*retries;
    co_return false;
}

// True when the home load ended with a failure.
QCoro::Task<bool> homeLoadFailed(MainLogic* logic) {
    try {
        // Only exceptions derived from std::exception count as a failed load; another type would
        // pass on to the caller of waitFor.
        co_await logic->loadMachineHomeData();
    } catch (const std::exception&) {
        co_return true;
    }
    co_return false;
}

QCoro::Task<void> catchingSelect(MainLogic* logic, int index) {
    try {
        // An exception from the switch is dropped on purpose, so the tests judge a selection by
        // the state it leaves behind, not by how the task ended.
        co_await logic->selectIndex(index);
    } catch (...) {
    }
}

// The main window frame among the application's widgets, if one exists.
MainWinPage* mainFrameShown() {
    // allWidgets() also lists hidden and parentless widgets, so a frame is found even before it is
    // shown.
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* frame = qobject_cast<MainWinPage*>(widget)) {
            return frame;
        }
    }
    return nullptr;
}

// The main window in the overlay's window, ready once its controller built the frame.
class MainWindowTest : public MainShellTest {
protected:
    void SetUp() override {
        MainShellTest::SetUp();
        scriptProfile(signedInUser(), 20);
        // The hooks must be in place before openMainWindow(), since the first home load leaves
        // while the window opens. Set afterwards, they would miss it, and the wait for
        // examScoreLoads == 1 below would run out.
        MainShellHooks& hooks = mainShellHooks();
        hooks.getExamScore = [this] { return countedMainLoad(&record.examScoreLoads); };
        hooks.getMachineListOnline = [this] { return countedMainLoad(&record.recordLoads); };
        hooks.updateFrequentWordData = [this] { ++record.frequentWordUpdates; };
        hooks.showInterruptDialog = [this](const QString& text) { record.interrupts << text; };
        page = openMainWindow();
        ASSERT_NE(page->contentStack(), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return record.examScoreLoads == 1; }));
        // The controller is looked up again on each poll and stored once it exists; later tests
        // use `logic` without checking it, so SetUp() must not end before this holds.
        ASSERT_TRUE(QTest::qWaitFor([this] { return (logic = mainLogic()) != nullptr; }, 10000));
        settle();
    }

    void TearDown() override {
        // The hooks hold pointers into this fixture, so the window that triggers them is deleted
        // while `record` is still alive, and before the base fixture is taken down.
        delete page;
        releaseClosedRoutes();
        MainShellTest::TearDown();
    }

    Navigator* examNavigator() const {
        NavigatorKey* key = logic->getNavigatorKey();
        return key ? key->currentState() : nullptr;
    }

    // The loads and moves the last step set going are over.
    static void settle() { ASSERT_TRUE(waitForStillAndIdle()); }

    MainHookRecord record;
    // Null until the window opens, so the delete in TearDown() does nothing when SetUp() stopped
    // before that.
    MainWinPage* page = nullptr;
    MainLogic* logic = nullptr;
};

// The exam home's first loads leave before the frame builds its tabs, so that they travel while
// it builds.
TEST_F(MainShellTest, TheFirstHomeLoadsLeaveBeforeTheFrameIsBuilt) {
    scriptProfile(signedInUser(), 20);
    MainHookRecord record;
    // Three states matter: empty while no load has run, then true or false for whether the frame
    // had its content stack at the first load. Later loads leave the value alone.
    std::optional<bool> frameBuiltAtFirstLoad;
    mainShellHooks().getExamScore = [&record, &frameBuiltAtFirstLoad] {
        if (!frameBuiltAtFirstLoad) {
            const MainWinPage* frame = mainFrameShown();
            frameBuiltAtFirstLoad = frame && frame->contentStack();
        }
        return countedMainLoad(&record.examScoreLoads);
    };
    mainShellHooks().getMachineListOnline = [&record] {
        return countedMainLoad(&record.recordLoads);
    };
    MainWinPage* page = openMainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&record] { return record.examScoreLoads == 1; }));
    // An empty optional does not equal false, so this also fails when no load ever reached the
    // hook.
    EXPECT_EQ(frameBuiltAtFirstLoad, false);
    EXPECT_NE(page->contentStack(), nullptr);
    delete page;
    releaseClosedRoutes();
}

TEST_F(MainWindowTest, TheHeaderShowsTheUserOverTheExamHome) {
    ASSERT_NE(page->header(), nullptr);
    EXPECT_EQ(page->header()->height(), MainWinPage::kHeaderHeight);
    EXPECT_EQ(page->header()->width(), page->width());
    EXPECT_EQ(page->userNameView()->displayedText(), "李同学");
    ASSERT_EQ(logic->state().tab.size(), 7u);
    EXPECT_EQ(logic->state().tab[1].title, "机考");
    EXPECT_EQ(logic->state().index.value(), MainLogic::kExamTab);
    // The stack holds one page per tab, so the controller's index and the stack's current index
    // share the same numbering; the switch tests check both, as one could move without the other.
    ASSERT_EQ(page->contentStack()->count(), 7);
    EXPECT_EQ(page->contentStack()->currentIndex(), MainLogic::kExamTab);
    ASSERT_NE(examNavigator(), nullptr);
    EXPECT_EQ(shownPageClasses(*examNavigator()), QStringList{"ExamDesktopPage"});
    EXPECT_EQ(testNavigation().currentNavigator(), logic->getNavigatorKey());
    EXPECT_NE(page->findChild<ExamDesktopPage*>(), nullptr);
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("main_window")));
}

// Counts the presses that reach a widget itself.
class MainWindowPressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            ++presses;
        }
        // Returning false lets the press go on to the widget, so counting does not change what the
        // click does.
        return false;
    }
};

// The header's free width moves the window, but only once the pointer is dragged: a press on
// a tab stays with the tab, so that a quick click never leaves the window on the pointer.
TEST_F(MainWindowTest, APressOnATabNeverReachesTheWindowDragArea) {
    auto* drag = page->header()->findChild<WindowDragArea*>();
    ASSERT_NE(drag, nullptr);
    MainWindowPressCounter counter;
    drag->installEventFilter(&counter);
    QTest::mouseClick(page->tabBar()->button(MainLogic::kExamTab), Qt::LeftButton);
    EXPECT_EQ(counter.presses, 0);
    // This click proves that the counter works. Without it, a filter that saw nothing at all would
    // pass the zero check above.
    QTest::mouseClick(drag, Qt::LeftButton, {}, QPoint(4, drag->height() / 2));
    EXPECT_EQ(counter.presses, 1) << "the free width still takes its presses";
}

TEST_F(MainWindowTest, TheHeaderHidesForAMachineExamUntilTheTabIsShownAgain) {
    const QWidget* slot = page->header()->parentWidget();
    const QWidget* tabBar = page->tabBar();
    ASSERT_NE(tabBar, nullptr);
    // The machine exam hides the whole slot around the header, while hindTab(true) alone hides
    // just the tab bar. Calling hindTab(true) on top must not bring the slot back; hindTab(false)
    // undoes both at once.
    logic->hideDesktopHeaderForMachineExam();
    EXPECT_FALSE(slot->isVisible());
    logic->hindTab(true);
    EXPECT_FALSE(slot->isVisible());
    EXPECT_FALSE(logic->state().showTab.value());
    logic->hindTab(false);
    EXPECT_TRUE(slot->isVisible());
    EXPECT_TRUE(tabBar->isVisible());
    EXPECT_TRUE(logic->state().showTab.value());
}

TEST_F(MainWindowTest, ATestHidesTheTabBarUnderAShownHeaderUntilItEnds) {
    const QWidget* slot = page->header()->parentWidget();
    const QWidget* tabBar = page->tabBar();
    logic->hindTab(true);
    EXPECT_TRUE(slot->isVisible());
    // A child of a hidden parent reports itself invisible too, so the slot is checked first: it is
    // still shown, and the bar is hidden in its own right.
    EXPECT_FALSE(tabBar->isVisible());
    logic->hindTab(false);
    EXPECT_TRUE(tabBar->isVisible());
}

TEST_F(MainWindowTest, ANameChangeReachesTheHeader) {
    settle();
    UserInfo renamed = signedInUser();
    renamed.nickName = QStringLiteral("王同学");
    ASSERT_TRUE(server().reset());
    scriptProfile(renamed);
    signIn(renamed);
    // The event is built without a name, so the renamed user has to be scripted and signed in
    // before it fires.
    EventBusUtil::getInstance().fire(EventUpUserSuccess{});
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return page->userNameView()->displayedText() == "王同学"; }));
}

TEST_F(MainWindowTest, TabSwitchesAreRefusedInOrderAndChangeNothing) {
    struct Case {
        const char* name;
        std::optional<bool> leaveAnswer;  // none: no page holding work on the tab
        bool testing;
        bool canSwitch;
        int index;
        int leaveQuestions;
        QStringList interrupts;
        QStringList toasts;
    };
    // The page holding work is asked first, then a running test refuses with its prompt, then
    // a video task with its toast.
    const Case cases[] = {
        {"the current tab", false, true, false, 1, 0, {}, {}},
        {"the page keeps the learner", false, true, false, 2, 1, {}, {}},
        {"a running test", true, true, false, 0, 1, {"考试过程中"}, {}},
        {"a running test, no page holding work",
         std::nullopt,
         true,
         false,
         3,
         0,
         {"考试过程中"},
         {}},
        {"a video task", true, false, false, 4, 1, {}, {"视频任务中，请勿切换"}},
        {"no tab after the last", false, false, true, 7, 0, {}, {}},
        {"no tab before the first", false, false, true, -1, 0, {}, {}},
    };
    // The rows show the order of the checks. "a running test" has a page that agrees to leave, a
    // test under way and canSwitch false: the page is asked once, the prompt appears, and no toast
    // follows because the test refuses first. Indexes 7 and -1 lie outside the seven tabs and are
    // turned down before the page is asked, as is the tab already shown.
    for (const Case& c : cases) {
        // The pop that ended the previous row reloads the home, so the counts start afresh here.
        // The record is assigned in place, which keeps the addresses held by the hooks valid.
        record = MainHookRecord{};
        toasts_.clear();
        const bool testing = c.testing;
        const bool canSwitch = c.canSwitch;
        mainShellHooks().isExamTesting = [testing] { return testing; };
        mainShellHooks().canSwitchTab = [canSwitch] { return canSwitch; };
        // A plain QWidget stands for a page without work to protect, so no question is expected
        // from it.
        QWidget* detail = c.leaveAnswer
                              ? new MainWindowGuardedPage(&record.leaveQuestions, *c.leaveAnswer)
                              : new QWidget;
        examNavigator()->push(std::make_unique<Route>(RouteSettings{"/tab1/detail", {}}, detail));
        QCoro::waitFor(catchingSelect(logic, c.index));
        settle();
        EXPECT_EQ(logic->state().index.value(), MainLogic::kExamTab) << c.name;
        EXPECT_EQ(page->contentStack()->currentIndex(), MainLogic::kExamTab) << c.name;
        EXPECT_EQ(record.leaveQuestions, c.leaveQuestions) << c.name;
        EXPECT_EQ(record.interrupts, c.interrupts) << c.name;
        EXPECT_EQ(toasts_, c.toasts) << c.name;
        EXPECT_EQ(record.examScoreLoads, 0) << c.name;
        EXPECT_EQ(examNavigator()->routes().size(), 2) << c.name << ": the tab was unwound";
        // Back to the root for the next row. The settle() after it lets the reload finish, or its
        // count could land in the next row's record.
        examNavigator()->pop();
        settle();
    }
    mainShellHooks().isExamTesting = nullptr;
    mainShellHooks().canSwitchTab = nullptr;
}

// Every guarded page of the tab is asked, the top one first; the switch goes on when all agree.
TEST_F(MainWindowTest, ATabSwitchAsksEveryGuardedPageOfTheTabThenUnwindsIt) {
    int asked = 0;
    examNavigator()->push(std::make_unique<Route>(RouteSettings{"/tab1/lower", {}},
                                                  new MainWindowGuardedPage(&asked, true)));
    examNavigator()->push(std::make_unique<Route>(RouteSettings{"/tab1/upper", {}},
                                                  new MainWindowGuardedPage(&asked, true)));
    QCoro::waitFor(catchingSelect(logic, MainLogic::kTaskTab));
    settle();
    // Both pages share one counter, so two means each was asked; a switch that stopped at the
    // upper page would give one.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(logic->state().index.value(), MainLogic::kTaskTab);
    EXPECT_EQ(examNavigator()->routes().size(), 1) << "the exam tab is back at its root";
}

TEST_F(MainWindowTest, EachPopToTheRootReloadsTheHomeAndTheProfileOnce) {
    settle();
    const int profileLoads = server().requests(kUserInfoPath).size();
    const int homeLoads = record.examScoreLoads;
    Navigator* navigator = examNavigator();
    navigator->push(std::make_unique<Route>(RouteSettings{"/tab1/first", {}}, new QWidget));
    navigator->push(std::make_unique<Route>(RouteSettings{"/tab1/second", {}}, new QWidget));
    // This pop lands on the first page, not on the root, so neither the home nor the profile may
    // load again.
    navigator->pop();
    settle();
    EXPECT_EQ(record.examScoreLoads, homeLoads) << "a pop between deeper pages";
    EXPECT_EQ(server().requests(kUserInfoPath).size(), profileLoads);

    navigator->pop();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server().requests(kUserInfoPath).size() == profileLoads + 1; }));
    // The wait above ends as soon as one more request is seen. Settling before the exact counts
    // gives a wrongly repeated load the time to show up.
    settle();
    EXPECT_EQ(record.examScoreLoads, homeLoads + 1);
    // SetUp() left the three counters level after one home load, so the value read from
    // examScoreLoads serves as the base for all of them.
    EXPECT_EQ(record.recordLoads, homeLoads + 1);
    EXPECT_EQ(record.frequentWordUpdates, homeLoads + 1);
    EXPECT_EQ(server().requests(kUserInfoPath).size(), profileLoads + 1);
}

TEST_F(MainWindowTest, ALoadFailureSkipsTheFrequentWordsAndTheRetry) {
    settle();
    int retries = 0;
    MainShellHooks& hooks = mainShellHooks();
    // Only this load fails; the exam score and record loads keep their counters from SetUp(). The
    // frequent words and the retry come after the loads, so neither may run.
    hooks.getMachineExamScoreTotal = &failingMainLoad;
    hooks.retryFailedMachinePapers = [&retries](MainShellHooks::PaperAction) {
        return countedRetry(&retries);
    };
    const int updates = record.frequentWordUpdates;
    EXPECT_TRUE(QCoro::waitFor(homeLoadFailed(logic)));
    EXPECT_EQ(record.frequentWordUpdates, updates);
    EXPECT_EQ(retries, 0);
    // One record load belongs to SetUp() and one to this call.
    EXPECT_EQ(record.recordLoads, 2) << "all three loads ran before the failure ended it";
}

}  // namespace

// The shell's rename dialog, answered by the service: the header shows the new name.
TEST_F(MainWindowTest, ARenameInTheNameDialogReachesTheHeader) {
    settle();
    server().script(StandinServer::Script(QStringLiteral("/nuvoPay/Login/zelTest/v2/changeName.do"))
                        .body(R"({"code":200,"msg":"ok"})"));
    ChangeNameDialog::show();
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return overlay.openTags() == QStringList{ChangeNameDialog::kTag}; }));
    auto* dialog = overlay.window.findChild<ChangeNameDialog*>();
    ASSERT_NE(dialog, nullptr);
    dialog->textController()->setText(QStringLiteral("王同学"));
    // The test fires no event and scripts no new profile, unlike the name change test above, so
    // the new name has to reach the header through the dialog's own confirm step.
    QCoro::waitFor(dialog->confirm());
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return page->userNameView()->displayedText() == "王同学"; }));
}

// The loads the running application installs reach the service: the home's totals and its
// records of the last 60 days; with no failed paper kept, the retry uploads nothing.
TEST_F(MainWindowTest, TheInstalledLoadsAskTheServiceAndRetryNothingWhenNothingFailed) {
    settle();
    ASSERT_TRUE(server().reset());
    // The loads are installed into a local object, not into mainShellHooks(), so the window keeps
    // its counting hooks and each real load can be awaited here by itself.
    MainShellHooks installed;
    installMainShellLoads(installed);
    QCoro::waitFor(installed.getExamScore());
    QCoro::waitFor(installed.getMachineExamScoreTotal());
    QCoro::waitFor(installed.getMachineListOnline());
    EXPECT_FALSE(
        server().requests(QStringLiteral("/nuvoPay/zelTest/words/desktop/totalInfo.do")).isEmpty());
    const QJsonArray records = server().requests(QStringLiteral("/nuvoPay/scores/desktop/get.do"));
    ASSERT_FALSE(records.isEmpty());
    EXPECT_EQ(QUrlQuery(records.last().toObject()["query"].toString()).queryItemValue("day"), "60");
    int perPaper = 0;
    // The action passed in would run per failed paper. With none kept, the retry answers false and
    // the counter stays at zero.
    EXPECT_FALSE(QCoro::waitFor(installed.retryFailedMachinePapers(
        [&perPaper](AiPaper) { return countedMainLoad(&perPaper); })));
    EXPECT_EQ(perPaper, 0);
    // These hooks are only checked for being set, since an empty one converts to false; none of
    // them is called.
    for (const bool set :
         {bool(installed.updateFrequentWordData), bool(installed.sortCompareCourse),
          bool(installed.taskCompletionReminder), bool(installed.loadStudyIfNeed)}) {
        EXPECT_TRUE(set);
    }
}
