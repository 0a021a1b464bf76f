#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDateTime>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/empty_widget.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "lib_easy_refresh/refresher_component.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "page/windows/task/integral_statistics_logic.h"
#include "page/windows/task/integral_statistics_page.h"
#include "page/windows/task/points_ranking_logic.h"
#include "page/windows/task/points_ranking_widget.h"
#include "page/windows/task/points_record_logic.h"
#include "page/windows/task/points_record_widget.h"
#include "support/controls_grab.h"
#include "support/desktop_holders_fixture.h"
#include "support/event_loop_settle.h"
#include "support/route_test_pages.h"
#include "support/test_navigation.h"
#include "theme/kx_theme.h"

namespace {

const QString kRoute = QStringLiteral("/task/integralStatistics");

enum class PointsTab { ranking, history };

// Takes null and passes null on, so rowsOf and shownEmptyText give an empty result for a missing
// list.
RefresherComponent* refresherOf(QWidget* list) {
    return list ? list->findChild<RefresherComponent*>() : nullptr;
}

// The rows of a list as laid out now, first to last.
std::vector<ContainerBox*> rowsOf(QWidget* list) {
    RefresherComponent* refresher = refresherOf(list);
    if (!refresher || !refresher->child()) {
        return {};
    }
    std::vector<ContainerBox*> rows;
    // Only direct children are rows; a box nested inside a row must not be counted. The pointers
    // stand for the present layout, so the list is read again after each load.
    for (auto* row : refresher->child()->findChildren<ContainerBox*>(Qt::FindDirectChildrenOnly)) {
        rows.push_back(row);
    }
    return rows;
}

// Every text of a row, in reading order, joined by "|".
QString rowText(const QWidget* row) {
    QStringList texts;
    // Goes by the order of the child tree. For a written-out place that is place, name, points,
    // label and class, as in "4|-|-|积分|班级：-". Called on the whole list, it ends with the text
    // below the rows.
    for (const TextView* text : row->findChildren<TextView*>()) {
        texts.append(text->displayedText());
    }
    return texts.join(u'|');
}

// A wheel turn over the list: down at its end loads the next page, up at its top refreshes.
void wheelAtEdge(QWidget* list, bool down) {
    // Only sends the event: a request it sets off is answered later, so callers wait for the
    // request and for the page to settle.
    RefresherComponent* refresher = refresherOf(list);
    ASSERT_NE(refresher, nullptr);
    QScrollBar* bar = refresher->scrollArea()->verticalScrollBar();
    // The bar goes to its edge first, since a turn in the middle of the list would just scroll it.
    bar->setValue(down ? bar->maximum() : bar->minimum());
    QWidget* viewport = refresher->scrollArea()->viewport();
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    // One notch of a wheel is 120 units; a negative value turns it down.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
}

// The text of the empty or error view the list shows in place of its rows; none with rows.
QString shownEmptyText(QWidget* list) {
    RefresherComponent* refresher = refresherOf(list);
    auto* empty = refresher ? qobject_cast<EmptyWidget*>(refresher->child()) : nullptr;
    return empty ? empty->shownText() : QString();
}

}  // namespace

// The page on the stand-in's seeded ranking (20 students, the learner "123" second with 98
// points) and history (23 entries), signed in as "123".
class IntegralStatisticsPageTest : public DesktopHoldersTest {
protected:
    void TearDown() override {
        // The page is destroyed before the base class takes its own parts down, and
        // releaseClosedRoutes then clears pages still waiting to be deleted.
        page_.reset();
        releaseClosedRoutes();
        DesktopHoldersTest::TearDown();
    }

    IntegralStatisticsPage& openPage() {
        // In a loop the new page is built before the assignment destroys the one before it, so for
        // a moment both exist.
        page_ = std::make_unique<IntegralStatisticsPage>(appContext().shell());
        page_->resize(800, 640);
        page_->show();
        // EXPECT rather than ASSERT, as a fatal assertion can only be used in a function that
        // returns nothing.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        return *page_;
    }

    QWidget* listOf(PointsTab tab) {
        return tab == PointsTab::ranking ? static_cast<QWidget*>(page_->rankingList())
                                         : static_cast<QWidget*>(page_->recordList());
    }

    static const QString& pathOf(PointsTab tab) {
        return tab == PointsTab::ranking ? PersonalCentrePaths::ranking
                                         : PersonalCentrePaths::history;
    }

    void showTab(PointsTab tab) {
        page_->tabController().setIndex(tab == PointsTab::ranking ? 0 : 1);
    }

    // Shows the tab and waits for its list's first answer.
    void openTab(PointsTab tab) {
        showTab(tab);
        // The wait for the request comes first, because things could already look settled before
        // the page has asked. An earlier request for the same tab, made since the last reset,
        // would end this wait at once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server_.requests(pathOf(tab)).isEmpty(); }));
        ASSERT_TRUE(settled());
    }

    std::size_t asked(PointsTab tab) const { return server_.requests(pathOf(tab)).size(); }

    std::unique_ptr<IntegralStatisticsPage> page_;
};

// The history waits for its tab: no request goes out for it while the ranking shows, and changing
// over to it does not load the ranking again. The summary shows dashes until the ranking's reply
// brings place 2 and 98 points.
TEST_F(IntegralStatisticsPageTest, TheRankingLoadsWithTheSummaryAndTheHistoryWhenItsTabShows) {
    IntegralStatisticsPage& page = openPage();
    EXPECT_EQ(page.rankValue()->displayedText(), "-");
    EXPECT_EQ(page.pointValue()->displayedText(), "-");
    openTab(PointsTab::ranking);
    EXPECT_EQ(asked(PointsTab::history), 0u);

    // From the second host, 15 a page, with the learner's id.
    const QUrlQuery ranking = lastQuery(PersonalCentrePaths::ranking);
    EXPECT_EQ(ranking.queryItemValue("page"), "1");
    EXPECT_EQ(ranking.queryItemValue("size"), "15");
    EXPECT_EQ(ranking.queryItemValue("userId"), "123");
    EXPECT_EQ(page.state().rank.value(), 2);
    EXPECT_EQ(page.rankValue()->displayedText(), "2");
    EXPECT_EQ(page.pointValue()->displayedText(), "98");
    EXPECT_EQ(rowsOf(page.rankingList()).size(), 15u);

    openTab(PointsTab::history);
    const QUrlQuery history = lastQuery(PersonalCentrePaths::history);
    EXPECT_EQ(history.queryItemValue("page"), "1");
    EXPECT_EQ(history.queryItemValue("size"), "10");
    EXPECT_EQ(rowsOf(page.recordList()).size(), 10u);
    EXPECT_EQ(asked(PointsTab::ranking), 1u);
}

// Twenty students at 15 a page make pages of 15 and 5, and 23 entries at 10 a page make 10, 10 and
// 3; the numbers below are the running totals. The length of each list of totals is also the
// number of requests allowed.
TEST_F(IntegralStatisticsPageTest, ScrollingToTheEndLoadsTheNextPageUntilTheListIsComplete) {
    const struct {
        PointsTab tab;
        std::vector<std::size_t> rowsAfterEachPage;
    } cases[] = {
        {PointsTab::ranking, {15, 20}},
        {PointsTab::history, {10, 20, 23}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(pathOf(c.tab).toStdString());
        ASSERT_TRUE(server_.reset());
        openPage();
        openTab(c.tab);
        QWidget* list = listOf(c.tab);
        for (std::size_t page = 1; page <= c.rowsAfterEachPage.size(); ++page) {
            SCOPED_TRACE(page);
            // openTab has already loaded page 1, so the wheel is turned from page 2 on.
            if (page > 1) {
                wheelAtEdge(list, true);
                ASSERT_TRUE(QTest::qWaitFor([&] { return asked(c.tab) == page; }));
                ASSERT_TRUE(settled());
            }
            EXPECT_EQ(lastQuery(pathOf(c.tab)).queryItemValue("page"), QString::number(page));
            EXPECT_EQ(rowsOf(list).size(), c.rowsAfterEachPage[page - 1]);
        }
        // Complete: the end text shows and a further turn asks nothing.
        EXPECT_TRUE(rowText(refresherOf(list)->child()).endsWith("没有更多了"));
        wheelAtEdge(list, true);
        ASSERT_TRUE(settled());
        EXPECT_EQ(asked(c.tab), c.rowsAfterEachPage.size());
    }
}

// The reply holds 16 rows where 15 were asked for. All of them show, and the turn at the end sends
// no second request, so the list counts as complete.
TEST_F(IntegralStatisticsPageTest, AWholeRankingInOneReplyIsNotAskedForAgain) {
    Json rows = Json::array();
    for (int i = 0; i < 16; ++i) {
        rows.push_back(Json{{"studentName", "学生"}, {"point", 100 - i}});
    }
    ASSERT_TRUE(script(PersonalCentrePaths::ranking,
                       Json{{"rank", 3}, {"point", 97}, {"rankStudentList", rows}}));
    openPage();
    openTab(PointsTab::ranking);
    EXPECT_EQ(rowsOf(page_->rankingList()).size(), 16u);
    wheelAtEdge(page_->rankingList(), true);
    // No request is expected, so there is none to wait for; settling gives an unwanted one the
    // time to appear.
    ASSERT_TRUE(settled());
    EXPECT_EQ(asked(PointsTab::ranking), 1u);
}

// Null data in a good reply counts as a failure, while an empty list has a text of its own. The
// place stays a dash in the three ranking cases, also where the reply says rank 0. The pull asks
// for page 1 again and puts rows in place of the text.
TEST_F(IntegralStatisticsPageTest, FailedAndEmptyListsShowTheirStateAndAPullLoadsAgain) {
    const struct {
        const char* name;
        PointsTab tab;
        QByteArray reply;
        QString shown;
    } cases[] = {
        {"failed ranking", PointsTab::ranking, envelope(Json(), 500),
         QStringLiteral("网络链接失败，请检查网络设置")},
        {"failed history", PointsTab::history, envelope(Json(), 500),
         QStringLiteral("网络链接失败，请检查网络设置")},
        {"ranking without data", PointsTab::ranking, envelope(Json()),
         QStringLiteral("网络链接失败，请检查网络设置")},
        {"empty ranking", PointsTab::ranking,
         envelope(Json{{"rank", 0}, {"point", 0}, {"rankStudentList", Json::array()}}),
         QStringLiteral("暂无相关内容")},
        {"empty history", PointsTab::history, envelope(Json{{"total", 0}, {"list", Json::array()}}),
         QStringLiteral("暂无相关内容")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server_.reset());
        // Scripted before the page opens, because the ranking is asked for as soon as the page
        // shows.
        ASSERT_TRUE(server_.script(StandinServer::Script(pathOf(c.tab)).body(c.reply)));
        openPage();
        openTab(c.tab);
        QWidget* list = listOf(c.tab);
        EXPECT_EQ(shownEmptyText(list), c.shown);
        EXPECT_TRUE(rowsOf(list).empty());
        if (c.tab == PointsTab::ranking) {
            EXPECT_EQ(page_->rankValue()->displayedText(), "-");
        }

        // The seeded lists answer the pull.
        wheelAtEdge(list, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked(c.tab) == 2; }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(lastQuery(pathOf(c.tab)).queryItemValue("page"), "1");
        EXPECT_EQ(shownEmptyText(list), QString());
        EXPECT_FALSE(rowsOf(list).empty());
    }
}

// A failure must not move the page number on: the second turn asks for page 2 again, not 3, and
// brings the rows from 10 to 20. The rows already shown stay, and the footer tells of the failure
// instead of the empty view.
TEST_F(IntegralStatisticsPageTest, AFailedLaterPageKeepsTheRowsAndTheNextTurnAsksForItAgain) {
    openPage();
    openTab(PointsTab::history);
    QWidget* list = page_->recordList();
    // Scripted after page 1 has arrived, so the failure meets the second request.
    ASSERT_TRUE(server_.script(
        StandinServer::Script(PersonalCentrePaths::history).body(envelope(Json(), 500))));
    wheelAtEdge(list, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(PointsTab::history) == 2; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(rowsOf(list).size(), 10u);
    EXPECT_EQ(refresherOf(list)->footerText(), "加载失败");

    wheelAtEdge(list, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked(PointsTab::history) == 3; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastQuery(PersonalCentrePaths::history).queryItemValue("page"), "2");
    EXPECT_EQ(rowsOf(list).size(), 20u);
}

TEST_F(IntegralStatisticsPageTest, RankingRowsShowPlacesAvatarsAndDashesForWhatTheReplyLacks) {
    const std::string avatar =
        server_.baseUrl().toString().toStdString() + "/content/avatar/standin_student.png";
    // Each row tries another gap. The first is complete, the second is the signed-in learner with
    // an asset as avatar, and the third has an empty avatar. The fourth has an empty name, no
    // points and a path on the local disk, in place of which the default picture shows. The fifth
    // has no name, and its 0 points must show as 0, not as a dash.
    const Json rows = Json::array({
        {{"studentName", "甲"},
         {"point", 30},
         {"className", "一班"},
         {"zelTestUserId", "9"},
         {"onlineAvatar", avatar}},
        {{"studentName", "乙"},
         {"point", 20},
         {"className", "二班"},
         {"zelTestUserId", "123"},
         {"onlineAvatar", "assets/image/mine/profile_img_headportrait"}},
        {{"studentName", "丙"}, {"point", 10}, {"className", "三班"}, {"onlineAvatar", ""}},
        {{"studentName", ""}, {"onlineAvatar", "/home/learner/secret.png"}},
        {{"zelTestUserId", "8"}, {"point", 0}, {"className", nullptr}},
    });
    // The reply has no rank and point beside the rows, so the summary keeps its dashes.
    ASSERT_TRUE(script(PersonalCentrePaths::ranking, Json{{"rankStudentList", rows}}));
    openPage();
    openTab(PointsTab::ranking);
    EXPECT_EQ(page_->rankValue()->displayedText(), "-");
    EXPECT_EQ(page_->pointValue()->displayedText(), "-");

    const std::vector<ContainerBox*> shown = rowsOf(page_->rankingList());
    ASSERT_EQ(shown.size(), 5u);
    const QColor tint = KXTheme::withOpacity(KXTheme::kAccentColor, 0.1);
    const struct {
        QString texts;
        QString picture;  // the avatar's source, the place medal's before it when there is one
        QColor background;
    } expected[] = {
        {"甲|30|积分|班级：一班", "standin_student.png", Qt::white},
        {"乙|20|积分|班级：二班", "mine/profile_img_headportrait", tint},
        {"丙|10|积分|班级：三班", "mine/profile_img_headportrait", Qt::white},
        {"4|-|-|积分|班级：-", "mine/profile_img_headportrait", Qt::white},
        {"5|-|0|积分|班级：-", "mine/profile_img_headportrait", Qt::white},
    };
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rowText(shown[i]), expected[i].texts);
        EXPECT_EQ(shown[i]->options().decoration.color, expected[i].background);
        const QList<ImageItem*> pictures = shown[i]->findChildren<ImageItem*>();
        // The first three places have a medal picture in front of the avatar and no place among
        // their texts; from the fourth on the place is written out and the avatar is the only
        // picture.
        ASSERT_EQ(pictures.size(), i < 3 ? 2 : 1);
        if (i < 3) {
            EXPECT_TRUE(
                pictures.first()->source().contains(QString("ranking_ic_list%1").arg(i + 1)));
        }
        EXPECT_TRUE(pictures.last()->source().contains(expected[i].picture))
            << pictures.last()->source().toStdString();
    }
}

TEST_F(IntegralStatisticsPageTest, RecordRowsShowSignedPointsTimesWithSecondsAndDashes) {
    // In milliseconds. 1765778405 seconds leave 5 over whole minutes, so the time ends in :05
    // wherever the local zone is whole minutes off UTC.
    const qint64 stamp = 1765778405000;
    // The first amount gets a plus sign. The second entry lacks amount and time and has an empty
    // source, and each of the three gives a dash.
    const Json list = Json::array({
        {{"amount", 5}, {"source", "每日签到"}, {"createTime", stamp}},
        {{"source", ""}},
    });
    ASSERT_TRUE(script(PersonalCentrePaths::history, Json{{"total", 2}, {"list", list}}));
    openPage();
    openTab(PointsTab::history);
    const std::vector<ContainerBox*> shown = rowsOf(page_->recordList());
    ASSERT_EQ(shown.size(), 2u);
    const QString time =
        QDateTime::fromMSecsSinceEpoch(stamp).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(time.endsWith(":05"));
    EXPECT_EQ(rowText(shown[0]), "来源：每日签到|时间：" + time + "|积分：|+5");
    EXPECT_EQ(rowText(shown[1]), "来源：-|时间：-|积分：|-");
    // Both came in one complete page: no second one is asked for.
    wheelAtEdge(page_->recordList(), true);
    ASSERT_TRUE(settled());
    EXPECT_EQ(asked(PointsTab::history), 1u);
}

// Which corners are round depends on the place in the list: a lone row rounds all four, the first
// of several the upper two, the last the lower two, and one in between none. The margins are 18 at
// the sides and 0 above and below, so they leave no gap between the rows.
TEST_F(IntegralStatisticsPageTest, TheRowsOfAListFormOneCardWithRoundedOuterCorners) {
    const struct {
        int rows;
        std::vector<BorderRadius> corners;
    } cases[] = {
        {1, {BorderRadius::circular(12)}},
        {2, {{12, 12, 0, 0}, {0, 0, 12, 12}}},
        {3, {{12, 12, 0, 0}, {0, 0, 0, 0}, {0, 0, 12, 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Json list = Json::array();
        for (int i = 0; i < c.rows; ++i) {
            list.push_back(Json{{"amount", i + 1}, {"source", "任务"}, {"createTime", 1}});
        }
        ASSERT_TRUE(server_.reset());
        ASSERT_TRUE(script(PersonalCentrePaths::history, Json{{"total", c.rows}, {"list", list}}));
        openPage();
        openTab(PointsTab::history);
        const std::vector<ContainerBox*> shown = rowsOf(page_->recordList());
        // Fatal, because the loop below looks up the expected corners by the row's index.
        ASSERT_EQ(shown.size(), c.corners.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            const BorderRadius& corners = shown[i]->options().decoration.borderRadius;
            EXPECT_EQ(corners.topLeft, c.corners[i].topLeft) << i;
            EXPECT_EQ(corners.topRight, c.corners[i].topRight) << i;
            EXPECT_EQ(corners.bottomRight, c.corners[i].bottomRight) << i;
            EXPECT_EQ(corners.bottomLeft, c.corners[i].bottomLeft) << i;
            EXPECT_EQ(shown[i]->options().margin, QMarginsF(18, 0, 18, 0));
        }
    }
}

// Scaled by 0.9, 24 gives 21.6, 16 gives 14.4, 14 gives 12.6 and 11 gives 9.9. A style without a
// size reads as 0 and fails.
TEST_F(IntegralStatisticsPageTest, TextsFollowThePagesOwnSizeRule) {
    openPage();
    openTab(PointsTab::ranking);
    // Logical sizes at the text helpers' 0.9, not the desktop's 1.2 scaling.
    EXPECT_DOUBLE_EQ(page_->rankValue()->resolvedStyle().fontSize.value_or(0), 24 * 0.9);
    const std::vector<ContainerBox*> shown = rowsOf(page_->rankingList());
    ASSERT_GE(shown.size(), 4u);
    // Row 3 is the fourth place, the first one whose place is written out, hence five texts with
    // the place at index 0 and the points at index 2.
    const QList<TextView*> texts = shown[3]->findChildren<TextView*>();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_DOUBLE_EQ(texts[0]->resolvedStyle().fontSize.value_or(0), 16 * 0.9);  // the place
    EXPECT_EQ(texts[0]->resolvedStyle().fontFamily.value_or(QString()), "DIN");
    EXPECT_DOUBLE_EQ(texts[1]->resolvedStyle().fontSize.value_or(0), 14 * 0.9);  // the name
    EXPECT_EQ(texts[2]->resolvedStyle().color.value_or(QColor()), QColor(0xFF, 0xA5, 0x01));
    EXPECT_DOUBLE_EQ(texts[4]->resolvedStyle().fontSize.value_or(0), 11 * 0.9);  // the class
}

// The page is opened by its route twice without resetting the server in between, so the number of
// ranking requests must equal the number of the opening. A page that reused its earlier data would
// leave the count at 1.
TEST_F(IntegralStatisticsPageTest, OpensByItsRouteNameAndLoadsAfreshAtEveryOpening) {
    auto root = std::unique_ptr<Navigator>(RootNavigation::build(
        testNavigation(), QStringLiteral("/webview"), RoutePage::tables(), nullptr));
    root->resize(1229, 768);
    root->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(root.get()));
    for (std::size_t opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ASSERT_TRUE(RootNavigation::toNamed(testNavigation(), kRoute).has_value());
        auto* page = qobject_cast<IntegralStatisticsPage*>(root->currentRoute()->page());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return asked(PointsTab::ranking) == opening; }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(rowsOf(page->rankingList()).size(), 15u);
        EXPECT_EQ(page->pointValue()->displayedText(), "98");

        // Its back control closes it, and its controllers go with it.
        auto* back = page->appBar()->findChild<TapTarget*>();
        ASSERT_NE(back, nullptr);
        back->tap();
        // One page is left, the one the route was opened over.
        ASSERT_EQ(shownPageClasses(*root).size(), 1);
        // The second opening comes while the closed page still waits to be deleted.
    }
    releaseClosedRoutes();
    // Checked only after the release has deleted the closed pages; from then on the registry must
    // not hold their three controllers.
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<IntegralStatisticsLogic>());
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<PointsRankingLogic>());
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<PointsRecordLogic>());
    root.reset();
    releaseClosedRoutes();
}

TEST_F(IntegralStatisticsPageTest, GrabsOfBothTabsWithDataEmptyAndFailed) {
    const struct {
        const char* name;
        PointsTab tab;
        std::optional<QByteArray> reply;
    } shots[] = {
        {"integral_statistics_ranking", PointsTab::ranking, std::nullopt},
        {"integral_statistics_history", PointsTab::history, std::nullopt},
        {"integral_statistics_ranking_empty", PointsTab::ranking,
         envelope(Json{{"rankStudentList", Json::array()}})},
        {"integral_statistics_history_failed", PointsTab::history, envelope(Json(), 500)},
    };
    for (const auto& shot : shots) {
        SCOPED_TRACE(shot.name);
        ASSERT_TRUE(server_.reset());
        if (shot.reply) {
            ASSERT_TRUE(server_.script(StandinServer::Script(pathOf(shot.tab)).body(*shot.reply)));
        }
        openPage();
        openTab(shot.tab);
        // The network avatar of the first student has come.
        if (!shot.reply && shot.tab == PointsTab::ranking) {
            // False until a picture with a web address exists; then the first such picture
            // decides. Without this wait the grab could catch the avatar still loading.
            ASSERT_TRUE(QTest::qWaitFor([&] {
                for (const ImageItem* picture : page_->rankingList()->findChildren<ImageItem*>()) {
                    if (picture->source().startsWith("http")) {
                        return picture->state() == ImageItem::State::ready;
                    }
                }
                return false;
            }));
        }
        // Lets outstanding events run before the grab, so that the picture shows the page at rest.
        settleEventLoop();
        EXPECT_TRUE(saveControlGrab(*page_, shot.name));
    }
}
