/*
 * Checks the personal centre page as a whole: its figures, its separately loaded cards, the paging
 * lists, the retries and the links to other tabs. A test first stores the learner, fills the
 * shared state holders or scripts the server's answers, and then calls open(), which shows the
 * page and waits until its loads have ended. Failures are made by answers that come too late for a
 * test-driven clock. Afterwards the tests read widgets by object name, the shared state and the
 * list of requests received. Tests that open the page several times drop it between rounds.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "base/global_audio_desktop_manager.h"
#include "common/provider/app_providers.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "lib_base/click/touch_ripple.h"
#include "lib_base/widgets/image_item.h"
#include "main/app_init.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_state.h"
#include "new/pages/main/point_award.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/home/home_provider.h"
#include "page/windows/mine/mine_desktop_page.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/mine/widget/custom_line_chart.h"
#include "page/windows/mine/widget/mine_basic_record_card.h"
#include "page/windows/mine/widget/mine_message_card.h"
#include "page/windows/mine/widget/mine_person_info_card.h"
#include "page/windows/mine/widget/mine_points_card.h"
#include "support/application_look_probe.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/desktop_holders_fixture.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/text/custom_text.h"

namespace {

using namespace std::chrono_literals;

const QString kMineWeekPath = QStringLiteral("/nuvoPay/scores/weekDailyMaxScores.do");

QStringList mineTexts(const std::vector<CustomText*>& views) {
    QStringList texts;
    for (const CustomText* view : views) {
        texts << view->displayedText();
    }
    return texts;
}

// The texts of a table row, in their order.
QStringList mineRowTexts(const QWidget* row) {
    const QList<CustomText*> views = row->findChildren<CustomText*>();
    return mineTexts(std::vector<CustomText*>(views.begin(), views.end()));
}

// The personal centre opened in a window of the main window's size on the stand-in.
class MineDesktopPageTest : public DesktopHoldersTest {
protected:
    // The base class prepares the context first; the services are registered on top of it, before
    // any page is made.
    void SetUp() override {
        DesktopHoldersTest::SetUp();
        setupServiceLocator(getIt());
    }

    void TearDown() override {
        // The page is destroyed while the holders and the server of the base class still exist,
        // since it works with both.
        page_.reset();
        DesktopHoldersTest::TearDown();
    }

    // Opens the page and waits for the loads of its opening; the loads made late run out of
    // their time once every other load has ended.
    void open() {
        page_ = std::make_unique<MineDesktopPage>(appContext().shell(), &audio_);
        page_->resize(1229, 706);
        page_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page_.get()));
        // An idle task set can also mean that nothing has begun, so the first request is awaited
        // before the wait for idle tasks below.
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return !server_.requests(PersonalCentrePaths::ranking).isEmpty(); }));
        // The clock may only jump when the late loads are the only ones left, or healthy loads
        // would run out of time too. With one scripted failure the count of loading cards has to
        // fall from 6 to 1 before the 12 seconds pass.
        if (late_ > 0) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return loadingCards() == late_; }));
            scheduler_->advance(12s);
        }
        ASSERT_TRUE(settled());
        QCoreApplication::processEvents();
    }

    // Counts the loads of the opening that are still under way, from 0 to 6, by the statuses in
    // the shared model. A load with a status that is not listed here is not waited for when
    // failures are scripted.
    int loadingCards() const {
        const MineDesktopModel& model = globalProvider().read(mineDesktopProvider);
        int loading = 0;
        for (const DesktopLoadStatus status :
             {model.pointLoadStatus, model.commentLoadStatus, model.taskLoadStatus,
              model.weekScoreLoadStatus, model.toneLoadStatus, model.basicRecordLoadStatus}) {
            loading += status == DesktopLoadStatus::loading ? 1 : 0;
        }
        return loading;
    }

    // Writes the learner into the session store as the page will find it. Call it before open(),
    // so that the figures of the first build already use it. The duration is in seconds, although
    // the page shows minutes.
    void storeLearner(int64_t signNum, int64_t studySeconds) {
        sessionStore().putObject(PreferenceKeys::userInfo,
                                 Json{{"userId", "123"},
                                      {"signNum", signNum},
                                      {"duxueTotalStudyDuration", studySeconds}});
    }

    // Valid only between open() and the reset of the page; the same goes for the message card and
    // for find(), which returns null when no widget has the name.
    MineDesktopPageState& state() { return *page_->state(); }
    MineMessageCard& messages() { return *state().messageCard(); }

    template <class View>
    View* find(const QString& name) {
        return page_->findChild<View*>(name);
    }

    // The card's next load answers after its time limit, which makes it fail.
    bool scriptFailure(const QString& path) {
        // Each scripted failure raises the count that open() compares with the cards still
        // loading, so a failure scripted in another way would leave that wait without an end
        // state. The answer is held back for 3 real seconds, while the test's clock jumps over the
        // limit at once.
        ++late_;
        return server_.script(
            StandinServer::Script(path).body(envelope(Json::object())).delayMs(3000));
    }

    // How many failures the next open() has to expect. A test that opens the page more than once
    // sets it back to 0 itself.
    int late_ = 0;

    // The order matters: the audio manager is constructed from the fakes, and the page is given a
    // pointer to the manager. Destruction runs the other way round, page first.
    FakeMediaSetup media_;
    GlobalAudioDesktopManager audio_{media_.engines.factory(), media_.scheduler};
    std::unique_ptr<MineDesktopPage> page_;
    ControlsTapper tapper_;
};

// Checks the figures without any page, from plain sources. Minutes are rounded before the zero
// check: 29 seconds make 0 and show a dash, 89 seconds (1.48 minutes) make 1, and 150 seconds
// (2.5) make 3.
TEST(MinePersonFiguresTest, AZeroOrMissingFigureShowsADash) {
    MinePersonSources none;
    none.studySeconds = 29;
    MinePersonSources some;
    some.machineExamCount = 4;
    some.predictedScore = 90;
    // The task figure is the sum of the counts, 2 + 1 + 3 + 0 = 6.
    some.taskCounts = CountTaskStatusEntity{2, 1, 3, 0};
    some.point = 98;
    some.signNum = 12;
    some.studySeconds = 89;
    MinePersonSources halves;
    // A predicted score of 0 counts as missing: it shows a dash and the lowest grade text, just as
    // when no score is set.
    halves.predictedScore = 0;
    halves.studySeconds = 150;  // two and a half minutes round away from zero
    const struct {
        const char* name;
        MinePersonSources sources;
        QStringList values;
    } cases[] = {
        {"none", none, {"-", "-", "不入级", "-", "-", "-", "-"}},
        {"some", some, {"4", "90.0", "二级甲等", "6", "98", "12", "1"}},
        {"halves", halves, {"-", "-", "不入级", "-", "-", "-", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList values;
        QStringList units;
        for (const MinePersonFigure& figure : MinePersonInfoCard::figures(c.sources)) {
            values << figure.value;
            units << figure.unit;
        }
        EXPECT_EQ(values, c.values);
        EXPECT_EQ(units, QStringList({"次", "分", "", "个", "分", "天", "分钟"}));
    }
}

TEST(MinePointsTextsTest, AmountsAndSchoolsReadAsShown) {
    EXPECT_EQ(MinePointsCard::amountText(0), "0");
    EXPECT_EQ(MinePointsCard::amountText(5), "+5");
    EXPECT_EQ(MinePointsCard::amountText(-2), "-2");
    // With only a school set the line names the school; once an academy is set too, the academy
    // takes its place.
    RankStudentEntity student;
    student.orgName = QStringLiteral("示范学校");
    EXPECT_EQ(MinePointsCard::schoolText(student), "学校：示范学校");
    student.academyName = QStringLiteral("文学院");
    EXPECT_EQ(MinePointsCard::schoolText(student), "学院：文学院");
}

TEST_F(MineDesktopPageTest, TheFiguresComeFromTheHoldersAndTheLearner) {
    storeLearner(12, 89);
    // The holders are filled before open(), so the page finds these values when it is built and
    // needs no request for them.
    globalProvider().readNotifier(machineExamProvider).setState([] {
        MachineExamModel exams;
        exams.machineExamCount = 3;
        return exams;
    }());
    HomeModel home;
    home.examScoreTotalInfoEntity.avgScore = 86.5;
    home.examScoreTotalInfoEntity.avgZcsScore = 82;
    home.examScoreTotalInfoEntity.avgNlhfScore = 75.5;
    home.examScoreTotalInfoEntity.avgOtherScore = 91;
    home.examScoreTotalInfoEntity.avgJqxScore = 58;
    home.examScoreTotalInfoEntity.avgNasalScore = 66;
    globalProvider().readNotifier(homeProvider).setState(home);
    // Twelve exams, newest first: the curve takes the ten newest.
    auto exams = std::make_shared<std::vector<AiPaper>>();
    // Each paper is one day (86400000 ms) older than the one before. The scores vary but stay
    // between 60 and 97: the first is 60, the second 73, the third 86, the fourth 61, since 39 %
    // 38 is 1.
    for (int i = 0; i < 12; ++i) {
        AiPaper paper;
        paper.timeStamp = 1765778400000 - i * 86400000LL;
        paper.score = 60 + (i * 13) % 38;
        exams->push_back(paper);
    }
    MachineExamResultRecordProvider& records =
        globalProvider().readNotifier(machineExamResultRecordProvider);
    // Copies the present state and changes just the list, so the other values of the model are
    // kept.
    MachineExamResultRecordModel listed = records.state();
    listed.machineResultList = exams;
    records.setState(listed);
    open();
    auto* curve = page_->findChild<CustomLineChart*>();
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->chartData().size(), 10);
    // The holder lists the newest exam first, but the curve runs from old to new, so the newest
    // exam is its last point. The two oldest of the twelve are left out.
    EXPECT_EQ(curve->chartData().back().value("score").toDouble(), exams->front().score);
    auto* card = page_->findChild<MinePersonInfoCard*>();
    ASSERT_NE(card, nullptr);
    // Tasks 12 + 6 + 6 and the points of the stand-in's ranking.
    EXPECT_EQ(mineTexts(card->values()),
              QStringList({"3", "86.5", "二级乙等", "24", "98", "12", "1"}));
    saveControlGrab(*find<QWidget>(QStringLiteral("mineDesktopContent")),
                    QStringLiteral("mine_desktop_page_data"));
}

TEST_F(MineDesktopPageTest, ALearnerWithNothingYetSeesDashes) {
    // 29 seconds of study round down to 0 minutes, so this figure becomes a dash although
    // something is stored.
    storeLearner(0, 29);
    ASSERT_TRUE(script(PersonalCentrePaths::taskCounts,
                       Json{{"startingCount", 0}, {"incompleteCount", 0}, {"completeCount", 0}}));
    ASSERT_TRUE(script(PersonalCentrePaths::ranking,
                       Json{{"rankStudentList", Json::array()}, {"rank", 0}, {"point", 0}}));
    open();
    auto* card = page_->findChild<MinePersonInfoCard*>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(mineTexts(card->values()), QStringList({"-", "-", "不入级", "-", "-", "-", "-"}));
    EXPECT_NE(find<QWidget>(QStringLiteral("mineEmptyRecords")), nullptr);
}

TEST_F(MineDesktopPageTest, AFailedCardIsRetriedAlone) {
    const struct {
        const char* name;
        QString path;
        QString loadView;
    } cases[] = {
        {"tones", PersonalCentrePaths::tone, QStringLiteral("mineToneLoad")},
        {"tasks", PersonalCentrePaths::taskCounts, QStringLiteral("mineTaskLoad")},
        {"records", PersonalCentrePaths::basicRecords, QStringLiteral("mineBasicRecordLoad")},
        {"points", PersonalCentrePaths::ranking, QStringLiteral("minePointsLoad")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round starts with a server that has no scripts and no counted requests, and with no
        // expected failure; leftovers of the last round would make open() wait for the wrong
        // number of cards.
        ASSERT_TRUE(server_.reset());
        late_ = 0;
        ASSERT_TRUE(scriptFailure(c.path));
        open();
        auto* failed = find<DesktopLoadStateView>(c.loadView);
        ASSERT_NE(failed, nullptr);
        ASSERT_EQ(failed->status(), DesktopLoadStatus::error);
        ASSERT_NE(failed->retryButton(), nullptr);
        // Only the scripted card may have failed; the others must have loaded although they were
        // opened at the same time.
        for (const auto& other : cases) {
            if (other.loadView != c.loadView) {
                EXPECT_EQ(find<DesktopLoadStateView>(other.loadView)->status(),
                          DesktopLoadStatus::success)
                    << other.name;
            }
        }
        if (c.path == PersonalCentrePaths::tone) {
            saveControlGrab(*find<QWidget>(QStringLiteral("mineDesktopContent")),
                            QStringLiteral("mine_desktop_page_failed_tones"));
        }
        const int before = static_cast<int>(server_.requests(c.path).size());
        // More paths than there are cases: the comments and the week's scores are never made to
        // fail here, but they must not be asked for again by another card's retry either.
        const QStringList others = {
            PersonalCentrePaths::tone,         PersonalCentrePaths::taskCounts,
            PersonalCentrePaths::basicRecords, PersonalCentrePaths::ranking,
            PersonalCentrePaths::comments,     kMineWeekPath};
        // The counts are taken before the tap. Afterwards the retried path must have grown by
        // exactly one and the others must be unchanged.
        std::vector<qsizetype> seen;
        for (const QString& path : others) {
            seen.push_back(server_.requests(path).size());
        }
        tapper_.tap(failed->retryButton());
        // The view is looked up again on each try, as the card may replace its load view when the
        // status changes; the old pointer must not be used after the tap. The late answer served
        // the first request, so the retry gets the server's ordinary one.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            auto* view = find<DesktopLoadStateView>(c.loadView);
            return view && view->status() == DesktopLoadStatus::success;
        }));
        ASSERT_TRUE(settled());
        EXPECT_EQ(server_.requests(c.path).size(), before + 1);
        for (int i = 0; i < others.size(); ++i) {
            if (others[i] != c.path) {
                EXPECT_EQ(server_.requests(others[i]).size(), seen[static_cast<std::size_t>(i)])
                    << others[i].toStdString();
            }
        }
        page_.reset();
    }
}

TEST_F(MineDesktopPageTest, EveryFailedCardShowsItsRetry) {
    // Five of the six loads counted by open() fail here. The week's scores are the sixth, so the
    // clock moves once that load alone has ended.
    for (const QString& path : {PersonalCentrePaths::tone, PersonalCentrePaths::taskCounts,
                                PersonalCentrePaths::basicRecords, PersonalCentrePaths::ranking,
                                PersonalCentrePaths::comments}) {
        ASSERT_TRUE(scriptFailure(path));
    }
    open();
    for (const char* name : {"mineToneLoad", "mineTaskLoad", "mineBasicRecordLoad",
                             "minePointsLoad", "mineMessageLoad"}) {
        auto* view = find<DesktopLoadStateView>(QString::fromLatin1(name));
        ASSERT_NE(view, nullptr) << name;
        ASSERT_EQ(view->status(), DesktopLoadStatus::error) << name;
        EXPECT_EQ(view->text()->displayedText(), "加载失败，请点击重试") << name;
    }
    saveControlGrab(*find<QWidget>(QStringLiteral("mineDesktopContent")),
                    QStringLiteral("mine_desktop_page_failed"));
}

TEST_F(MineDesktopPageTest, TheCommentListAsksForTheNextPageNearItsEndOnlyOnce) {
    open();
    MineCommentList* list = messages().commentList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->cards().size(), 10u);
    // The list has to be longer than the distance that triggers loading, otherwise there would be
    // no position from which the next page is not yet wanted.
    ASSERT_GT(list->verticalScrollBar()->maximum(), MineCommentList::kLoadMoreDistance);
    // The second page answers late, so the list is still loading when scrolled again, however
    // slowly a busy machine gets there.
    Json rest = Json::array();
    // Three comments after the first ten, which makes the total of 13 in the answer and so marks
    // this page as the last.
    for (int i = 11; i <= 13; ++i) {
        rest.push_back(Json{{"commentTitle", "点评 " + std::to_string(i)},
                            {"commentContent", "后一页"},
                            {"commentPositionType", -1}});
    }
    ASSERT_TRUE(script(PersonalCentrePaths::comments,
                       Json{{"list", rest}, {"total", 13}, {"unread", 5}}, 3000));

    // One pixel further from the end than the trigger distance. If the distance were 200, the bar
    // would stand 201 above its maximum, and no second request may follow; the one counted is that
    // of the opening.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() -
                                        MineCommentList::kLoadMoreDistance - 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(server_.requests(PersonalCentrePaths::comments).size(), 1);

    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return server_.requests(PersonalCentrePaths::comments).size() == 2; }));
    EXPECT_EQ(lastQuery(PersonalCentrePaths::comments).queryItemValue("page"), "2");
    EXPECT_TRUE(list->loadingLine()->isVisible());
    // Leaves the end and comes back while the second page is still on its way. This must not ask
    // again, which the final count of 2 confirms.
    list->verticalScrollBar()->setValue(0);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());

    // The new cards are added to the ten already shown instead of replacing them, so the count
    // reaches 13.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->cards().size() == 13u; }));
    ASSERT_TRUE(settled());
    EXPECT_FALSE(list->loadingLine()->isVisible());
    EXPECT_EQ(list->cards().back()->titleText()->displayedText(), "点评 13");
    // Every comment is loaded: the end asks for nothing more.
    list->verticalScrollBar()->setValue(0);
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server_.requests(PersonalCentrePaths::comments).size(), 2);
}

// The comment list scrolls on the program's slim bar, and the figures and dates are drawn in the
// typeface of the hanzi beside them.
TEST_F(MineDesktopPageTest, TheCommentListScrollsOnTheSlimBarAndTheTextsShareOneTypeface) {
    // Set up before the page opens, so that the widgets are built under it.
    ApplicationLookScope look;
    open();
    MineCommentList* list = messages().commentList();
    ASSERT_TRUE(list->verticalScrollBar()->isVisibleTo(page_.get()));
    // Compares the joined names with an empty text instead of counting them, so a failure prints
    // which scroll bars are wrong.
    EXPECT_EQ(notSlimScrollBars(*page_).join(", ").toStdString(), "");
    for (const DrawnText& drawn : drawnTexts(*page_)) {
        EXPECT_EQ(drawn.family.toStdString(), programFamily().toStdString())
            << drawn.text.toStdString();
    }
    EXPECT_TRUE(saveControlGrab(*page_, "mine_desktop_slim_scroll_bar"));
}

TEST_F(MineDesktopPageTest, TheMessageTabsShowTheUnreadBadgeAndLoadTheirStatus) {
    open();
    DesktopTabBar* tabs = messages().tabBar();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->badgeOf(0), nullptr);
    EXPECT_NE(tabs->badgeOf(2), nullptr);
    MineCommentList* list = messages().commentList();
    // Moves away from the top first; otherwise the jump back to 0 after the tap could not be told
    // from a list that never moved.
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
    ASSERT_TRUE(script(PersonalCentrePaths::comments,
                       Json{{"list", Json::array()}, {"total", 0}, {"unread", 0}}));
    tapper_.tap(tabs->tabs()[2]->findChild<TouchRipple*>());
    // Checked before the answer is waited for: the list goes back to its top on the tap itself,
    // not when the new comments arrive.
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastQuery(PersonalCentrePaths::comments).queryItemValue("status"), "2");
    // The answer said 0 unread, so the badge is gone. The tab bar is asked for again here instead
    // of using the earlier pointer, so the check also holds if the card has rebuilt it.
    EXPECT_EQ(messages().tabBar()->badgeOf(2), nullptr);
    ASSERT_NE(messages().loadStateView(), nullptr);
    EXPECT_FALSE(list->isVisible());
    EXPECT_NE(find<QWidget>(QStringLiteral("mineEmptyRecords")), nullptr);
}

TEST_F(MineDesktopPageTest, PlayingTheSameCommentTwiceClearsTheMark) {
    open();
    MineCommentList* list = messages().commentList();
    // The steps build on each other: 1 sets the mark, 1 again clears it, 0 sets it to the first
    // comment, and 1 moves it without clearing first. The mark is optional because 0 is a real
    // position and cannot mean that nothing plays.
    const struct {
        int position;
        std::optional<int> marked;
    } steps[] = {{1, 1}, {1, std::nullopt}, {0, 0}, {1, 1}};
    for (const auto& step : steps) {
        list->togglePlaying(step.position);
        EXPECT_EQ(state().playingIndex()->state(), step.marked) << step.position;
    }
}

TEST_F(MineDesktopPageTest, TheHistoryGrowsByPagesUntilItsTotal) {
    open();
    tapper_.tap(
        page_->findChild<MinePointsCard*>()->tabBar()->tabs()[1]->findChild<TouchRipple*>());
    ASSERT_TRUE(settled());
    // The tasks being done only means that the data is there; the rows are rebuilt when the
    // waiting events are processed, so this comes before the rows are counted.
    QCoreApplication::processEvents();
    const auto rows = [this] {
        return page_->findChildren<QWidget*>(QStringLiteral("mineHistoryRow")).size();
    };
    EXPECT_EQ(rows(), 10);
    // The history holds 23 entries in pages of ten: 10 rows after the tab opens, 20 after page 2
    // and 23 after page 3. The link for more is searched in each round, because the list with it
    // may have been rebuilt, and after the last page the end line stands in its place.
    for (const int page : {2, 3}) {
        QWidget* more = find<QWidget>(QStringLiteral("minePointsMore"));
        ASSERT_NE(more, nullptr) << page;
        tapper_.tap(more);
        ASSERT_TRUE(settled());
        QCoreApplication::processEvents();
        EXPECT_EQ(lastQuery(PersonalCentrePaths::history).queryItemValue("page"),
                  QString::number(page));
    }
    EXPECT_EQ(rows(), 23);
    EXPECT_EQ(find<QWidget>(QStringLiteral("minePointsMore")), nullptr);
    EXPECT_NE(find<QWidget>(QStringLiteral("mineNoMore")), nullptr);
    saveControlGrab(*page_->findChild<MinePointsCard*>(), QStringLiteral("mine_points_history"));
}

TEST_F(MineDesktopPageTest, TheRankingCountsPositionsFromOneAndEndsTheList) {
    open();
    auto* card = page_->findChild<MinePointsCard*>();
    ASSERT_NE(card, nullptr);
    // The ranking comes in one answer, so all 20 rows are there at once and the end line shows
    // without any further page.
    EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("mineRankingRow")).size(), 20);
    EXPECT_NE(card->findChild<QWidget*>(QStringLiteral("mineNoMore")), nullptr);
    ASSERT_NE(card->findChild<QWidget*>(QStringLiteral("mineMyRank")), nullptr);
}

TEST_F(MineDesktopPageTest, MyRankAndPointsAreThoseOfMyRowAndReadAsNumbersWithoutOne) {
    const Json others = Json::array({{{"studentName", "张三"}, {"point", 120}}});
    // A learner outside the ranking must read as place 0 with 0 points, not as dashes or an empty
    // text, even though the list itself has a row for somebody else.
    const struct {
        const char* name;
        std::optional<Json> reply;  // none: the stand-in's class list
        QString rank;
        QString point;
    } cases[] = {
        {"in the class", std::nullopt, "我的排名：2名", "我的积分：98分"},
        {"not ranked", Json{{"rankStudentList", others}, {"rank", 0}, {"point", 0}},
         "我的排名：0名", "我的积分：0分"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server_.reset());
        if (c.reply) {
            ASSERT_TRUE(script(PersonalCentrePaths::ranking, *c.reply));
        }
        open();
        auto* card = page_->findChild<MinePointsCard*>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("mineMyRank"))
                      ->findChild<CustomText*>()
                      ->displayedText(),
                  c.rank);
        EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("mineMyPoint"))
                      ->findChild<CustomText*>()
                      ->displayedText(),
                  c.point);
        if (!c.reply) {
            // The row at my place is mine.
            const QList<QWidget*> rows =
                card->findChildren<QWidget*>(QStringLiteral("mineRankingRow"));
            // The place counts from one and the rows from zero: place 2 is the row at index 1,
            // whose name and points must match the line about my own rank.
            ASSERT_GE(rows.size(), 2);
            const QStringList second = mineRowTexts(rows[1]);
            EXPECT_TRUE(second.contains(QStringLiteral("练习者")))
                << second.join('|').toStdString();
            EXPECT_TRUE(second.contains(QStringLiteral("积分：98分")))
                << second.join('|').toStdString();
            // A packaged path is no picture to fetch: the default one shows.
            ASSERT_GE(rows.size(), 3);
            EXPECT_TRUE(rows[2]->findChild<ImageItem*>()->source().contains(
                QStringLiteral("profile_img_default_gray")));
            saveControlGrab(*card, QStringLiteral("mine_points_my_rank"));
        }
        page_.reset();
        // Deletions put off with deleteLater are not carried out by simply processing events here,
        // so they are forced. Widgets of the old page are then gone before the next round searches
        // by the same names.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MineDesktopPageTest, AwardsShowInTheFiguresAndTheHistoryWithoutReopening) {
    storeLearner(12, 89);
    open();
    // Reads the fifth figure, the points, from the card each time it is called. A missing entry
    // gives an empty text, which fails the comparison instead of crashing.
    const auto learnedPoints = [this] {
        return mineTexts(page_->findChild<MinePersonInfoCard*>()->values()).value(4);
    };
    ASSERT_EQ(learnedPoints(), "98");
    tapper_.tap(
        page_->findChild<MinePointsCard*>()->tabBar()->tabs()[1]->findChild<TouchRipple*>());
    ASSERT_TRUE(settled());
    // The count before the awards. Later it only has to be larger, since the number of reloads
    // that six quick awards cause is not fixed.
    const auto historyAsked = server_.requests(PersonalCentrePaths::history).size();

    // This logic has a state of its own and no link to the page. What the awards change can reach
    // the page only through the shared holders and the server.
    MainLogic main(appContext().shell(), std::make_shared<MainState>());
    AiPaper lesson;
    lesson.score = 88;
    lesson.subIndex = 0;
    for (int award = 0; award < 6; ++award) {
        main.addPointShow(appContext().tasks(), lesson,
                          static_cast<int>(PointTestKind::normalCourse), false);
    }
    // The six uploads are awaited by number first, then the loads that follow them; idle tasks
    // alone would not show that every award was sent.
    ASSERT_TRUE(QTest::qWaitFor([this] {
        return server_.requests(QStringLiteral("/zelTestDuxue/student/uploadPoint.do")).size() == 6;
    }));
    ASSERT_TRUE(settled());
    QCoreApplication::processEvents();

    // Six awards of one point each: 98 + 6 = 104.
    EXPECT_EQ(learnedPoints(), "104");
    EXPECT_GT(server_.requests(PersonalCentrePaths::history).size(), historyAsked);
    // The history starts over at page 1 and replaces its rows, so there are still 10 of them, with
    // the newest award in the first.
    EXPECT_EQ(lastQuery(PersonalCentrePaths::history).queryItemValue("page"), "1");
    EXPECT_EQ(globalProvider().read(mineDesktopProvider).pointTabIndex, 1) << "the tab stays";
    const QList<QWidget*> rows = page_->findChildren<QWidget*>(QStringLiteral("mineHistoryRow"));
    ASSERT_EQ(rows.size(), 10);
    const QStringList texts = mineRowTexts(rows.first());
    EXPECT_TRUE(texts.contains(QStringLiteral("积分：+1"))) << texts.join('|').toStdString();
    saveControlGrab(*find<QWidget>(QStringLiteral("mineDesktopContent")),
                    QStringLiteral("mine_desktop_page_after_awards"));
}

TEST_F(MineDesktopPageTest, ThreeRecordsOfferThemAllAndFewerEndTheList) {
    // Makes one record of the server's answer. Only the id and the score differ, as the test is
    // about how many there are.
    const auto record = [](const char* id, int score) {
        return Json{{"id", id},      {"courseId", "bc"},      {"score", score},
                    {"subIndex", 0}, {"contentName", "作品"}, {"timeStamp", 1765760400000}};
    };
    // The limit lies at three: with two records the list ends with the end line, with three it
    // offers the link to all of them. The two never appear together.
    const struct {
        const char* name;
        Json records;
        bool viewAll;
    } cases[] = {
        {"two", Json::array({record("r1", 80), record("r2", 81)}), false},
        {"three", Json::array({record("r1", 80), record("r2", 81), record("r3", 82)}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(script(PersonalCentrePaths::basicRecords, c.records));
        open();
        auto* card = page_->findChild<MineBasicRecordCard*>();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->findChildren<QWidget*>(QStringLiteral("mineBasicRecordRow")).size(),
                  c.records.size());
        EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("mineBasicRecordAll")) != nullptr,
                  c.viewAll);
        EXPECT_EQ(card->findChild<QWidget*>(QStringLiteral("mineNoMore")) != nullptr, !c.viewAll);
        page_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MineDesktopPageTest, TheAllLinksSwitchToTheirMainTabs) {
    open();
    // The order of the cases matters little for the first but not for the second: the tab is
    // already 1 when the second link is tapped, so it has to change to 2. The page stays open in
    // between.
    const struct {
        const char* link;
        int64_t tab;
    } cases[] = {{"mineScoreCurveAll", 1}, {"mineTaskAll", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        QWidget* link = find<QWidget>(QString::fromLatin1(c.link));
        ASSERT_NE(link, nullptr);
        tapper_.tap(link);
        // Read right after the tap without waiting for a load, since the link sets the shared tab
        // index itself.
        EXPECT_EQ(globalProvider().read(appProvider).currentIndex, c.tab);
    }
}

}  // namespace
