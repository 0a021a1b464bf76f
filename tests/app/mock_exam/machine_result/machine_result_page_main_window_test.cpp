/*
 * Runs the result page on the navigator of a main window, where sitting a paper again and an
 * earlier rating have their full effect. SetUp replaces the two builders that sitting again can
 * reach by ones that record their arguments and return a marker page. pushResultPage pushes the
 * page, waits until its own load has ended, and then overwrites the shared provider with the
 * wanted paper. The cases of a test share one window and one navigator, so a case pops its page
 * and waits for stillness before the next begins.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "motion_wait.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/main_win_page.h"
#include "new/route/route_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_page_builder.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_bottom_bar.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "support/controls_tap.h"
#include "support/main_shell_fixture.h"
#include "support/route_test_pages.h"

namespace {

// Ends without awaiting anything, so the two hooks that return it complete with no request made.
QCoro::Task<void> resultPageIdleLoad() {
    co_return;
}

// A page that stands for what sitting the paper again opened.
QWidget* testAgainTargetPage() {
    // The object name is the marker that showsTestAgainTarget looks for.
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TestAgainTarget"));
    return page;
}

// The route's page may be the marker itself or a wrapper around it, so both are tried. A null
// route or page counts as not shown.
bool showsTestAgainTarget(const Route* route) {
    QWidget* page = route ? route->page() : nullptr;
    return page && (page->objectName() == QStringLiteral("TestAgainTarget") ||
                    page->findChild<QWidget*>(QStringLiteral("TestAgainTarget")));
}

// The mobile result page on the exam navigator of the main window, over the stand-in.
class MachineResultPageMainWindowTest : public MainShellTest {
protected:
    void SetUp() override {
        MainShellTest::SetUp();
        // The profile and the hooks are in place before the window opens, so that loads started by
        // opening it already find them.
        scriptProfile(signedInUser(), 20);
        MainShellHooks& hooks = mainShellHooks();
        hooks.getExamScore = [] { return resultPageIdleLoad(); };
        hooks.getMachineListOnline = [] { return resultPageIdleLoad(); };
        window = openMainWindow();
        ASSERT_NE(window->contentStack(), nullptr);
        logic = mainLogic();
        ASSERT_NE(logic, nullptr);
        MachineTestPageBuilder::set([this](const MachineTestPageArgs& args) -> QWidget* {
            testArgs = args;
            return testAgainTargetPage();
        });
        RealModeExamPageBuilder::set([this](const RealModeExamPageArgs& args) -> QWidget* {
            roomArgs = args;
            return testAgainTargetPage();
        });
    }

    void TearDown() override {
        // The builders hold a pointer to this fixture, so they are cleared before it is destroyed.
        // A later call would otherwise write into a dead object.
        MachineTestPageBuilder::set({});
        RealModeExamPageBuilder::set({});
        delete window;
        releaseClosedRoutes();
        MainShellTest::TearDown();
    }

    Navigator* examNavigator() const {
        // Looked up anew on each call instead of being stored, and null when the logic has no
        // navigator key.
        NavigatorKey* key = logic->getNavigatorKey();
        return key ? key->currentState() : nullptr;
    }

    // Pushes the result page of `paper` through its registered builder, lets its own load end
    // and shows the paper's analysis.
    MachineResultPage* pushResultPage(const AiPaper& paper) {
        MachineResultProvider& result = globalProvider().readNotifier(machineResultProvider);
        // Without this reset the wait for the load could be met by the dataLoaded flag that an
        // earlier case left in the provider.
        result.setState(MachineResultModel{});
        ones().to(MachineResultPageBuilder::pageOf({paper}, QStringLiteral("MachineResultPage")));
        MachineResultPage* page = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                const Route* top = examNavigator()->currentRoute();
                // The result page may sit inside the route's page or be that page, hence the
                // search of the children first and the cast afterwards.
                page = top ? top->page()->findChild<MachineResultPage*>() : nullptr;
                if (!page && top) {
                    page = qobject_cast<MachineResultPage*>(top->page());
                }
                return page != nullptr;
            },
            5000);
        // The function returns a value, so the fatal ASSERT macros can't be used in it. The checks
        // here let it run on, and callers test the returned pointer.
        EXPECT_TRUE(shown);
        // Success and failure both do, because the outcome is overwritten below. What matters is
        // that the load and the running tasks have ended, since a late answer would replace the
        // state published here.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return result.state().dataLoaded || result.state().loadError; }, 10000));
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        MachineResultModel loaded;
        loaded.dataLoaded = true;
        *loaded.aiPaper = paper;
        result.setState(std::move(loaded));
        return page;
    }

    static AiPaper resultPaper(int64_t roomType, int64_t testIndex, const QString& region) {
        AiPaper paper;
        paper.id = QStringLiteral("123_1765000000000");
        paper.score = 88;
        paper.roomType = roomType;
        paper.testIndex = testIndex;
        paper.regionTestIndex = region;
        return paper;
    }

    MainWinPage* window = nullptr;
    MainLogic* logic = nullptr;
    std::optional<MachineTestPageArgs> testArgs;
    std::optional<RealModeExamPageArgs> roomArgs;
    ControlsTapper tapper;
};

TEST_F(MachineResultPageMainWindowTest, TestAgainReplacesTheResultPageByThePaperKind) {
    // A set fastTest means the case must reach the test page, otherwise it must reach the exam
    // room and the room fields are compared. Without a region the room's chapter is the test index
    // itself, 5 for 5. With one, the number after the dash counts from 1: guangdong-3 gives
    // chapter 2 and the region 广东, while guangdong-x has no number and falls to chapter 0.
    const struct {
        const char* name;
        int64_t roomType;
        int64_t testIndex;
        const char* region;
        std::optional<bool> fastTest;
        std::optional<int> roomChapter;
        std::optional<QString> roomRegion;
    } cases[] = {
        {"fast test", 1, 103, "", true, std::nullopt, std::nullopt},
        {"full test", 2, 4, "", false, std::nullopt, std::nullopt},
        {"exam room", 3, 5, "", std::nullopt, 5, std::nullopt},
        {"regional exam room", 3, 2000, "guangdong-3", std::nullopt, 2, QStringLiteral("广东")},
        {"regional exam room without a number", 3, 2000, "guangdong-x", std::nullopt, 0,
         QStringLiteral("广东")},
    };
    for (const auto& c : cases) {
        // Both records are emptied, or the wait after the tap would end at once on the arguments
        // of the case before.
        testArgs.reset();
        roomArgs.reset();
        // Taken before the push, so a replaced result page leaves depth + 1 routes, while a page
        // pushed on top of it would leave depth + 2.
        const size_t depth = examNavigator()->routes().size();
        MachineResultPage* page =
            pushResultPage(resultPaper(c.roomType, c.testIndex, QString::fromUtf8(c.region)));
        ASSERT_NE(page, nullptr) << c.name;
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->bottomBar() != nullptr; }, 5000));
        QWidget* again = page->bottomBar()->button(QStringLiteral("testAgain"));
        ASSERT_NE(again, nullptr) << c.name;
        tapper.tap(again);
        ASSERT_TRUE(QTest::qWaitFor([&] { return testArgs || roomArgs; }, 5000)) << c.name;
        if (c.fastTest) {
            ASSERT_TRUE(testArgs) << c.name;
            EXPECT_EQ(testArgs->machineIsFastExam, *c.fastTest) << c.name;
        } else {
            ASSERT_TRUE(roomArgs) << c.name;
            EXPECT_EQ(roomArgs->currentChapterIndex, *c.roomChapter) << c.name;
            EXPECT_EQ(roomArgs->region, c.roomRegion) << c.name;
            EXPECT_FALSE(roomArgs->taskId.has_value()) << c.name;
            EXPECT_FALSE(roomArgs->directExamination) << c.name;
        }
        // The replaced route counts until its transition has ended and it has been released, so
        // both steps come before the routes are counted.
        EXPECT_TRUE(waitForStillApp());
        releaseClosedRoutes();
        EXPECT_EQ(examNavigator()->routes().size(), depth + 1) << c.name << ": replaced";
        EXPECT_TRUE(showsTestAgainTarget(examNavigator()->currentRoute())) << c.name;
        // Takes the marker page off again, so the next case starts from the same depth.
        examNavigator()->pop();
        EXPECT_TRUE(waitForStillApp());
        releaseClosedRoutes();
    }
}

TEST_F(MachineResultPageMainWindowTest, AnExamRatedBeforeShowsNoRatingEntry) {
    // An answer whose data holds an evaluation level counts as rated, and null data as not rated.
    const struct {
        const char* answer;
        bool evaluated;
    } cases[] = {{R"({"code":200,"data":{"evaluationLevel":5}})", true},
                 {R"({"code":200,"data":null})", false}};
    for (const auto& c : cases) {
        // Scripted before the push, because the page gets its answer while pushResultPage waits
        // for the running tasks.
        server().script(
            StandinServer::Script(QStringLiteral("/nuvoPay/scores/getScoreEvaluation.do"))
                .body(QByteArray(c.answer)));
        MachineResultPage* page = pushResultPage(resultPaper(2, 4, QString()));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->isEvaluated(), c.evaluated) << c.answer;
        const MachineResultModel& state = globalProvider().read(machineResultProvider);
        // The rating entry is part of the loaded first tab, so its presence says something only in
        // that state.
        if (state.dataLoaded && state.currentTabIndex == 0) {
            EXPECT_EQ(page->reviewEntry() != nullptr, !c.evaluated) << c.answer;
        }
        examNavigator()->pop();
        EXPECT_TRUE(waitForStillApp());
        releaseClosedRoutes();
    }
}

}  // namespace
