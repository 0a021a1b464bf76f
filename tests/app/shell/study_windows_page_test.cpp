/*
 * Drives the study page through its route and checks its two cards, basic courses and expert
 * videos, which one courses request fills. Tests script replies for that path before the page
 * opens, let openPage() wait for the load, and then read the load views, the cards and the texts
 * under them. Counting requests shows when a region change or a logout reloads the page, and that
 * nothing is loaded once the page is gone. CoursePagesTest supplies the navigator, the session,
 * the scripted replies and the taps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib_base/base/history_route_observer.h"
#include "main/app_init.h"
#include "new/utils/session_services.h"
#include "page/windows/study/study_windows_page.h"
#include "support/clog_messages.h"
#include "support/course_pages_fixture.h"
#include "support/test_navigation.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_load_state_view.h"

namespace {

class StudyWindowsPageTest : public CoursePagesTest {
protected:
    // Opens the route and waits until loading and redrawing are over, so callers see the final
    // state. It returns a value, which rules out ASSERT here; callers check the result for null
    // themselves.
    StudyWindowsPage* openPage() {
        StudyWindowsPage* page = openByRoute<StudyWindowsPage>("/tab4/study");
        EXPECT_TRUE(settled());
        settle();
        return page;
    }

    // Found by object name, so renaming the widget in the page breaks these tests; null when there
    // is no such widget.
    static QWidget* basicCards(const StudyWindowsPage* page) {
        return page->findChild<QWidget*>(QStringLiteral("desktopCourseWrap"));
    }
    static CustomGridView* expertGrid(const StudyWindowsPage* page) {
        return page->findChild<CustomGridView*>();
    }
    // Direct children only: the default search is recursive and would count the widgets inside
    // each card too.
    static QList<QWidget*> cardsOf(const QWidget* wrap) {
        return wrap->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    // Holds just the three fields these tests need; with a vipPresentType of 2 the course lands
    // among the basic ones.
    static Json course(const char* id, const char* title, int vipPresentType) {
        return {{"courseId", id}, {"title", title}, {"vipPresentType", vipPresentType}};
    }
};

TEST_F(StudyWindowsPageTest, TheRouteShowsTheBasicCoursesAndTheExpertVideos) {
    // Capturing has to start before the page opens, because the message looked for below is logged
    // while it builds.
    testing::internal::CaptureStdout();
    StudyWindowsPage* page = openPage();
    const std::vector<std::string> logged = clogMessages(testing::internal::GetCapturedStdout());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->basicLoadView()->status(), DesktopLoadStatus::success);
    EXPECT_EQ(page->expertLoadView()->status(), DesktopLoadStatus::success);
    ASSERT_NE(basicCards(page), nullptr);
    EXPECT_EQ(cardsOf(basicCards(page)).size(), 3);
    const QStringList basic = textsUnder(basicCards(page));
    for (const char* title : {"声母发音精讲", "韵母发音精讲", "声调与变调"}) {
        EXPECT_TRUE(basic.contains(QString::fromUtf8(title))) << title;
    }
    ASSERT_NE(expertGrid(page), nullptr);
    EXPECT_EQ(expertGrid(page)->itemCount(), 3);
    const QStringList experts = textsUnder(expertGrid(page));
    for (const char* title : {"命题说话技巧", "朗读短文要领", "轻声与儿化"}) {
        EXPECT_TRUE(experts.contains(QString::fromUtf8(title))) << title;
    }
    // Titles that must not show up among the experts, whose grid holds exactly the three above.
    EXPECT_FALSE(experts.contains("短文演练"));
    EXPECT_FALSE(experts.contains("会员专享"));
    // The whole message has to match, with three entries in both lists, the same numbers as the
    // cards counted above.
    EXPECT_NE(
        std::find(logged.begin(), logged.end(), "buildUi --- vipVideoList:3 ,paidVideoList:3"),
        logged.end());
    grab(QStringLiteral("study_loaded"));
}

TEST_F(StudyWindowsPageTest, TheExpertCardReachesThePageBottomWithItsVideosAtItsTop) {
    StudyWindowsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->expertLoadView(), nullptr);
    ASSERT_NE(expertGrid(page), nullptr);
    // The load view sits inside the expert card, so its parent is the card that has to reach the
    // bottom.
    expectLastCardFillsThePage(*page, *page->expertLoadView()->parentWidget(), *expertGrid(page),
                               QStringLiteral("study_filled"));
}

TEST_F(StudyWindowsPageTest, ACourseCardOpensTheCourseDetailRouteWithItsId) {
    StudyWindowsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // Both card pointers are taken once, before the first tap, so the study page has to survive
    // under the detail route until the second one. An index out of range in the list of basic
    // cards gives null, which the check in the loop reports.
    const struct {
        const char* name;
        QWidget* card;
        const char* courseId;
    } cases[] = {
        {"basic course", cardsOf(basicCards(page)).value(1), "JC02"},
        {"expert video", expertGrid(page)->itemAt(2), "ZJ03"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.card, nullptr) << c.name;
        tapper.tap(c.card);
        settle();
        ASSERT_FALSE(testNavigation().routeHistory().customRoutes().isEmpty()) << c.name;
        EXPECT_TRUE(
            testNavigation().routeHistory().customRoutes().last().endsWith("/study/courseDetail"))
            << c.name;
        Route* opened = examNavigator()->currentRoute();
        EXPECT_TRUE(opened->name().endsWith("/study/courseDetail")) << c.name;
        EXPECT_EQ(opened->arguments().toString(), c.courseId) << c.name;
        // Back to the study page, or the next card would lie under the open detail route.
        examNavigator()->pop();
        settle();
    }
}

TEST_F(StudyWindowsPageTest, AFailedLoadFailsBothCardsAndARetryReloadsBoth) {
    // Scripted before the page opens, since opening it sends the request.
    scriptFailure(kCoursesPath);
    StudyWindowsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    for (DesktopLoadStateView* view : {page->basicLoadView(), page->expertLoadView()}) {
        EXPECT_EQ(view->status(), DesktopLoadStatus::error);
        EXPECT_TRUE(textsUnder(view).contains("加载失败，请点击重试"));
        EXPECT_NE(view->retryButton(), nullptr);
    }
    grab(QStringLiteral("study_failed"));

    // Tapping retry on the expert card alone must bring back the basic card as well, which is what
    // the wait below looks for.
    tapper.tap(page->expertLoadView()->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([page] {
        // Tested for null first, as the condition is polled while the page is reloading.
        return page->basicLoadView() &&
               page->basicLoadView()->status() == DesktopLoadStatus::success;
    }));
    EXPECT_EQ(page->expertLoadView()->status(), DesktopLoadStatus::success);
    EXPECT_EQ(cardsOf(basicCards(page)).size(), 3);
    EXPECT_EQ(expertGrid(page)->itemCount(), 3);
}

TEST_F(StudyWindowsPageTest, EmptyListsShowNoCourses) {
    // The last two numbers count the "no courses" texts in each card. Two courses of type 2 fill
    // the basic card and leave the expert card empty, hence 0 and 1.
    const struct {
        const char* name;
        Json data;
        int basicEmpty;
        int expertEmpty;
    } cases[] = {
        {"no courses", Json::array(), 1, 1},
        {"two basic courses only", Json::array({course("b1", "甲", 2), course("b2", "乙", 2)}), 0,
         1},
    };
    for (const auto& c : cases) {
        scriptData(kCoursesPath, c.data);
        StudyWindowsPage* page = openPage();
        ASSERT_NE(page, nullptr) << c.name;
        EXPECT_EQ(textsUnder(page->basicLoadView()).count("暂无课程"), c.basicEmpty) << c.name;
        EXPECT_EQ(textsUnder(page->expertLoadView()).count("暂无课程"), c.expertEmpty) << c.name;
        if (c.basicEmpty == 0) {
            EXPECT_EQ(cardsOf(basicCards(page)).size(), 2) << c.name;
        } else {
            grab(QStringLiteral("study_empty"));
        }
        // The page is closed after each case, so the next one opens a new page that loads its own
        // scripted reply.
        examNavigator()->pop();
        settle();
    }
}

TEST_F(StudyWindowsPageTest, ARegionChangeDuringALoadLoadsTheNewRegionWhenItEnds) {
    // Replies are used in the order scripted: the old region's course comes after a delay of 1500
    // ms, the new region's answers the second request.
    scriptData(kCoursesPath, Json::array({course("OLD", "旧地区课程", 2)}), 1500);
    scriptData(kCoursesPath, Json::array({course("NEW", "新地区课程", 2)}));
    // Pushed directly, because openPage() would wait for the very load that has to be still
    // running when the region changes.
    examNavigator()->pushNamed(QStringLiteral("/tab4/study"));
    ASSERT_TRUE(QTest::qWaitFor([] { return requestCount(kCoursesPath) == 1; }));

    // The preference is changed before the event, so a reload caused by the event can already read
    // the new region.
    session_->setPreference(QStringLiteral("regionPy"), QStringLiteral("guangdong"));
    sessionBus().fire(EventSetRegion{QStringLiteral("广东"), QStringLiteral("guangdong")});
    settle();
    // The load under way is joined, not doubled.
    EXPECT_EQ(requestCount(kCoursesPath), 1);

    // The second request follows once the delayed first reply is in, so the wait must be longer
    // than its 1500 ms.
    ASSERT_TRUE(QTest::qWaitFor([] { return requestCount(kCoursesPath) == 2; }, 5000));
    ASSERT_TRUE(settled());
    settle();
    EXPECT_EQ(queryOf(lastRequest(kCoursesPath)).queryItemValue("region"), "guangdong");
    auto* page = examNavigator()->currentRoute()->page()->findChild<StudyWindowsPage*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->basicLoadView()->status(), DesktopLoadStatus::success);
    const QStringList shown = textsUnder(basicCards(page));
    EXPECT_TRUE(shown.contains("新地区课程"));
    // The late reply for the old region must not be left on the page.
    EXPECT_FALSE(shown.contains("旧地区课程"));
}

TEST_F(StudyWindowsPageTest, RegionAndLogoutEventsReloadWhileThePageLives) {
    StudyWindowsPage* page = openPage();
    ASSERT_NE(page, nullptr);
    // The base is the count after opening; each event has to add exactly one request to it.
    int expected = requestCount(kCoursesPath);
    const struct {
        const char* name;
        std::function<void()> fire;
    } events[] = {
        {"region set",
         [] {
             sessionBus().fire(EventSetRegion{QStringLiteral("广东"), QStringLiteral("guangdong")});
         }},
        {"logout",
         [] {
             // The user data is cleared completely before the logout is announced, so the reload
             // starts from the cleared session.
             QCoro::waitFor(clearUserData());
             sessionBus().fire(EventLoginOut{});
         }},
    };
    for (const auto& e : events) {
        e.fire();
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestCount(kCoursesPath) == expected + 1; }))
            << e.name;
        ASSERT_TRUE(settled());
        ++expected;
        EXPECT_EQ(page->basicLoadView()->status(), DesktopLoadStatus::success) << e.name;
        EXPECT_EQ(cardsOf(basicCards(page)).size(), 3) << e.name;
    }

    examNavigator()->pop();
    settle();
    // Popping alone is not relied on to destroy the page. From here `page` must not be used, and
    // the next line looks for a page afresh.
    releaseClosedRoutes();
    ASSERT_FALSE(examNavigator()->currentRoute()->page()->findChild<StudyWindowsPage*>());
    for (const auto& e : events) {
        e.fire();
    }
    settle();
    ASSERT_TRUE(settled());
    // Both events fired again with no page alive: the count stays at the opening count plus two.
    EXPECT_EQ(requestCount(kCoursesPath), expected);
}

}  // namespace
