/*
 * Checks the result page and its parts without a main window. Tests of the page build it with
 * openPage, feed it through the shared provider and read it back through its accessors. Where a
 * test needs the loaded page, showLoaded must let the page's own load end before it publishes the
 * sample state, or that load could overwrite the sample. Other tests call the layout, wording and
 * painting helpers directly with tables of input and expected values. Several also save a grab of
 * what they built.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "constant/exam_constants.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "mock_exam/machine_result/machine_result_fixture.h"
#include "new/base/page_builders/wrong_word_pages_builder.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_result/machine_result_page.h"
#include "page/exam/machine_exam/machine_result/pronunciation_analysis.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_bottom_bar.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_practice_cards.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_speed_analysis.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice_builder.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "utils/file_utils.h"
#include "utils/score_result/score_utils.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/loading_view/loading_view.h"
#include "widget/machine_result_problem_summary.h"

namespace {

const QString kWeakInitialsSummary =
    QStringLiteral("您的声母整体掌握较好，本次测试相对薄弱的有(zh、ch)。建议多听多练。");

// Stores the user whose organisation decides the form of the bottom bar: 0 stands for a learner
// and 5 for a member in the table further down. Call it before building the bar.
void useResultUser(int64_t organisation) {
    sessionStore().putObject(
        PreferenceKeys::userInfo,
        nlohmann::ordered_json{{"userId", "u42"}, {"duxueUserOrg", organisation}});
}

class MachineResultPageTest : public MachineResultFixture {
protected:
    void SetUp() override {
        MachineResultFixture::SetUp();
        FileUtils::initFileLocalPath();
        useResultUser(0);
        // The dismissal lives in the preferences and the hint test leaves it set, so it is put
        // back here for the tests that follow.
        appContext().preferences().putBool(PreferenceKeys::machineResultWeakConsonantHintDismissed,
                                           false);
    }
    void TearDown() override {
        // The practice test installs builders that hold references to its local variables.
        // Clearing them here keeps a later call from writing to variables that are gone.
        MachineExamWeaknessWordPracticeBuilder::set({});
        WeakWrongsWordTrainPageBuilder::set({});
        sessionStore().remove(PreferenceKeys::userInfo);
        MachineResultFixture::TearDown();
    }

    // Builds the page with both timing values at zero, so tests don't have to wait them out. The
    // page is handed over hidden; a test that needs the load to run shows it through showLoaded.
    std::unique_ptr<MachineResultPage> openPage(const AiPaper& exam = paper()) {
        auto page = std::make_unique<MachineResultPage>(
            exam, installedMockExamServices(), media.environment(),
            MachineResultPageTiming{std::chrono::milliseconds(0), std::chrono::milliseconds(0)});
        page->resize(420, 900);
        // Creates the child widgets without a show, which is what lets the header test read its
        // texts from a hidden page.
        page->ensureBuilt();
        return page;
    }

    // Shows the page, lets its own load of the paper end, then publishes the fixture exam.
    void showLoaded(MachineResultPage& page, const MachineResultModel& state) {
        // An older loaded state would satisfy the wait below before this page had loaded anything.
        resultNotifier().setState(MachineResultModel{});
        page.show();
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                const MachineResultModel& loaded = globalProvider().read(machineResultProvider);
                return loaded.dataLoaded || loaded.loadError;
            },
            10000));
        // The load may have reported its end while tasks are still running. Publishing now would
        // let one of them replace the sample state.
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        resultNotifier().setState(state);
        // Runs what the publishing posted, so callers can look at the updated page straight away.
        QCoreApplication::processEvents();
    }

    // A fixture exam with every section filled: summaries with weak initials, weak and wrong
    // words, letters and reading speeds.
    static MachineResultModel sectionsModel() {
        MachineResultModel state = model();
        // The three entries use three kinds of brackets, <>, () and [], which are the ones
        // _removeHighlightSymbols takes out.
        state.problemSummaries = {QStringLiteral("第一题失分较多，注意<前鼻音>。"),
                                  kWeakInitialsSummary,
                                  QStringLiteral("韵母[an]与[ang]区分不清。")};
        // The same text as the second summary entry. The hint test expects the bubble at that
        // entry, index 1, and none at index 0.
        state.consonantProblemSummary = kWeakInitialsSummary;
        state.showWeakConsonantHint = true;
        state.weaknessWords = pins({"我", "学习", "明天"}, "1");
        state.wrongWords = pins({"老师", "爸"}, "2");
        // The letters run from the lowest score upwards and the practice test depends on it: the
        // first three of each list become chips, and r and z follow as the fourth and fifth
        // initials.
        state.smLetters = {{"zh", 52}, {"ch", 58}, {"sh", 66}, {"r", 70}, {"z", 75}, {"c", 80}};
        state.ymLetters = {{"ang", 60}, {"eng", 64}, {"ing", 70}};
        state.speedEvaluate = QStringLiteral("您的整体语速正常，平缓适中，继续保持。");
        // One low, one middle and one high level, which the rings show as 25, 62.5 and 87.5.
        state.speed1 = 0;
        state.speed2 = 2;
        state.speed3 = 4;
        return state;
    }

    // As a member it outlives the pages, which are local to the tests and work with its
    // environment.
    FakeMediaSetup media;
    ControlsTapper tapper;
};

TEST_F(MachineResultPageTest, AFailedLoadShowsAnErrorWhoseRetryLoadsAgainAndNeverHangs) {
    auto page = openPage();
    // The provider still holds the empty model from SetUp, neither loaded nor failed, and the page
    // shows that as loading.
    ASSERT_NE(page->loadingView(), nullptr);
    EXPECT_EQ(page->errorView(), nullptr);
    EXPECT_EQ(page->header(), nullptr);

    MachineResultModel failed;
    failed.loadError = true;
    resultNotifier().setState(failed);
    // No events are run between publishing and these checks, so the page has to swap its views
    // while the state is being set.
    EXPECT_EQ(page->loadingView(), nullptr);
    ASSERT_NE(page->errorView(), nullptr);
    EXPECT_EQ(page->errorView()->status(), DesktopLoadStatus::error);
    ASSERT_NE(page->errorView()->retryButton(), nullptr);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("machine_result_page_load_error")));

    // The retry loads again: the page goes through loading to an end, never staying there.
    bool loadedAgain = false;
    // The loading state may come and go before the wait below returns, so the listener latches it.
    // Looking at the state afterwards would show just the end of the load.
    const int64_t watching = globalProvider().listen(
        machineResultProvider, [&](const MachineResultModel&, const MachineResultModel& next) {
            loadedAgain = loadedAgain || (!next.dataLoaded && !next.loadError);
        });
    tapper.tap(page->errorView()->retryButton());
    ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    // The listener refers to a local variable, so it must go before the test returns.
    resultNotifier().removeListener(watching);
    EXPECT_TRUE(loadedAgain);
    const MachineResultModel& after = globalProvider().read(machineResultProvider);
    EXPECT_TRUE(after.dataLoaded || after.loadError);
    EXPECT_EQ(page->loadingView(), nullptr) << "a finished load never leaves the page loading";
    // The second load may end either way. The error view has to be there exactly when it failed.
    EXPECT_EQ(page->errorView() != nullptr, after.loadError);
}

TEST_F(MachineResultPageTest, TheHeaderShowsTheGradeTheScoreAndTheGradeBadge) {
    // The score is shown with one decimal even when it is whole, so 92 reads 92.0.
    const struct {
        double score;
        const char* scoreText;
    } cases[] = {{92, "预估分数92.0"}, {87.5, "预估分数87.5"}, {55, "预估分数55.0"}};
    for (const auto& c : cases) {
        AiPaper exam = paper();
        exam.score = c.score;
        MachineResultModel state = model(exam);
        // Published before the page is built, so the header exists from the start and no load has
        // to be waited for.
        resultNotifier().setState(state);
        auto page = openPage(exam);
        EXPECT_EQ(page->scoreText(), QString::fromUtf8(c.scoreText));
        const QString grade = ScoreUtils::getRatingByScore(c.score);
        EXPECT_EQ(page->gradeText(), grade);
        auto* badge = qobject_cast<ImageItem*>(page->badge());
        ASSERT_NE(badge, nullptr);
        // The grade and the badge are computed with the same helpers the test calls, so this
        // checks that the page agrees with them, not which grade a score earns. The lookup is
        // dereferenced and must know the grade.
        EXPECT_EQ(badge->source(), *examLevelBadge(grade));
    }
}

TEST_F(MachineResultPageTest, TheTestAnalysisHoldsItsSectionsAndTheErrorAnalysisTheParts) {
    auto page = openPage();
    showLoaded(*page, sectionsModel());
    ASSERT_NE(page->header(), nullptr);
    for (const TextView* line : page->header()->findChildren<TextView*>()) {
        // 0x2026 is the ellipsis character, which a shortened text would end with.
        EXPECT_FALSE(line->displayedText().contains(QChar(0x2026))) << "the header cuts no text";
    }
    ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("scoreChart")), nullptr);
    ASSERT_NE(page->problemSummary(), nullptr);
    EXPECT_EQ(page->problemSummary()->entries().size(), 3);
    ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("wordPracticeCard")), nullptr);
    ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("letterPracticeCard")), nullptr);
    EXPECT_NE(page->reviewEntry(), nullptr);
    ASSERT_NE(page->pronunciationHeader(), nullptr);
    ASSERT_NE(page->pronunciationAnalysis(), nullptr);
    EXPECT_EQ(page->pronunciationAnalysis()->currentTabIndex(), 0);
    ASSERT_NE(page->findChild<QWidget*>(QStringLiteral("advancedPractice")), nullptr);
    ASSERT_NE(page->bottomBar(), nullptr);
    // The content of the tab that is not selected doesn't exist, so its accessor is null; it is
    // not merely hidden.
    EXPECT_EQ(page->errorAnalysis(), nullptr);

    const QList<SpeedRingChart*> rings = page->findChildren<SpeedRingChart*>();
    // The order follows speed1 to speed3 of the state, whose levels are 0, 2 and 4.
    ASSERT_EQ(rings.size(), 3);
    EXPECT_EQ(rings[0]->share(), 25);
    EXPECT_EQ(rings[1]->share(), 62.5);
    EXPECT_EQ(rings[2]->share(), 87.5);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("machine_result_page_test_analysis")));
    // Grabs the widget inside the scroll view, which gives the whole length of the content and not
    // just the part in the 900 pixel high page.
    EXPECT_TRUE(saveControlGrab(*page->scrollView()->widget(),
                                QStringLiteral("machine_result_page_test_analysis_full")));

    tapResultControl(page->tabLabel(1));
    // The selected tab is kept in the provider, so the choice can be read there as well as seen in
    // the page.
    EXPECT_EQ(globalProvider().read(machineResultProvider).currentTabIndex, 1);
    EXPECT_NE(page->errorAnalysis(), nullptr);
    EXPECT_EQ(page->problemSummary(), nullptr);
    EXPECT_EQ(page->pronunciationHeader(), nullptr);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("machine_result_page_error_analysis")));

    // Going back has to remove the one analysis and create the other again.
    tapResultControl(page->tabLabel(0));
    EXPECT_EQ(page->errorAnalysis(), nullptr);
    EXPECT_NE(page->problemSummary(), nullptr);
}

TEST_F(MachineResultPageTest, APronunciationTabScrollsToTheAnalysisAndTheTopButtonBack) {
    auto page = openPage();
    showLoaded(*page, sectionsModel());
    page->_switchPronunciationTab(1);
    EXPECT_EQ(page->pronunciationTabIndex(), 1);
    // Choosing a tab may move the page only after the new content has been laid out, so the target
    // is waited for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->scrollTarget() > 0; }, 2000));
    QScrollBar* bar = page->scrollView()->verticalScrollBar();
    EXPECT_EQ(bar->value(), page->scrollTarget());
    EXPECT_EQ(page->pronunciationAnalysis()->currentTabIndex(), 1);

    const int target = page->scrollTarget();
    // Moves the bar away by hand, so that the repeated call has something to undo although the tab
    // index stays the same.
    bar->setValue(0);
    page->_switchPronunciationTab(1);  // the selected tab only scrolls
    // Checked without a wait: for the tab already selected, the scroll has to be done when the
    // call returns.
    EXPECT_EQ(bar->value(), target);

    tapResultControl(page->topButton());
    EXPECT_EQ(page->scrollTarget(), 0);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(MachineResultPageTest, ClosingThePageClearsTheResultForTheNextOne) {
    MachineResultModel state = sectionsModel();
    state.currentTabIndex = 1;
    resultNotifier().setState(state);
    // The page is destroyed as soon as it is built and is never shown, so its destruction alone
    // has to clear the provider.
    openPage().reset();
    const MachineResultModel& after = globalProvider().read(machineResultProvider);
    EXPECT_EQ(after.currentTabIndex, 0);
    // The sample holds eight word pins, so an empty list shows that the whole model was replaced
    // and not just the tab index.
    EXPECT_TRUE(after.wordPins->empty());
}

TEST_F(MachineResultPageTest, TheWeakInitialHintSitsUnderTheInitialsUntilItIsDismissed) {
    auto page = openPage();
    showLoaded(*page, sectionsModel());
    // The bubble needs the laid out position of the initials, so it may appear some time after the
    // state is published.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return page->problemSummary()->entries().at(1)->bubble() != nullptr; }, 2000));
    ProblemSummaryText* consonant = page->problemSummary()->entries().at(1);
    EXPECT_EQ(page->problemSummary()->entries().at(0)->bubble(), nullptr);
    // The bubble hangs below the initials' line, inside the card.
    const QPoint textTop = consonant->textView()->mapTo(page->problemSummary(), QPoint(0, 0));
    // mapTo gives the top of the text in the card's coordinates, to be compared with the bubble's
    // y, which Qt counts from the bubble's parent.
    EXPECT_GT(consonant->bubble()->y(), textTop.y());
    const TextView* hint = consonant->bubble()->findChild<TextView*>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->displayedText(), QStringLiteral("点击查看详细解释"));

    resultNotifier().dismissWeakConsonantHint();
    QCoreApplication::processEvents();
    EXPECT_FALSE(globalProvider().read(machineResultProvider).showWeakConsonantHint);
    // The entries are fetched again because the update may have replaced them, which would leave
    // the consonant pointer dangling.
    EXPECT_EQ(page->problemSummary()->entries().at(1)->bubble(), nullptr);
    // The dismissal must reach the preferences too, since the state in the provider is cleared
    // when the page closes.
    EXPECT_TRUE(appContext().preferences().getBool(
        PreferenceKeys::machineResultWeakConsonantHintDismissed, false));
}

TEST_F(MachineResultPageTest, TheHintMetricsFindTheParenthesisedInitialsOrNone) {
    namespace summary = machine_result_summary;
    const TextStyle style = summary::summaryStyle();
    // A position is found when the sentence has the phrase about the weak initials, something
    // other than blanks in its parentheses, and a width above 0. The three rows that expect none
    // lack one of these each.
    const struct {
        const char* text;
        double width;
        bool found;
    } cases[] = {
        {"本次测试相对薄弱的有(zh、ch)。", 300, true},
        {"本次测试相对薄弱的有(   )。", 300, false},
        {"声母掌握较好(zh)。", 300, false},
        {"本次测试相对薄弱的有(zh)。", 0, false},
    };
    for (const auto& c : cases) {
        const auto metrics =
            summary::_calculateWeakConsonantHintMetrics(style, QString::fromUtf8(c.text), c.width);
        EXPECT_EQ(metrics.has_value(), c.found) << c.text;
    }
    // On a narrow line the initials wrap: the bubble goes under the later line.
    const QString wrapping = QStringLiteral("<前鼻音>较弱，本次测试相对薄弱的有(zh、ch、sh)。");
    // At 2000 the sentence fits on one line and at 120 it wraps, so the bottom edge of the
    // initials must lie lower in the narrow case.
    const auto wide = summary::_calculateWeakConsonantHintMetrics(style, wrapping, 2000);
    const auto narrow = summary::_calculateWeakConsonantHintMetrics(style, wrapping, 120);
    ASSERT_TRUE(wide && narrow);
    EXPECT_GT(narrow->bottom, wide->bottom);
    // The brackets go and the text between them stays.
    EXPECT_EQ(summary::_removeHighlightSymbols(QStringLiteral("<a>[b](c)")), QStringLiteral("abc"));
    // 115 is the least width of the bubble, and the placement test works with the same number.
    EXPECT_GE(summary::_measureWeakConsonantHintBubbleWidth(), 115);
}

TEST_F(MachineResultPageTest, TheHintBubbleAndItsTriangleStayInsideTheEntry) {
    // For a bubble 115 wide in an entry 300 wide, the bubble starts at the centre less 57.5, held
    // between 0 and 185. The triangle starts at the centre less the bubble's left edge less 7: 150
    // - 92.5 - 7 = 50.5, and 10 - 0 - 7 = 3. For 295 that would be 103, but it is held at 101,
    // which is 115 - 14, to stay within the bubble.
    const struct {
        double centerX;
        double bubbleLeft;
        double arrowLeft;
    } cases[] = {
        {150, 92.5, 50.5},  // centred under the initials
        {10, 0, 3},         // at the left edge the bubble starts at 0
        {295, 185, 101},    // at the right edge it stops there and the triangle moves right
    };
    for (const auto& c : cases) {
        const auto placed = machine_result_summary::weakHintPlacement(c.centerX, 115, 300);
        EXPECT_DOUBLE_EQ(placed.bubbleLeft, c.bubbleLeft) << c.centerX;
        EXPECT_DOUBLE_EQ(placed.arrowLeft, c.arrowLeft) << c.centerX;
    }
}

TEST_F(MachineResultPageTest, TheWordCardPicksItsChipsAndCutsLongRows) {
    namespace practice = machine_result_practice;
    // Weak words come first and empty texts are dropped. In the second row just five of the six
    // weak words become chips, which leaves a place for the wrong word. The shown count then
    // depends on the length of the texts: five of the six short chips are shown there, but four of
    // five in the third row, where two have three characters.
    const struct {
        QStringList weak;
        QStringList wrong;
        QStringList chips;
        int shown;
    } cases[] = {
        {{"我", "学习", "明天", "老师"}, {}, {"我", "学习", "明天", "老师"}, 4},
        {{"a", "b", "c", "d", "e", "f"}, {"朋友"}, {"a", "b", "c", "d", "e", "朋友"}, 5},
        {{"a", "b", "c", "北京市", "上海市"}, {}, {"a", "b", "c", "北京市", "上海市"}, 4},
        {{"", "学"}, {}, {"学"}, 1},
    };
    for (const auto& c : cases) {
        const QStringList chips = practice::wordChipTexts(pins(c.weak, "1"), pins(c.wrong, "2"));
        EXPECT_EQ(chips, c.chips) << c.weak.join(u',').toStdString();
        EXPECT_EQ(practice::shownChipCount(chips, true), c.shown);
    }
    EXPECT_EQ(
        practice::weaknessAndWrongWordsDesc(pins({"a", "b", "c"}, "1"), pins({"d", "e"}, "2")),
        QStringLiteral("薄弱字词3个，错误字词2个，需要加强巩固"));
    // With no weak words their half of the sentence goes, together with its comma.
    EXPECT_EQ(practice::weaknessAndWrongWordsDesc({}, pins({"d"}, "2")),
              QStringLiteral("错误字词1个，需要加强巩固"));
    // With the second argument false, seven single characters are cut to 6, where true showed 5 in
    // the similar row above.
    EXPECT_EQ(practice::shownChipCount({"1", "2", "3", "4", "5", "6", "7"}, false), 6);
}

TEST_F(MachineResultPageTest, ThePracticeCardsOpenTheirPracticeWithTheirWords) {
    // Filled by the builder below when a tap opens the practice, so an empty optional after the
    // tap means that nothing was opened.
    std::optional<MachineExamWeaknessWordPracticeArgs> letters;
    MachineExamWeaknessWordPracticeBuilder::set(
        [&letters](const MachineExamWeaknessWordPracticeArgs& args) -> QWidget* {
            letters = args;
            return new QWidget;
        });
    std::optional<WeakWrongsWordTrainPageArgs> words;
    WeakWrongsWordTrainPageBuilder::set(
        [&words](const WeakWrongsWordTrainPageArgs& args) -> QWidget* {
            words = args;
            return new QWidget;
        });
    AiPaper exam = paper();
    // 85 lies in the band from 80 to 90, which decides the extra initials expected below.
    exam.score = 85;
    // The changed paper goes into the state as well as into the page, so both carry the same score
    // and id.
    MachineResultModel state = sectionsModel();
    *state.aiPaper = exam;
    auto page = openPage(exam);
    showLoaded(*page, state);

    QWidget* letterCard = page->findChild<QWidget*>(QStringLiteral("letterPracticeCard"));
    ASSERT_NE(letterCard, nullptr);
    tapResultControl(letterCard->findChild<QWidget*>(QStringLiteral("practiceButton")));
    ASSERT_TRUE(letters.has_value());
    // The chips, then the fourth and fifth initials for a score from 80 to 90.
    EXPECT_EQ(letters->letters, QStringList({"zh", "ch", "sh", "ang", "eng", "ing", "r", "z"}));

    QWidget* wordCard = page->findChild<QWidget*>(QStringLiteral("wordPracticeCard"));
    tapper.tap(wordCard->findChild<QWidget*>(QStringLiteral("practiceButton")));
    ASSERT_TRUE(words.has_value());
    EXPECT_EQ(words->type, 0);
    // The counts are those of sectionsModel, three weak and two wrong words, handed over as
    // separate lists.
    EXPECT_EQ(words->weaknessWords.size(), 3u);
    EXPECT_EQ(words->wrongWords.size(), 2u);
    EXPECT_EQ(words->aiPaper.id, exam.id);
}

TEST_F(MachineResultPageTest, TheBottomBarTakesItsFormFromTheOrganisationCommentAndRetestSet) {
    ZelTestDuxueTasksDataStudentTaskDetailComment comment;
    comment.commentContent = QStringLiteral("后鼻音还要多练。");
    WrongWord retest;
    retest.id = 3;
    // The retest set alone decides the form. The buttons add up independently: testAgain for
    // organisation 0, taskComment for a member whose comment has come, and wrongWordRetest with a
    // retest set. A member with neither comment nor retest gets the plain bar with no button.
    const struct {
        const char* name;
        int64_t organisation;
        bool comment;
        bool retest;
        MachineResultBottomBar::Form form;
        QStringList buttons;
    } cases[] = {
        {"learner", 0, false, false, MachineResultBottomBar::Form::plain, {"testAgain"}},
        {"member before the comment", 5, false, false, MachineResultBottomBar::Form::plain, {}},
        {"member with comment",
         5,
         true,
         false,
         MachineResultBottomBar::Form::plain,
         {"taskComment"}},
        {"learner with retest",
         0,
         false,
         true,
         MachineResultBottomBar::Form::wrongWord,
         {"testAgain", "wrongWordRetest"}},
        {"member with comment and retest",
         5,
         true,
         true,
         MachineResultBottomBar::Form::wrongWord,
         {"taskComment", "wrongWordRetest"}},
        {"member with retest",
         5,
         false,
         true,
         MachineResultBottomBar::Form::wrongWord,
         {"wrongWordRetest"}},
    };
    const QStringList all{"testAgain", "taskComment", "wrongWordRetest"};
    for (const auto& c : cases) {
        // Set before the bar is built, since the bar takes the organisation from the session and
        // not from its arguments.
        useResultUser(c.organisation);
        MachineResultModel state = model();
        state.hasTaskComment = c.comment;
        // The flag and the optional value are set together, so a case can't claim a comment that
        // has no content.
        state.taskComment = c.comment ? std::optional(comment) : std::nullopt;
        state.hasWrongWord = c.retest;
        state.wrongWord = c.retest ? std::optional(retest) : std::nullopt;
        MachineResultBottomBar bar(state, paper(), installedMockExamServices());
        EXPECT_EQ(bar.form(), c.form) << c.name;
        // Goes through the three names and not just the expected ones, so a button too many fails
        // as well as a missing one.
        for (const QString& button : all) {
            EXPECT_EQ(bar.button(button) != nullptr, c.buttons.contains(button))
                << c.name << ": " << button.toStdString();
        }
        if (c.form == MachineResultBottomBar::Form::wrongWord) {
            // The bar has no parent to give it a size, so it gets one before the grab.
            bar.resize(420, 80);
            EXPECT_TRUE(saveControlGrab(bar, QStringLiteral("machine_result_page_bar_") +
                                                 QString::fromUtf8(c.name).replace(u' ', u'_')));
        }
    }
    // The session still holds the user of the last case, so this plain bar belongs to a member.
    MachineResultModel later = model();
    MachineResultBottomBar plain(later, paper(), installedMockExamServices());
    plain.resize(420, 80);
    EXPECT_TRUE(saveControlGrab(plain, QStringLiteral("machine_result_page_bar_plain")));
}

TEST_F(MachineResultPageTest, TheRetestOpensItsResultOnlyAfterEnoughRetests) {
    // Starts from a set that opens the result, with 2 remaining and 3 tests, and then spoils one
    // condition at a time: no switches, too few tests, nothing remaining, too many remaining.
    WrongWordRetestModel switches;
    WrongWord set;
    set.remainingCount = 2;
    set.testCount = 3;
    EXPECT_TRUE(WwrUtils::opensRetestResult(switches, set));
    EXPECT_FALSE(WwrUtils::opensRetestResult(std::nullopt, set));
    set.testCount = 2;
    EXPECT_FALSE(WwrUtils::opensRetestResult(switches, set));
    // Back to 3 tests, so that the remaining count is the sole reason for the two refusals below.
    set.testCount = 3;
    set.remainingCount = 0;
    EXPECT_FALSE(WwrUtils::opensRetestResult(switches, set));
    set.remainingCount = 4;
    EXPECT_FALSE(WwrUtils::opensRetestResult(switches, set));
}

TEST(RingCutLinePainterTest, DashesRunFromTheInnerToTheOuterRadiusAlongTheAngle) {
    const _RingCutLinePainter painter(135, Qt::black, 0.5, 6, 26, 1, 1);
    const std::vector<QLineF> dashes = painter.dashes(QSizeF(52, 52));
    // 20 long in dashes of 1 and gaps of 1 (a last sliver where rounding leaves one).
    ASSERT_GE(dashes.size(), 10u);
    ASSERT_LE(dashes.size(), 11u);
    const QPointF center(26, 26);
    EXPECT_NEAR(QLineF(center, dashes.front().p1()).length(), 6, 1e-9);
    // Counting from 0, dash i covers the radii from 6 + 2i to 7 + 2i. The tenth therefore runs
    // from 24 to 25, and the gap after it reaches the outer radius of 26.
    EXPECT_NEAR(QLineF(center, dashes[9].p2()).length(), 25, 1e-9);
    EXPECT_LE(QLineF(center, dashes.back().p2()).length(), 26 + 1e-9);
    // Down and to the left: 135 degrees clockwise from the x axis, y pointing down.
    EXPECT_LT(dashes.front().p1().x(), center.x());
    EXPECT_GT(dashes.front().p1().y(), center.y());
    // Along the x axis no rounding creeps into the lengths, so the count is exactly ten.
    EXPECT_EQ(_RingCutLinePainter(0, Qt::black, 0.5, 6, 26, 1, 1).dashes({52, 52}).size(), 10u);
    // Equal radii leave no length to draw, which gives an empty list.
    EXPECT_TRUE(_RingCutLinePainter(135, Qt::black, 0.5, 6, 6, 1, 1).dashes({52, 52}).empty());
    // A painter with equal values asks for no repaint, while a different angle does.
    EXPECT_FALSE(painter.shouldRepaint(_RingCutLinePainter(135, Qt::black, 0.5, 6, 26, 1, 1)));
    EXPECT_TRUE(painter.shouldRepaint(_RingCutLinePainter(90, Qt::black, 0.5, 6, 26, 1, 1)));
}

TEST(SpeedRingTest, LevelsShareTheirRingsAndSharesAreClamped) {
    // Five levels map to three looks: 0 and 1 share the first, 2 has its own, and 3 and 4 share
    // the last.
    const struct {
        int level;
        QRgb color;
        double share;
    } cases[] = {{0, 0xFFFFA501, 25},
                 {1, 0xFFFFA501, 25},
                 {2, 0xFF22D77D, 62.5},
                 {3, 0xFFFF6168, 87.5},
                 {4, 0xFFFF6168, 87.5}};
    for (const auto& c : cases) {
        const SpeedRingLook look = machine_result_speed::speedRingLook(c.level);
        // The colours are written as alpha, red, green, blue, and fromRgba keeps the alpha, which
        // the plain QColor constructor for such a number ignores.
        EXPECT_EQ(look.color, QColor::fromRgba(c.color)) << c.level;
        // 25, 62.5 and 87.5 have exact binary forms, so comparing the doubles for equality is
        // sound.
        EXPECT_EQ(look.share, c.share) << c.level;
    }
    // Shares are percentages held between 0 and 100, so 140 becomes 100 and -5 becomes 0.
    EXPECT_EQ(SpeedRingChart(Qt::red, 140).share(), 100);
    EXPECT_EQ(SpeedRingChart(Qt::red, -5).share(), 0);
}

}  // namespace
