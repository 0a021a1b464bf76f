#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include "entity/online_parameters_model.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "lib_base/widgets/text_view.h"
#include "motion_wait.h"
#include "new/component/score_report/score_report_ring.h"
#include "new/pages/mine/record/regular_course_result/regular_course_result_logic.h"
#include "new/pages/mine/record/regular_course_result/regular_course_result_page.h"
#include "new/route/root_navigation.h"
#include "new/route/route_page.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "page/exam/normal_exam/widget/equal_width_wrap.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/desktop_holders_fixture.h"
#include "support/route_test_pages.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "widget/desktop/desktop_load_state_view.h"

namespace {

using Params = OnlineParametersPropositionSpeakingResultModel;

const QString kRoute = QStringLiteral("/mine/RegularCourseResult");
const QString kResultPath = QStringLiteral("/nuvoPay/scores/baseCourse/getOne.do");
const QString kCourseResultFile = QStringLiteral("/zel/basic_result/bc-21.json");
const QString kReviewPath = QStringLiteral("/nuvoPay/zelTestBaseCourse/saveVideoEvaluation.do");

// Built on the first call and kept for the whole run. The page's entry takes its builder from the
// application's own table, so the test opens it the way the application does.
const RouteTables& courseResultTables() {
    static const RouteTables tables(
        {
            {"/home", newTestPage<HomeTestPage>, {}},
            {kRoute, RoutePage::tables().find(kRoute), {}},
        },
        {});
    return tables;
}

// Draws 0, 0.1, 0.2, ... so that two draws never agree.
class CountingChance : public RandomSource {
public:
    double nextDouble() const override {
        const double value = draws_ * 0.1;
        // Starts again at 0 after ten draws; neighbouring draws still differ, which is what the
        // test needs to notice a second draw.
        draws_ = (draws_ + 1) % 10;
        return value;
    }

private:
    // Mutable because nextDouble() is const in the interface yet has to move the sequence on.
    mutable int draws_ = 0;
};

// The base most tests start from: every part score on, bands split at 60 and 80, and a review
// limit of 3. Tests then change single fields in a copy.
Params courseSwitchesOn() {
    Params params;
    params.circleRange = QStringLiteral("60-80");
    params.specialScoreSwitch = true;
    params.specialScoreConsonantSwitch = true;
    params.specialScoreRhymeSwitch = true;
    params.specialScoreToneSwitch = true;
    params.specialScoreSpeedSwitch = true;
    params.feedbackSize = 3;
    return params;
}

QStringList itemNames(const RegularCourseResultState& state) {
    QStringList names;
    for (const ScoreCell& item : state.scoreWidgets) {
        names << item.name;
    }
    return names;
}

}  // namespace

// The part-score and colour rules on the controller alone, without a page.
TEST(RegularCourseResultLogicTest, RingColoursFollowTheCircleRangeBounds) {
    // A lower bound belongs to the band above it: 59.5 is in the first band, 60 and 79.9 are in
    // the second, and 80 is in the third. A range that is not exactly two numbers, such as a word
    // or three numbers, gives no colours at all, even for a high score.
    const struct {
        QString circleRange;
        double score;
        QList<QColor> colors;
    } cases[] = {
        {"60-80", 59.5, {QColor(0xFF, 0xB3, 0x99), QColor(0xFF, 0x66, 0x6C)}},
        {"60-80", 60, {QColor(0xFE, 0xDD, 0x74), QColor(0xFF, 0x99, 0x47)}},
        {"60-80", 80, {QColor(0x8B, 0xE6, 0xC3), QColor(0x44, 0xD0, 0xEC)}},
        {"60-80", 79.9, {QColor(0xFE, 0xDD, 0x74), QColor(0xFF, 0x99, 0x47)}},
        {"sixty", 90, {}},
        {"60-80-90", 90, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.circleRange.toStdString() + " " + std::to_string(c.score));
        Params params = courseSwitchesOn();
        params.circleRange = c.circleRange;
        RegularCourseResultLogic logic(appContext().shell(),
                                       std::make_shared<RegularCourseResultState>(), params);
        TestResultData data;
        data.score = c.score;
        // Blocks until the coroutine has finished, so the colours are complete when they are read.
        QCoro::waitFor(logic.initData(data));
        EXPECT_EQ(logic.state().colors, c.colors);
    }
}

TEST(RegularCourseResultLogicTest,
     PartScoresShowOneDecimalInTheirBandColourAndARefillReplacesThem) {
    RegularCourseResultLogic logic(
        appContext().shell(), std::make_shared<RegularCourseResultState>(), courseSwitchesOn());
    RegularCourseResultState& state = logic.state();
    TestResultData data;
    data.score = 85;
    state.result = data;
    TestWordResultArticleResult character;
    character.word = QStringLiteral("好");
    character.consonantScore = 75.24;
    character.rhymeScore = 59.96;
    character.toneScore = 80;
    // The character goes into the third list of the word result and the rest stays empty, so each
    // average is that one character's score.
    state.wordResult = TestWordResultModel{{}, {}, {character}, {}};

    // Called twice on purpose: a second fill must replace the items, leaving four and not eight.
    logic.getMotherOfPhonology();
    logic.getMotherOfPhonology();

    ASSERT_EQ(itemNames(state), (QStringList{"声母", "韵母", "声调", "语速"}));
    // Values are rounded to one decimal, so 75.24 shows as 75.2 and 59.96 as 60.0. The colour is
    // chosen from the unrounded score, which is why the second item reads 60.0 and still has the
    // colour of the lowest band.
    EXPECT_EQ(state.scoreWidgets[0].value, "75.2");
    EXPECT_EQ(state.scoreWidgets[0].color, QColor(0xFF, 0xA5, 0x01));
    EXPECT_EQ(state.scoreWidgets[1].value, "60.0");
    EXPECT_EQ(state.scoreWidgets[1].color, QColor(0xFF, 0x52, 0x59));  // 59.96 is below 60
    // Exactly 80 takes the colour of the highest band, the same bound rule as for the ring.
    EXPECT_EQ(state.scoreWidgets[2].color, QColor(0x20, 0x3D, 0x40));
}

TEST(RegularCourseResultLogicTest, ThePillsShareIsDrawnOncePerPage) {
    // With this source a second draw would give a different share, so equal values prove that the
    // first one was kept.
    CountingChance chance;
    RegularCourseResultLogic logic(appContext().shell(),
                                   std::make_shared<RegularCourseResultState>(), courseSwitchesOn(),
                                   chance);
    TestResultData data;
    data.score = 85;
    QCoro::waitFor(logic.initData(data));
    const std::optional<int64_t> first = logic.state().numberOfDefeatedPlayers;
    ASSERT_TRUE(first.has_value());
    // Loading again on the same controller, as a retry does, must not draw again.
    QCoro::waitFor(logic.initData(data));
    EXPECT_EQ(logic.state().numberOfDefeatedPlayers, first);
}

TEST(ScoreReportRingTest, ATotalOutsideTheRingsRangeIsClamped) {
    // Only the filled part is limited to 0 through 1, while the text keeps the score as given: 130
    // fills the ring fully and still reads 130.0分, and 75.5 fills 0.755 of it.
    const struct {
        double score;
        double fill;
        const char* text;
    } cases[] = {{-5, 0, "-5.0分"}, {0, 0, "0.0分"}, {75.5, 0.755, "75.5分"}, {130, 1, "130.0分"}};
    for (const auto& c : cases) {
        ScoreReportRing ring(c.score, {Qt::red, Qt::blue});
        EXPECT_DOUBLE_EQ(ring.fill(), c.fill) << c.score;
        EXPECT_EQ(ring.scoreText(), QString::fromUtf8(c.text));
        // Grabbing makes the ring paint itself, so the out-of-range totals go through the drawing
        // code as well.
        EXPECT_FALSE(ring.grab().isNull());
    }
}

// The page opened by its route name on a root navigator, its result from the stand-in.
class RegularCourseResultPageTest : public DesktopHoldersTest {
protected:
    // The navigator and its pages go first, then the routes already closed, and the base fixture
    // last, so no page is left when the base takes its own parts down.
    void TearDown() override {
        root_.reset();
        releaseClosedRoutes();
        DesktopHoldersTest::TearDown();
    }

    // Replaces the registered parameters with defaults plus the given section. Call it before the
    // page is opened; the old entry is removed first so that the new one takes its place.
    void useParams(const Params& section) {
        auto params = std::make_shared<OnlineParams>(OnlineParams::withDefaults());
        params->propositionSpeakingResult = section;
        ControllerRegistry::instance().remove<OnlineParams>();
        ControllerRegistry::instance().putPermanent(params);
    }

    // Builds the data part of a result reply. wordResult is the address of the word details file,
    // not the details themselves, and an empty contentId stands for a result without content.
    Json resultData(double score, const QString& wordResult,
                    const QString& contentId = QStringLiteral("bc-2-c1")) const {
        return Json{{"id", "bc-21"},
                    {"contentId", contentId.toStdString()},
                    {"contentName", "作品21号"},
                    {"score", score},
                    {"speed1", 48},
                    {"speed2", 70},
                    {"speed3", 180},
                    {"speed4", 186},
                    {"wordResult", wordResult.toStdString()}};
    }
    QString resultFileUrl() const { return server_.url(kCourseResultFile).toString(); }

    // Opens the page (the reply scripted first, else the stand-in's fixture) and waits until
    // its requests are done.
    RegularCourseResultPage* open() {
        // The navigator is built at the first opening and kept, so a later open() in the same test
        // puts a new page above the earlier one.
        if (!root_) {
            root_.reset(RootNavigation::build(testNavigation(), QStringLiteral("/home"),
                                              courseResultTables(), nullptr));
            root_->resize(1229, 768);
            root_->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(root_.get()));
        }
        const QVariantMap arguments{{"id", "bc-21"}, {"isTask", false}};
        EXPECT_TRUE(RootNavigation::toNamed(testNavigation(), kRoute, arguments).has_value());
        auto* page = qobject_cast<RegularCourseResultPage*>(root_->currentRoute()->page());
        // A fatal assertion cannot be used in a function that returns a value, so a failure is
        // recorded here and null is returned for the caller to assert on.
        EXPECT_NE(page, nullptr);
        if (!page) {
            return nullptr;
        }
        // Waits for loading to end in either way, success or failure, so that the error tests can
        // use the same helper.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return page->state().load != RegularCourseResultLoad::loading; }, 10000));
        EXPECT_TRUE(settled());
        QCoreApplication::processEvents();
        return page;
    }

    // A scripted reply answers one request, so each opening with its own data goes through here
    // again.
    RegularCourseResultPage* openWith(const Json& data) {
        EXPECT_TRUE(script(kResultPath, data));
        return open();
    }

    std::unique_ptr<Navigator> root_;
    ControlsTapper tapper_;
};

TEST_F(RegularCourseResultPageTest, ShowsTheStoredResultOfTheStandIn) {
    useParams(courseSwitchesOn());
    RegularCourseResultPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(lastQuery(kResultPath).queryItemValue("id"), "bc-21");
    EXPECT_EQ(page->gradeText()->displayedText(), "三级甲等");
    ASSERT_NE(page->ring(), nullptr);
    EXPECT_EQ(page->ring()->scoreText(), "75.5分");
    // The share is random, so the pattern checks the wording around a number and not the number
    // itself.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^击败了\\d+%的普友$"))
                    .match(page->pillText()->displayedText())
                    .hasMatch())
        << page->pillText()->displayedText().toStdString();
    ASSERT_NE(page->wordCard(), nullptr);
    const RegularCourseResultState& state = page->state();
    ASSERT_EQ(itemNames(state), (QStringList{"声母", "韵母", "声调", "语速"}));
    // The fixture's averages: 78.29, 81.81 and 79.24; its part speeds are all in their windows.
    EXPECT_EQ(state.scoreWidgets[0].value, "78.3");
    EXPECT_EQ(state.scoreWidgets[1].value, "81.8");
    EXPECT_EQ(state.scoreWidgets[1].color, QColor(0x20, 0x3D, 0x40));
    EXPECT_EQ(state.scoreWidgets[2].value, "79.2");
    EXPECT_EQ(state.scoreWidgets[3].color, QColor(0x20, 0x3D, 0x40));
    EXPECT_TRUE(page->feedbackAction()->isVisible());

    // A rebuild of the whole page keeps the pill's share.
    const QString pill = page->pillText()->displayedText();
    // An empty id asks for the whole page to be rebuilt, which also makes the pill again; its text
    // must come from the state and not from a new draw.
    emit page->logic().updated(QString());
    EXPECT_EQ(page->pillText()->displayedText(), pill);
}

TEST_F(RegularCourseResultPageTest, AllFourPartsFoldToTheirFirstRow) {
    useParams(courseSwitchesOn());
    RegularCourseResultPage* page = openWith(resultData(75.5, resultFileUrl()));
    ASSERT_NE(page, nullptr);
    const auto* grid = qobject_cast<const EqualWidthWrap*>(page->scoreGrid());
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(page->foldButton(), nullptr);
    // Four items need a second row. Folding leaves the three of the first row, and the label names
    // what the next tap will do.
    EXPECT_EQ(grid->visibleItems().size(), 4);
    EXPECT_EQ(page->foldLabel()->displayedText(), "折叠");
    EXPECT_TRUE(saveControlGrab(*root_, QStringLiteral("regular_course_result_unfolded")));

    tapper_.tap(page->foldButton());
    EXPECT_EQ(grid->visibleItems().size(), 3);
    EXPECT_EQ(page->foldLabel()->displayedText(), "展开");
    EXPECT_TRUE(saveControlGrab(*root_, QStringLiteral("regular_course_result_folded")));

    tapper_.tap(page->foldButton());
    EXPECT_EQ(grid->visibleItems().size(), 4);
}

TEST_F(RegularCourseResultPageTest, PartItemsFollowTheSwitchesAndATotalOfZeroHidesTheCard) {
    // The parameter sets are built from one another: partsOff starts as a copy of speedOnly and
    // switches off its last part, while mainOff leaves the parts on and drops just the main
    // switch.
    Params speedOnly = courseSwitchesOn();
    speedOnly.specialScoreConsonantSwitch = false;
    speedOnly.specialScoreRhymeSwitch = false;
    speedOnly.specialScoreToneSwitch = false;
    Params mainOff = courseSwitchesOn();
    mainOff.specialScoreSwitch = false;
    Params partsOff = speedOnly;
    partsOff.specialScoreSpeedSwitch = false;
    const struct {
        const char* name;
        Params params;
        double score;
        QStringList items;  // empty: no card
    } cases[] = {
        {"speed only", speedOnly, 85, {"语速"}},
        {"main switch off", mainOff, 85, {}},
        {"every part off", partsOff, 85, {}},
        {"a total of 0", courseSwitchesOn(), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round sets its parameters before opening, and the earlier pages stay beneath the
        // new one.
        useParams(c.params);
        RegularCourseResultPage* page = openWith(resultData(c.score, resultFileUrl()));
        ASSERT_NE(page, nullptr);
        // The word card appears in every row, so a score card that is absent is due to the
        // switches or the total, not to word details that failed to load.
        ASSERT_NE(page->wordCard(), nullptr);
        if (c.items.isEmpty()) {
            EXPECT_EQ(page->scoreCard(), nullptr);
            continue;
        }
        ASSERT_NE(page->scoreCard(), nullptr);
        EXPECT_EQ(itemNames(page->state()), c.items);
        // One item fits in a single row, so there is nothing to fold.
        EXPECT_EQ(page->foldButton(), nullptr);  // a spacer stands there
    }
}

TEST_F(RegularCourseResultPageTest, AFailedRequestShowsTheErrorViewAndItsRetryLoadsAgain) {
    useParams(courseSwitchesOn());
    // The failure is scripted for one request, which lets the retry below reach the stored result.
    ASSERT_TRUE(server_.script(StandinServer::Script(kResultPath).status(500)));
    RegularCourseResultPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->errorView(), nullptr);
    EXPECT_EQ(page->spinner(), nullptr);
    EXPECT_FALSE(page->feedbackAction()->isVisible());
    EXPECT_TRUE(saveControlGrab(*root_, QStringLiteral("regular_course_result_failed")));

    // The next answer is the stand-in's stored result.
    tapper_.tap(page->errorView()->retryButton());
    // Waits for the loaded state in particular: just after the tap the state may still be the
    // failed one, and a wait for anything but loading would end at once.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->state().load == RegularCourseResultLoad::loaded; }, 10000));
    ASSERT_TRUE(settled());
    EXPECT_EQ(page->errorView(), nullptr);
    EXPECT_NE(page->gradeText(), nullptr);
}

TEST_F(RegularCourseResultPageTest, AnEnvelopeWithoutAResultShowsTheErrorView) {
    useParams(courseSwitchesOn());
    // Here the reply carries a 500 inside its envelope and no data, where the test above fails at
    // the HTTP status. Both have to end in the error view.
    ASSERT_TRUE(server_.script(StandinServer::Script(kResultPath).body(envelope(Json(), 500))));
    RegularCourseResultPage* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->errorView(), nullptr);
}

TEST_F(RegularCourseResultPageTest, AResultFileOutsideHttpIsNeverFetched) {
    useParams(courseSwitchesOn());
    // The leading slash is cut off because absoluteFilePath() returns a path that is already
    // absolute unchanged, ignoring the folder.
    const QString onDisk =
        QDir(QStringLiteral(SONARA_TEST_SOURCE_DIR "/../standins/services/data/content"))
            .absoluteFilePath(kCourseResultFile.mid(1));
    const QString hostAndPort = QStringLiteral("127.0.0.1:") + QString::number(server_.port());
    // The rows are a local file, another scheme, an address without a scheme, an HTTP address with
    // an empty host, and a bare relative path. The first three point at the real fixture or at the
    // running server, so a fetch that was let through would have something to find.
    for (const QString& address : {QStringLiteral("file://") + onDisk,
                                   QStringLiteral("ftp://") + hostAndPort + kCourseResultFile,
                                   QStringLiteral("//") + hostAndPort + kCourseResultFile,
                                   QStringLiteral("http://") + kCourseResultFile,
                                   QStringLiteral("zel/basic_result/bc-21.json")}) {
        SCOPED_TRACE(address.toStdString());
        RegularCourseResultPage* page = openWith(resultData(85, address));
        ASSERT_NE(page, nullptr);
        // Turning the address down is no failure of the page: the total is still shown, while both
        // cards that need the word details are left out.
        EXPECT_EQ(page->state().load, RegularCourseResultLoad::loaded);
        EXPECT_FALSE(page->state().wordResult.has_value());
        EXPECT_EQ(page->wordCard(), nullptr);
        EXPECT_EQ(page->scoreCard(), nullptr);
    }
    // Checked once at the end, so it covers all the rounds.
    EXPECT_TRUE(server_.requests(kCourseResultFile).isEmpty());
}

TEST_F(RegularCourseResultPageTest, TheReviewActionFollowsTheCountOfReviewsGiven) {
    const struct {
        const char* name;
        int64_t feedbackSize;
        std::optional<int64_t> given;
        QString contentId;
        bool shown;
    } cases[] = {
        {"no count stored", 3, std::nullopt, "bc-2-c1", true},
        {"count at the limit", 3, 3, "bc-2-c1", true},
        {"count above the limit", 3, 4, "bc-2-c1", false},
        {"no limit", -1, 100, "bc-2-c1", true},
        {"no content", -1, std::nullopt, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = courseSwitchesOn();
        params.feedbackSize = c.feedbackSize;
        useParams(params);
        // The preferences outlive a round, so a row without a count has to remove the one stored
        // by the row before it.
        if (c.given) {
            testPreferences().putInt(PreferenceKeys::feedbackSize, *c.given);
        } else {
            testPreferences().remove(PreferenceKeys::feedbackSize);
        }
        RegularCourseResultPage* page = openWith(resultData(85, resultFileUrl(), c.contentId));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->feedbackAction()->isVisible(), c.shown);
    }
}

TEST_F(RegularCourseResultPageTest, ASubmittedReviewCountsFromZeroAndHidesTheActionNextTime) {
    Params params = courseSwitchesOn();
    // With a limit of 0 and nothing stored, the count is taken as 0 and 0 is not above 0, so the
    // action shows. After one review, 1 is above 0 and it goes.
    params.feedbackSize = 0;
    useParams(params);
    testPreferences().remove(PreferenceKeys::feedbackSize);
    RegularCourseResultPage* page = openWith(resultData(85, resultFileUrl()));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->feedbackAction()->isVisible());

    tapper_.tap(page->feedbackAction());
    ArticleVideoBottomReviewSheet* sheet = nullptr;
    // The sheet is a route of its own, so it is found as the page of the current route once it has
    // been pushed.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        sheet = qobject_cast<ArticleVideoBottomReviewSheet*>(root_->currentRoute()->page());
        return sheet != nullptr;
    }));
    EXPECT_TRUE(waitForStillApp());  // the sheet slides in before it is grabbed
    EXPECT_TRUE(saveControlGrab(*root_, QStringLiteral("regular_course_result_review_sheet")));
    // A level and a tag are chosen and no text is typed, which gives the four values checked in
    // the request below.
    tapper_.tap(sheet->content()->levelControl(3));
    tapper_.tap(sheet->content()->tagControls()[1]);
    tapper_.tap(sheet->content()->submitButton());
    // The sheet closes itself after sending; the page being current again marks that moment, and
    // settled() then lets the outstanding requests finish before they are read.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root_->currentRoute()->page() == page; }, 10000));
    ASSERT_TRUE(settled());

    const QJsonArray sent = server_.requests(kReviewPath);
    ASSERT_EQ(sent.size(), 1);
    // The server records the body as a string inside its own JSON, so it has to be parsed a second
    // time.
    const QJsonObject body =
        QJsonDocument::fromJson(sent[0].toObject().value("body").toString().toUtf8()).object();
    EXPECT_EQ(body.value("courseId").toString(), "bc-2-c1");
    EXPECT_EQ(body.value("satisfactionLevel").toInt(), 3);
    // The fifth character is the radical form ⽆ and not the ordinary 无, so typing this text again
    // by hand would break the comparison.
    EXPECT_EQ(body.value("evaluationContent").toString(), "资料正确⽆差错");
    EXPECT_EQ(body.value("userEvaluation").toString(), "");
    // Counted from 0: one review given; the action stays until the page opens again.
    EXPECT_EQ(testPreferences().getInt(PreferenceKeys::feedbackSize), 1);
    EXPECT_TRUE(page->feedbackAction()->isVisible());

    // A second page reads the stored count as it opens, so the action is now hidden there.
    RegularCourseResultPage* again = openWith(resultData(85, resultFileUrl()));
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->feedbackAction()->isVisible());
}
