#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/online_parameters_model.h"
#include "entity/test_subject.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/get_extension.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/text_view.h"
#include "new/base/page_builders/machine_result_desktop_page.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "new/base/page_builders/proposition_speaking_routes.h"
#include "new/component/score_report/score_cells_card.h"
#include "new/component/score_report/score_report_head.h"
#include "new/component/score_report/score_report_ring.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_logic.h"
#include "new/pages/exam/proposition_speaking/proposition_speaking_result_page.h"
#include "new/pages/mine/record/record_result_opener.h"
#include "page/exam/normal_exam/article_reading/article_video_bottom_review_sheet.h"
#include "page/exam/normal_exam/widget/equal_width_wrap.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/main_shell_fixture.h"
#include "support/normal_exam_services.h"
#include "support/route_test_pages.h"
#include "support/standin_paths.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"
#include "widget/text/article_widget.h"

namespace {

using Params = OnlineParametersPropositionSpeakingResultModel;
using Json = nlohmann::ordered_json;

const QString kPaperId = QStringLiteral("123_1765900000000");
const QString kResultFile = QStringLiteral("/zel/ps_result/psr-1.json");

// The baseline that tests copy and then change in one point. circleRange keeps its default here,
// so tests about the bands set their own. The limit of 3 is what the rating tests count against.
Params allSwitchesOn() {
    Params params;
    params.specialScoreSwitch = true;
    params.specialScoreConsonantSwitch = true;
    params.specialScoreRhymeSwitch = true;
    params.specialScoreToneSwitch = true;
    params.specialScoreSpeedSwitch = true;
    params.feedbackSize = 3;
    return params;
}

// Derives the sub-scores from one number, so that they differ from each other and a mix-up would
// show: part 85 gives consonant "85", rhyme "75" and tone "90". Punctuation passes 0 and therefore
// carries a rhyme score of "-10".
DyeWordPin spokenMark(const char* word, const char* pinyin, const char* dye, double part) {
    DyeWordPin pin;
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    pin.dye = QString::fromLatin1(dye);
    pin.pinDye = QStringLiteral("000");
    pin.score = part;
    pin.consonantScore = QString::number(part);
    pin.rhymeScore = QString::number(part - 10);
    pin.toneScore = QString::number(part + 5);
    pin.sub = 3;
    return pin;
}

// Two spoken lines, the first with a misread and an inaccurate character.
std::vector<DyeWordPin> spokenMarks() {
    // Five entries up to and including "。#" and five after it make the two lines that the
    // stored-paper test counts. A change to the breaks here changes that count.
    return {spokenMark("我", "wǒ", "0", 85),   spokenMark("的", "de", "1", 70),
            spokenMark("愿", "yuàn", "2", 60), spokenMark("望", "wàng", "0", 90),
            spokenMark("。#", "", "", 0),      spokenMark("是", "shì", "0", 88),
            spokenMark("当", "dāng", "0", 92), spokenMark("老", "lǎo", "0", 81),
            spokenMark("师", "shī", "0", 86),  spokenMark("。", "", "", 0)};
}

QByteArray resultFileBody() {
    Json topic = Json::array();
    for (DyeWordPin pin : spokenMarks()) {
        topic.push_back(pin.toJsonOss());
    }
    // The inner braces hold a string followed by a value, which nlohmann reads as a key with its
    // value. The body is thus an object with topicResult as its one key, not a nested array.
    return QByteArray::fromStdString(Json{{"topicResult", topic}}.dump());
}

// Lists the names in the navigator's own order; it serves the failure message of the test that
// waits for routes to close.
QStringList routeNames(const Navigator& navigator) {
    QStringList names;
    for (const Route* route : navigator.routes()) {
        names << route->name();
    }
    return names;
}

QStringList cellNames(const PropositionSpeakingResultState& state) {
    QStringList names;
    for (const ScoreCell& cell : state.scoreWidgets) {
        names << cell.name;
    }
    return names;
}

// The result page in the main window's tab, against the stand-in.
class PropositionSpeakingResultTest : public MainShellTest {
protected:
    // Parameters and the machine test builder are in place before the window opens, so nothing
    // built in it can meet the previous test's values. The stored rating count is removed because
    // it would otherwise decide whether the rating button shows.
    void SetUp() override {
        MainShellTest::SetUp();
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        FileUtils::initFileLocalPath();
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        testPreferences().remove(PreferenceKeys::feedbackSize);
        useParams(allSwitchesOn());
        // Replaces the real test page by a bare widget and keeps the arguments it was asked for.
        // The lambda captures the fixture, so it must not stay registered after the test; TearDown
        // sets an empty builder for that reason.
        MachineTestPageBuilder::set([this](const MachineTestPageArgs& args) {
            machineTests_.push_back(args);
            auto* page = new QWidget;
            page->setObjectName(QStringLiteral("MachineTest"));
            return page;
        });
        window_ = openMainWindow();
    }

    // Runs from the top layer down: dialogs close while their window still exists, then the window
    // goes, then the routes it had closed. The base fixture is taken down last, after background
    // tasks have ended, so that no task runs on into a dismantled context.
    void TearDown() override {
        closeDialogs();
        delete window_;
        releaseClosedRoutes();
        MachineTestPageBuilder::set({});
        ControllerRegistry::instance().remove<OnlineParams>();
        ASSERT_TRUE(settled());
        MainShellTest::TearDown();
    }

    // Waits up to ten seconds for the count of running tasks to reach zero and returns false if it
    // does not. qWaitFor keeps processing events meanwhile, which tasks that finish through the
    // event loop depend on.
    static bool settled() {
        return QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000);
    }

    // Registers a fresh parameter object in place of the current one. Passing nullopt gives a
    // section that is really unset: the member is first put back to its default-constructed value,
    // so nothing from withDefaults() can remain in it.
    static void useParams(std::optional<Params> section) {
        auto params = std::make_shared<OnlineParams>(OnlineParams::withDefaults());
        params->propositionSpeakingResult = decltype(params->propositionSpeakingResult)();
        if (section) {
            params->propositionSpeakingResult = *section;
        }
        ControllerRegistry::instance().remove<OnlineParams>();
        ControllerRegistry::instance().putPermanent(params);
    }

    AiPaper paper(double score = 85) const {
        AiPaper made;
        made.id = kPaperId;
        made.type = 0;
        made.subIndex = 3;
        made.score = score;
        made.contentId = QStringLiteral("ne-t-0");
        made.topicTitle = QStringLiteral("我的愿望");
        made.speed4 = 180;
        made.volume = 50;
        made.volume4 = 50;
        made.wordResult = server().url(kResultFile).toString();
        return made;
    }

    // The keys are those the result route reads. QVariant::fromValue carries the paper as an
    // AiPaper, and the test without a paper shows that a plain id string under the same key is not
    // taken for one.
    static QVariantMap argumentsOf(const AiPaper& shown, bool byTask = false) {
        return {{QStringLiteral("aiPaper"), QVariant::fromValue(shown)},
                {QStringLiteral("byTask"), byTask}};
    }

    Navigator* tabNavigator() const {
        NavigatorKey* key = testNavigation().currentNavigator();
        return key ? key->currentState() : nullptr;
    }

    // Returns null whenever something else is on top, so callers can poll it: shown() waits for a
    // report to appear, and the rating test waits for the sheet above the report to go away.
    PropositionSpeakingResultPage* topReport() const {
        Navigator* navigator = tabNavigator();
        const Route* route = navigator ? navigator->currentRoute() : nullptr;
        QWidget* top = route ? route->page() : nullptr;
        if (!top) {
            return nullptr;
        }
        auto* page = qobject_cast<PropositionSpeakingResultPage*>(top);
        // The route's widget may be the report itself or a wrapper around it; findChild searches
        // the whole tree below.
        return page ? page : top->findChild<PropositionSpeakingResultPage*>();
    }

    // Opens the page by its route and waits until its load has ended.
    PropositionSpeakingResultPage* open(const QVariantMap& arguments) {
        server().script(StandinServer::Script(kResultFile).body(resultFileBody()));
        // An expectation, not an assertion, because gtest allows fatal assertions only in
        // functions returning void. Callers therefore check the returned pointer themselves.
        EXPECT_TRUE(
            GetExtension::toNamedAuto(PropositionSpeakingRoutes::kResult, arguments).has_value());
        return shown();
    }

    // Waits in stages: for a report on top, for its logic to have started, for background tasks to
    // end, and for the remaining events. Returns null only if no report appears within five
    // seconds; a later stage that times out fails the test but still hands back the page.
    PropositionSpeakingResultPage* shown() {
        PropositionSpeakingResultPage* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (page = topReport()) != nullptr; }, 5000));
        if (!page) {
            return nullptr;
        }
        // Started with its arguments, and with a paper its load begun.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // A page without a paper never has to produce the defeated-players number, so for
                // it the started logic is enough. Requiring the number there too would make the
                // wait run into its timeout.
                const PropositionSpeakingResultState& state = page->state();
                return page->logic().isInitialised() &&
                       (!state.aiPaper || state.numberOfDefeatedPlayers.has_value());
            },
            5000));
        EXPECT_TRUE(settled());
        // Ended tasks may have left events in the queue. A few extra turns let those be delivered
        // before a test looks at the widgets.
        for (int turn = 0; turn < 3; ++turn) {
            QCoreApplication::processEvents();
        }
        return page;
    }

    // Dismisses one dialog at a time and lets the overlay settle before asking again, so a dialog
    // that comes up after another has closed is dismissed as well.
    void closeDialogs() {
        while (overlay.overlay->hasOpenDialog()) {
            overlay.overlay->dismiss();
            overlay.settleShows();
        }
    }

    // Owned by the fixture and deleted in TearDown. It stays null if SetUp stops at its assertion,
    // and deleting null does nothing.
    MainWinPage* window_ = nullptr;
    ControlsTapper tapper_;
    // One entry for each machine test page built. Empty means that no such page was asked for,
    // which the test-again tests rely on.
    std::vector<MachineTestPageArgs> machineTests_;
};

}  // namespace

// Each bound belongs to the band above it: with "60-80", 59.9 is red, 60 is already yellow and 80
// is already green. A range that cannot be read gives no colours, and then the head has no ring at
// all.
TEST_F(PropositionSpeakingResultTest, TheRingGradientFollowsTheCircleRangeBands) {
    const struct {
        const char* circleRange;
        double score;
        QList<QColor> colors;
    } cases[] = {
        {"60-80", 59.9, {QColor(0xFF, 0xB3, 0x99), QColor(0xFF, 0x66, 0x6C)}},
        {"60-80", 60, {QColor(0xFE, 0xDD, 0x74), QColor(0xFF, 0x99, 0x47)}},
        {"60-80", 80, {QColor(0x8B, 0xE6, 0xC3), QColor(0x44, 0xD0, 0xEC)}},
        {"sixty-80", 90, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.circleRange) + " " + std::to_string(c.score));
        Params params = allSwitchesOn();
        params.circleRange = QString::fromLatin1(c.circleRange);
        useParams(params);
        PropositionSpeakingResultPage* page = open(argumentsOf(paper(c.score)));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->state().colors, c.colors);
        ASSERT_NE(page->head(), nullptr);
        EXPECT_EQ(page->head()->ring() != nullptr, !c.colors.isEmpty());
        // Closes this report before the next row. shown() takes whatever report is on top, so one
        // left open would pass for the new one.
        ones().back();
    }
}

// The bands are the ring's, but an unreadable range falls back to orange instead of to nothing:
// "60-eighty" makes 59 orange although 59 is below 60, and "60-80-90" makes 80 orange although
// "60-80" makes it dark. Spaces around the dash are accepted.
TEST_F(PropositionSpeakingResultTest, SubScoreColoursFollowTheBandsAndAnUnreadableRangeIsOrange) {
    const QColor red(0xFF, 0x52, 0x59);
    const QColor orange(0xFF, 0xA5, 0x01);
    const QColor dark(0x20, 0x3D, 0x40);
    const struct {
        const char* circleRange;
        double score;
        QColor color;
    } cases[] = {
        {"60-80", 59, red},       {"60-80", 60, orange}, {"60-80", 79.9, orange},
        {"60-80", 80, dark},      {"60 - 80", 59, red},  {"60-eighty", 59, orange},
        {"60-80-90", 80, orange}, {"", 80, orange},
    };
    for (const auto& c : cases) {
        Params params = allSwitchesOn();
        params.circleRange = QString::fromLatin1(c.circleRange);
        // Needs no page: the logic is given its parameters directly, so the registered ones are
        // left alone.
        PropositionSpeakingResultLogic logic(
            testNormalExamServices(), std::make_shared<PropositionSpeakingResultState>(), params);
        EXPECT_EQ(logic.getColor(c.score), c.color) << c.circleRange << " " << c.score;
    }
}

// The last two rows fix an edge: 235 still reads 较快 and 236 is already 偏快, so that divider belongs
// to the band below it. A speed of 0 gets the slowest label, not an empty one.
TEST_F(PropositionSpeakingResultTest, TheSpeedLabelFollowsTheTopicDividers) {
    const struct {
        int64_t speed;
        const char* label;
    } cases[] = {{0, "偏慢"},   {120, "偏慢"}, {155, "较慢"},
                 {205, "适中"}, {235, "较快"}, {236, "偏快"}};
    for (const auto& c : cases) {
        AiPaper shown = paper();
        shown.speed4 = c.speed;
        PropositionSpeakingResultPage* page = open(argumentsOf(shown));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->state().speedLevel, QString::fromUtf8(c.label)) << c.speed;
        ones().back();
    }
}

// The main switch gates the others: left unset, it hides the card even with all four part switches
// on. A score of 0 hides the card as well, whatever the switches say.
TEST_F(PropositionSpeakingResultTest, TheCellsFollowTheSwitchesAndNoUnsetSwitchCountsAsOn) {
    Params speedOnly;
    speedOnly.specialScoreSwitch = true;
    speedOnly.specialScoreSpeedSwitch = true;
    Params mainUnset = allSwitchesOn();
    mainUnset.specialScoreSwitch.reset();
    const struct {
        const char* name;
        std::optional<Params> section;
        double score;
        QStringList cells;  // empty: no card
    } cases[] = {
        {"all switches", allSwitchesOn(), 85, {"声母", "韵母", "声调", "语速"}},
        {"speed only", speedOnly, 85, {"语速"}},
        {"main switch unset", mainUnset, 85, {}},
        {"section unset", std::nullopt, 85, {}},
        {"a score of 0", allSwitchesOn(), 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        useParams(c.section);
        PropositionSpeakingResultPage* page = open(argumentsOf(paper(c.score)));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(cellNames(page->state()), c.cells);
        EXPECT_EQ(page->scoreCard() != nullptr, !c.cells.isEmpty());
        // One cell fits in the first row, so there is nothing to fold and no button for it.
        if (c.cells.size() == 1) {
            EXPECT_EQ(page->foldButton(), nullptr);
        }
        ones().back();
    }
}

// The card starts unfolded, with its label offering to fold. Folding keeps the first three of the
// four cells visible, and a second tap brings the fourth back.
TEST_F(PropositionSpeakingResultTest, FourCellsFoldToTheirFirstRowOfThree) {
    PropositionSpeakingResultPage* page = open(argumentsOf(paper()));
    ASSERT_NE(page, nullptr);
    const auto* grid = qobject_cast<const EqualWidthWrap*>(page->scoreGrid());
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(page->foldButton(), nullptr);
    const PropositionSpeakingResultState& state = page->state();
    ASSERT_EQ(state.scoreWidgets.size(), 4u);
    // Numeric cells show exactly one decimal, as in "85.0". The speed cell, fourth in the list,
    // shows the speed label instead of a number.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d$"))
                    .match(state.scoreWidgets[0].value)
                    .hasMatch())
        << state.scoreWidgets[0].value.toStdString();
    EXPECT_EQ(state.scoreWidgets[3].value, state.speedLevel);
    EXPECT_EQ(grid->visibleItems().size(), 4);
    EXPECT_EQ(page->foldLabel()->displayedText(), "折叠");
    ASSERT_EQ(page->articleWidgets().size(), 1);
    EXPECT_NE(page->audioPlayer(), nullptr);
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("proposition_speaking_result")));

    tapper_.tap(page->foldButton());
    EXPECT_EQ(grid->visibleItems().size(), 3);
    EXPECT_EQ(page->foldLabel()->displayedText(), "展开");
    tapper_.tap(page->foldButton());
    EXPECT_EQ(grid->visibleItems().size(), 4);
}

// The button shows while the stored count is not above the limit, so 3 of 3 still shows it and 4
// of 3 does not. A limit of -1 means no limit, which lets even 100 pass, while an unset limit
// hides the button.
TEST_F(PropositionSpeakingResultTest, TheRatingButtonFollowsTheRatingsGivenAtEachOpening) {
    const struct {
        const char* name;
        std::optional<int64_t> feedbackSize;
        std::optional<int64_t> given;
        bool shown;
    } cases[] = {
        {"none given", 3, std::nullopt, true},
        {"at the limit", 3, 3, true},
        {"above the limit", 3, 4, false},
        {"no limit", -1, 100, true},
        {"limit unset", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Params params = allSwitchesOn();
        params.feedbackSize = c.feedbackSize;
        useParams(params);
        if (c.given) {
            testPreferences().putInt(PreferenceKeys::feedbackSize, *c.given);
        } else {
            // Without this, a row with no count would inherit the one stored by an earlier row.
            testPreferences().remove(PreferenceKeys::feedbackSize);
        }
        PropositionSpeakingResultPage* page = open(argumentsOf(paper()));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->feedbackAction()->isVisible(), c.shown);
        ones().back();
    }
}

// With the remote limit 3: the first rating of a learner with none stored is counted from two
// and stores 3, so the button stays at the next opening; a rating at the limit stores 4 and
// the button is gone at the next opening.
TEST_F(PropositionSpeakingResultTest, ARatingKeepsTheButtonUntilTheNextOpeningPastTheLimit) {
    const struct {
        const char* name;
        std::optional<int64_t> stored;
        int64_t storedAfter;
        bool shownNextTime;
    } cases[] = {
        {"the first rating", std::nullopt, 3, true},
        {"a rating at the limit", 3, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored) {
            testPreferences().putInt(PreferenceKeys::feedbackSize, *c.stored);
        } else {
            testPreferences().remove(PreferenceKeys::feedbackSize);
        }
        PropositionSpeakingResultPage* page = open(argumentsOf(paper()));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->feedbackAction()->isVisible());

        tapper_.tap(page->feedbackAction());
        // The sheet is a route on the tab's navigator, not an overlay dialog, so it is found as
        // the page of the current route.
        ArticleVideoBottomReviewSheet* sheet = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            sheet = tabNavigator()->currentRoute() ? qobject_cast<ArticleVideoBottomReviewSheet*>(
                                                         tabNavigator()->currentRoute()->page())
                                                   : nullptr;
            return sheet != nullptr;
        }));
        tapper_.tap(sheet->content()->levelControl(3));
        tapper_.tap(sheet->content()->tagControls()[1]);
        tapper_.tap(sheet->content()->submitButton());
        // The same page object has to be back on top. That proves the report was uncovered and not
        // built anew, which matters for the visibility check below.
        ASSERT_TRUE(QTest::qWaitFor([&] { return topReport() == page; }, 10000));
        ASSERT_TRUE(settled());
        EXPECT_EQ(testPreferences().getInt(PreferenceKeys::feedbackSize), c.storedAfter);
        // Holds in both rows, even where 4 is now stored against a limit of 3, because the
        // button's visibility was settled when this page opened.
        EXPECT_TRUE(page->feedbackAction()->isVisible());

        ones().back();
        PropositionSpeakingResultPage* again = open(argumentsOf(paper()));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->feedbackAction()->isVisible(), c.shownNextTime);
        ones().back();
    }
}

// Compares the button's absence with the flag itself, so one line covers both directions: present
// for a free test, absent for a task. The comment label is the same in both.
TEST_F(PropositionSpeakingResultTest, ATaskResultHasNoTestAgainButton) {
    for (const bool byTask : {false, true}) {
        PropositionSpeakingResultPage* page = open(argumentsOf(paper(), byTask));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->testAgainButton() == nullptr, byTask) << byTask;
        EXPECT_EQ(page->commentLabel(), QStringLiteral("纠正发音"));
        ones().back();
    }
}

// The expected end is the route count from before the row. With the record list below, two routes
// have to close, the list and the report; from elsewhere only the report does.
TEST_F(PropositionSpeakingResultTest, TestAgainGoesBackPastTheRecordListBelow) {
    const struct {
        const char* name;
        bool recordBelow;
    } cases[] = {{"from the record list", true}, {"from elsewhere", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Navigator* navigator = tabNavigator();
        ASSERT_NE(navigator, nullptr);
        const int before = static_cast<int>(navigator->routes().size());
        if (c.recordBelow) {
            ASSERT_TRUE(GetExtension::toNamedAuto(PropositionSpeakingRoutes::kRecord).has_value());
        }
        PropositionSpeakingResultPage* page = open(argumentsOf(paper()));
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->testAgainButton(), nullptr);
        tapper_.tap(page->testAgainButton());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return static_cast<int>(navigator->routes().size()) == before; }, 5000))
            << routeNames(*navigator).join(u',').toStdString();
        releaseClosedRoutes();
    }
    // Going back is all the button does here. No machine test page is built, unlike for a mock
    // exam part.
    EXPECT_TRUE(machineTests_.empty());
}

// Values that could be confused are kept apart: chapter index 4 and single test index 3, four
// contents, two data entries and three mark lists. Arguments passed on in the wrong place would
// therefore fail the checks.
TEST_F(PropositionSpeakingResultTest, TheMockExamPartIsShownAndSatAgainInPlaceOfTheReport) {
    MachinePartResultArgs part;
    part.aiPaper = std::make_shared<AiPaper>(paper());
    part.aiPaper->type = 3;
    part.testSubject = std::make_shared<TestSubject>();
    for (const DyeWordPin& mark : spokenMarks()) {
        part.testSubject->dyeWordPins.push_back(std::make_shared<DyeWordPin>(mark));
    }
    part.aiPaper->wordResult.reset();  // the marks come with the item
    part.machineChapterIndex = 4;
    part.machineIsFastExam = true;
    part.machineTestContent = {JsonValue(), JsonValue(), JsonValue(), JsonValue()};
    part.machineTestData = std::vector<JsonValue>{JsonValue(), JsonValue()};
    part.machineDyeWordPinData = {DyeWordPinList(), DyeWordPinList(), DyeWordPinList()};
    part.machineSingleTestIndex = 3;
    part.machineArticleTitle = QStringLiteral("我的愿望");
    // The part is built by the desktop page builder and not opened by the named route, so the test
    // waits with shown() and no result file is scripted.
    ASSERT_TRUE(ones()
                    .to([&]() -> QWidget* { return machineResultDesktopPage()->buildPart(part); })
                    .has_value());
    PropositionSpeakingResultPage* page = shown();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->state().byTask);
    ASSERT_EQ(page->articleWidgets().size(), 1);  // the item's marks, one paragraph
    // Counted before the tap. The same count with the test page on top shows that the report was
    // replaced; a push would leave one route more.
    const int routes = static_cast<int>(tabNavigator()->routes().size());

    ASSERT_NE(page->testAgainButton(), nullptr);
    tapper_.tap(page->testAgainButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !machineTests_.empty(); }, 5000));
    const MachineTestPageArgs& test = machineTests_.front();
    EXPECT_EQ(test.machineChapterIndex, 4);
    EXPECT_TRUE(test.machineIsFastExam);
    EXPECT_TRUE(test.isSingleTest);
    EXPECT_EQ(test.singleTextIndex, 3);
    EXPECT_EQ(test.articleTitle, QStringLiteral("我的愿望"));
    EXPECT_EQ(test.machineTestContent.size(), 4u);
    EXPECT_EQ(test.machineDyeWordPinData.size(), 3u);
    EXPECT_FALSE(test.taskId.has_value());
    // The builder records its arguments before its widget is on a route, so the page being on top
    // needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const Route* top = tabNavigator()->currentRoute();
        return top && top->page() && top->page()->objectName() == QStringLiteral("MachineTest");
    }));
    EXPECT_EQ(static_cast<int>(tabNavigator()->routes().size()), routes);  // replaced
}

// Either no arguments at all, or an id string where an AiPaper belongs: both leave the body, the
// head and both buttons out. No average score is requested, so the load does not start without a
// paper.
TEST_F(PropositionSpeakingResultTest, WithoutAPaperTheBodyIsEmpty) {
    const QVariantMap cases[] = {
        {},
        {{QStringLiteral("aiPaper"), QStringLiteral("123_1765900000000")}},
    };
    for (const QVariantMap& arguments : cases) {
        PropositionSpeakingResultPage* page = open(arguments);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->content(), nullptr);
        EXPECT_EQ(page->head(), nullptr);
        EXPECT_EQ(page->testAgainButton(), nullptr);
        EXPECT_FALSE(page->feedbackAction()->isVisible());
        EXPECT_TRUE(server().requests(kSubTypeAverageScorePath).isEmpty());
        ones().back();
    }
}

// Follows a record entry to its report: the entry carries just an id, the paper is found by it in
// the database, and the callback turns that paper into the route's arguments. The extra arguments
// must then appear in the page's state.
TEST_F(PropositionSpeakingResultTest, AStoredTaskPaperOpensFromTheRecordContentWithItsResultFile) {
    const AiPaper stored = paper(72.5);
    DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{stored});
    // Scripted here because this test does not go through open(), which otherwise does it.
    server().script(StandinServer::Script(kResultFile).body(resultFileBody()));
    DetailRecordsDataScore score;
    score.id = stored.id;
    openRecordResult(appContext().database(), score, std::nullopt, std::nullopt,
                     [](const AiPaper& found) -> std::optional<QVariantMap> {
                         return QVariantMap{
                             {QStringLiteral("aiPaper"), QVariant::fromValue(found)},
                             {QStringLiteral("taskId"), QVariant::fromValue<qlonglong>(31)},
                             {QStringLiteral("byTask"), true},
                             {QStringLiteral("parentTaskId"), QStringLiteral("t-9")},
                         };
                     });
    PropositionSpeakingResultPage* page = shown();
    ASSERT_NE(page, nullptr);
    const PropositionSpeakingResultState& state = page->state();
    ASSERT_TRUE(state.aiPaper.has_value());
    EXPECT_EQ(state.aiPaper->id, stored.id);
    EXPECT_EQ(state.taskId, 31);
    EXPECT_TRUE(state.byTask);
    EXPECT_EQ(state.parentTaskId, QStringLiteral("t-9"));
    EXPECT_EQ(page->testAgainButton(), nullptr);
    ASSERT_EQ(state.pa.size(), 1u);
    EXPECT_EQ(state.pa.front().size(), 2u);  // two spoken lines
    ASSERT_EQ(page->articleWidgets().size(), 1);
    // For a score of 72.5 the number has to lie between 61 and 70, both included; the test does
    // not fix it more closely.
    ASSERT_TRUE(state.numberOfDefeatedPlayers.has_value());
    EXPECT_GE(*state.numberOfDefeatedPlayers, 61);
    EXPECT_LE(*state.numberOfDefeatedPlayers, 70);
    EXPECT_EQ(page->head()->gradeText()->displayedText(), QStringLiteral("三级甲等"));
    EXPECT_FALSE(state.evaluate.isEmpty());
    EXPECT_EQ(testPreferences().getString(PreferenceKeys::lastTimeWeLearnedTheTopicSpeechId),
              QStringLiteral("ne-t-0"));
    EXPECT_EQ(server().requests(kSubTypeAverageScorePath).size(), 1);
    // The comment request has to carry the parent task's id, t-9, and not the task id 31 that was
    // passed along with it.
    ASSERT_EQ(server().requests(kScoreCommentPath).size(), 1);
    EXPECT_TRUE(lastRequest(kScoreCommentPath).value("query").toString().contains("taskId=t-9"))
        << lastRequest(kScoreCommentPath).value("query").toString().toStdString();
    // A toast here would mean that some step of the load reported something to the learner; the
    // texts are printed on failure.
    EXPECT_TRUE(toasts_.isEmpty()) << toasts_.join(u'|').toStdString();
}
