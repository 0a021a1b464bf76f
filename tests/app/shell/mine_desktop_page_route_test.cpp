/*
 * Opens the personal centre by its route name inside the real main window and checks which
 * requests and pages follow. The fixture scripts the server's answers and replaces the loading
 * hooks first, then opens the window, and takes the navigator from the main logic that exists from
 * then on. Tests follow the page by the class names on the navigator's stack and by the number of
 * requests the server has seen. Before a test ends its running tasks have to finish.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <nlohmann/json.hpp>

#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/get_extension.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/route_page.h"
#include "page/windows/mine/mine_desktop_page.h"
#include "support/controls_tap.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"

namespace {

const QString kMineRouteRankingPath = QStringLiteral("/zelTestSocial/Ranks/duxuePoints.do");
const QString kMineRouteCommentsPath = QStringLiteral("/nuvoPay/zelTestDuxueCommentsPC.do");

// A task that has nothing to wait for: it is already finished when it is returned, so a caller
// that awaits it goes straight on.
QCoro::Task<void> mineRouteNoLoad() {
    co_return;
}

// The main window on the stand-in, its exam home's loads left out: the personal centre is
// opened on its one tab by the route name.
class MineDesktopPageRouteTest : public MainShellTest {
protected:
    MineDesktopPageRouteTest() { waitForAnswersAsTheProgramDoes(); }

    void SetUp() override {
        MainShellTest::SetUp();
        initializeEntityRegistry();
        scriptProfile(signedInUser(), 20);
        // Voice comments would play on the program's own engine: none here.
        nlohmann::ordered_json comments = {{"code", 200},
                                           {"msg", "ok"},
                                           {"data",
                                            {{"list",
                                              {{{"commentTitle", "点评"},
                                                {"commentContent", "注意轻声。"},
                                                {"commentPositionType", -1}}}},
                                             {"total", 1},
                                             {"unread", 0}}}};
        // Scripted before any page can ask. Five answers are more than the tests here use: the one
        // that opens the page most often does so twice and asks once per opening.
        server().script(StandinServer::Script(kMineRouteCommentsPath)
                            .body(QByteArray::fromStdString(comments.dump()))
                            .times(5));
        // The hooks are replaced before the window opens, because the exam home inside it may call
        // them as soon as it is built.
        MainShellHooks& hooks = mainShellHooks();
        hooks.getExamScore = [] { return mineRouteNoLoad(); };
        hooks.getMachineListOnline = [] { return mineRouteNoLoad(); };
        hooks.updateFrequentWordData = [] {};
        page = openMainWindow();
        ASSERT_NE(page->contentStack(), nullptr);
        logic = mainLogic();
        ASSERT_NE(logic, nullptr);
    }

    // The window goes first, then the routes it closed, and only then are the tasks waited for, so
    // that nothing starts new work while the rest is shut down.
    void TearDown() override {
        delete page;
        releaseClosedRoutes();
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        MainShellTest::TearDown();
    }

    Navigator& examNavigator() const { return *logic->getNavigatorKey()->currentState(); }

    // Tells whether the running tasks ended within ten seconds. It is also true when no task has
    // started yet, so a test that needs a load to have happened must wait for its request first.
    bool settled() const {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    MainWinPage* page = nullptr;
    MainLogic* logic = nullptr;
    ControlsTapper tapper;
};

TEST_F(MineDesktopPageRouteTest, EachOpeningByItsRouteNameReloadsEveryCard) {
    // The number is both the round and the expected total of requests: the server's count is not
    // reset in between, so the second opening must bring it from 1 to 2.
    for (const qsizetype opening : {1, 2}) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(GetExtension::toNamedAuto(QStringLiteral("/mine")).has_value());
        // The exam home stays below on the stack, so only the last entry is compared here; after
        // going back the list must hold the exam home alone.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return shownPageClasses(examNavigator()).endsWith("MineDesktopPage"); }));
        // Waiting for the ranking request proves that the loads have begun; without it the wait
        // for idle tasks could pass before they start.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return server().requests(kMineRouteRankingPath).size() == opening; }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(server().requests(kMineRouteCommentsPath).size(), opening);
        GetExtension::backAuto();
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return shownPageClasses(examNavigator()) == QStringList{"ExamDesktopPage"};
        }));
        // Lets go of the closed page before the next round, so the requests counted there come
        // from a newly opened one.
        releaseClosedRoutes();
    }
}

TEST_F(MineDesktopPageRouteTest, ViewAllOpensEveryBasicCourseRecord) {
    ASSERT_TRUE(GetExtension::toNamedAuto(QStringLiteral("/mine")).has_value());
    ASSERT_TRUE(settled());
    QWidget* all = nullptr;
    // Searched again on each try, since the link is only there once the records have arrived and
    // their card has been rebuilt.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        all = page->findChild<QWidget*>(QStringLiteral("mineBasicRecordAll"));
        return all != nullptr;
    }));
    tapper.tap(all);
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return shownPageClasses(examNavigator()).endsWith("BasicExamAllRecordDesktopPage");
    }));
    ASSERT_TRUE(settled());
}

}  // namespace
