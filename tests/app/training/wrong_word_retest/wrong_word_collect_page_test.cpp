/*
 * Follows the wrong-word collection page from opening to leaving: the grids and buttons a set
 * produces, the dialogs shown once, the reset, the retest and the way back to the result pages. A
 * test usually stores a set, adjusts its counts, writes the row and opens the page through the
 * fixture. Expectations are then checked on the widgets, on the stored row and on the shared
 * providers, because an action may have to change several of them together. Preferences decide
 * whether the one-time dialogs appear, so tests set them before opening the page.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "framework/app_context.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/utils/sp_util.h"
#include "motion_wait.h"
#include "page/exam/compare_course/compare_course_result_provider.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/test_app_context.h"
#include "training/wrong_word_retest/wrong_word_collect_fixture.h"
#include "utils/ai_paper_utils.h"
#include "utils/string_utils.h"
#include "widget/text/chart_word.h"

namespace {

// Gives -1 when there is no grid of that name and 0 when the grid is there without words, so the
// two cases cannot be confused.
int cellsOf(const QWidget* page, const char* name) {
    const auto* grid = page->findChild<ChartWord*>(QString::fromLatin1(name));
    return grid ? static_cast<int>(grid->cells().size()) : -1;
}

// Keeps a grab of the page's window, dialogs included, for a person to look at.
void grabWindow(QWidget& window, const QString& name) {
    // The navigator's page transition plays on real time; the grab waits for its end.
    EXPECT_TRUE(waitForStill(window));
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("wrong_word_collect_") + name));
}

// Null when no open dialog has the tag, and also when the tagged one is not a BaseDialogBuilder.
BaseDialogBuilder* dialogTagged(const OverlayWindow& window, const char* tag) {
    for (const DialogOverlay::DialogInfo& info : window.overlay->dialogs()) {
        if (info.tag == QLatin1String(tag)) {
            return qobject_cast<BaseDialogBuilder*>(info.content);
        }
    }
    return nullptr;
}

using WrongWordCollectPageTest = WrongWordCollectTest;

TEST_F(WrongWordCollectPageTest, ANewSetShowsAllItsWordsTheRetestAndTheTipsOnlyForAMockExam) {
    const struct {
        int64_t type;
        bool tips;
    } cases[] = {{1, true}, {2, false}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Opened without the dialog checks, so no dialog can lie over the tips' close control that
        // is tapped below.
        WrongWordCollectPage* page = open(storedSet(c.type), false);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isReady());
        EXPECT_TRUE(textsOf(page->appBar()).contains(QStringLiteral("错误字词（5个）")));
        EXPECT_EQ(cellsOf(page, "allWordGrid"), 5);
        // A set that was never retested shows one grid with all its words. The grid of remaining
        // words is missing, not empty.
        EXPECT_EQ(page->findChild<ChartWord*>(QStringLiteral("remainingWordGrid")), nullptr);
        ASSERT_NE(page->retestButton(), nullptr);
        EXPECT_EQ(page->resetButton(), nullptr);
        EXPECT_EQ(page->finishButton(), nullptr);
        EXPECT_TRUE(textsOf(page).contains(QStringLiteral("-错字练习，夯实基础-")));
        EXPECT_EQ(page->topTips() != nullptr, c.tips);
        if (c.tips) {
            EXPECT_TRUE(
                textsOf(page->topTips())
                    .contains(QStringLiteral("仅收纳前三题错误字词，不包含命题说话错误字词。")));
            grabWindow(window.window, QStringLiteral("new_set"));
            tapper.tap(page->findChild<QWidget*>(QStringLiteral("collectTopTipsClose")));
            settleEventLoop();
            EXPECT_FALSE(page->showTips());
            EXPECT_EQ(page->topTips(), nullptr);
        }
        // The rows share one navigator. Going back takes this page off before the next row opens
        // its own.
        ones().back();
        settleEventLoop();
    }
}

TEST_F(WrongWordCollectPageTest, ThePageStaysEmptyUntilItsReadyStepAndTheTipsFollowTheSettings) {
    WrongWordRetestModel switches;
    switches.tips = QStringLiteral("只收纳字词");
    useSwitches(switches);
    // Pushed by hand, because open() would move the clock and the state before the ready step
    // could not be seen.
    ones().to(WrongWordCollectPageBuilder::pageOf({{storedSet(), QStringLiteral("1.机考")}},
                                                  QStringLiteral("WrongWordCollectPage")));
    settleEventLoop();
    auto* page = qobject_cast<WrongWordCollectPage*>(navigator->routes().last()->page());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isReady());
    EXPECT_EQ(page->findChild<ChartWord*>(), nullptr);
    EXPECT_EQ(page->retestButton(), nullptr);
    delays.advance(std::chrono::milliseconds(0));
    settleEventLoop();
    ASSERT_NE(page->topTips(), nullptr);
    // The text from the settings is shown here, where the default settings give the sentence about
    // the first three questions.
    EXPECT_TRUE(textsOf(page->topTips()).contains(QStringLiteral("只收纳字词")));
}

TEST_F(WrongWordCollectPageTest, AllEliminatedShowsTheCongratulationResetFinishAndTheGuideOnce) {
    // Opened with the dialog checks, since the guide appears in that step.
    WrongWordCollectPage* page = open(eliminated(storedSet()));
    ASSERT_NE(page, nullptr);
    const QString texts = textsOf(page);
    EXPECT_TRUE(texts.contains(QStringLiteral("剩余错字  0个")));
    EXPECT_TRUE(texts.contains(QStringLiteral("恭喜你，错字已全部被消灭")));
    EXPECT_TRUE(texts.contains(QStringLiteral("消灭错字词数  5个")));
    EXPECT_TRUE(texts.contains(QStringLiteral("不准")));
    EXPECT_TRUE(texts.contains(QStringLiteral("错读/漏读")));
    EXPECT_EQ(cellsOf(page, "correctWordGrid"), 5);
    EXPECT_EQ(page->findChild<ChartWord*>(QStringLiteral("remainingWordGrid")), nullptr);
    EXPECT_EQ(page->retestButton(), nullptr);
    ASSERT_NE(page->resetButton(), nullptr);
    ASSERT_NE(page->finishButton(), nullptr);

    ASSERT_EQ(openTags(), QStringList{WrongWordCollectPage::kResetGuideTag});
    // The preference is already written while the guide is still open, so closing the guide is not
    // what records it.
    EXPECT_TRUE(testPreferences().getBool(PreferenceKeys::showedWrongWordResetDialog));
    // The guide's copy of "重置" lies where the real one is.
    QWidget* copy = window.overlay->findChild<QWidget*>(QStringLiteral("resetGuideCopy"));
    ASSERT_NE(copy, nullptr);
    // The two buttons have different parents, so their positions are compared in window
    // coordinates.
    EXPECT_EQ(copy->mapTo(&window.window, QPoint(0, 0)),
              page->resetButton()->mapTo(&window.window, QPoint(0, 0)));
    grabWindow(window.window, QStringLiteral("reset_guide"));
    tapper.tap(copy);
    window.settleShows();
    // The tap on the copy closes the guide and leaves no dialog open, so it does not go on to the
    // reset confirmation either.
    EXPECT_TRUE(openTags().isEmpty());
    grabWindow(window.window, QStringLiteral("all_eliminated"));

    // Once per installation: another learner, another set, no guide.
    ones().back();
    settleEventLoop();
    // The guide's preference is not kept per learner, unlike the list of learners who were told
    // about too many words. A change of learner must therefore not bring the guide back.
    signIn(QStringLiteral("2"));
    open(eliminated(storedSet(2)));
    EXPECT_TRUE(openTags().isEmpty());
}

TEST_F(WrongWordCollectPageTest, AMissingRemainingCountShowsTheRetestNeverTheResetPair) {
    WrongWord set = storedSet();
    // An absent count must not be read as 0: zero means that all words are eliminated, which would
    // bring up the reset pair and the guide.
    set.remainingCount.reset();
    WrongWordDao(appContext().database()).updateWrongWord(set);
    WrongWordCollectPage* page = open(set);
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->retestButton(), nullptr);
    EXPECT_EQ(page->resetButton(), nullptr);
    EXPECT_TRUE(openTags().isEmpty());
}

TEST_F(WrongWordCollectPageTest, AListTextThatIsNoListOfMarksShowsNoWordsAndIsLogged) {
    WrongWord set = storedSet();
    // Valid JSON and a list, but its element is a number and not a mark. The page must survive the
    // failed conversion and still offer the retest.
    set.allWordListStr = QStringLiteral("[1]");
    WrongWordDao(appContext().database()).updateWrongWord(set);
    // Created before the page is opened, because the error is logged while the page reads the
    // list.
    ClogTail log;
    WrongWordCollectPage* page = open(set);
    ASSERT_NE(page, nullptr);
    // 0 and not -1: the grid is still built, just without words.
    EXPECT_EQ(cellsOf(page, "allWordGrid"), 0);
    EXPECT_NE(page->retestButton(), nullptr);
    EXPECT_FALSE(log.linesWith(QStringLiteral("WrongWordCollectPage list error: ")).isEmpty());
}

TEST_F(WrongWordCollectPageTest, TooManyWordsAreToldOncePerLearnerWhoseIdIsComparedWhole) {
    const struct {
        const char* name;
        QString shownBefore;
        QString userId;
        int64_t allCount;
        int64_t testCount;
        int64_t resetTimes;
        bool switches;
        bool shown;
    } cases[] = {
        {"a full new set", "", "1", 100, 0, 0, true, true},
        {"shown to a longer id only", ",12", "1", 100, 0, 0, true, true},
        {"shown to a shorter id only", ",1", "12", 100, 0, 0, true, true},
        {"shown to the learner among others", ",12,1,7", "1", 100, 0, 0, true, false},
        {"fewer words than the limit", "", "1", 99, 0, 0, true, false},
        {"already retested", "", "1", 100, 1, 0, true, false},
        {"already reset", "", "1", 100, 0, 1, true, false},
        {"no settings", "", "1", 100, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written for each row, since the rows run in one test and the page itself adds to this
        // text.
        testPreferences().putString(PreferenceKeys::showedMaxWrongWordUsers, c.shownBefore);
        signIn(c.userId);
        useSwitches(c.switches ? std::optional<WrongWordRetestModel>(WrongWordRetestModel{})
                               : std::nullopt);
        WrongWord set = storedSet();
        // Only the stored count is raised; the list still has five words. The dialog therefore
        // depends on allCount, with 100 enough and 99 too few.
        set.allCount = c.allCount;
        set.testCount = c.testCount;
        set.resetTimes = c.resetTimes;
        WrongWordDao(appContext().database()).updateWrongWord(set);
        WrongWordCollectPage* page = open(set);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(dialogTagged(window, WrongWordCollectPage::kMaxWordsDialogTag) != nullptr,
                  c.shown);
        const QString after = testPreferences().getString(PreferenceKeys::showedMaxWrongWordUsers);
        // The id is appended, not substituted: ",12" becomes ",12,1" for learner "1". When the
        // dialog is not shown the text stays as it was.
        EXPECT_EQ(after, c.shown ? c.shownBefore + u',' + c.userId : c.shownBefore);
        if (c.shown && c.shownBefore.isEmpty()) {
            grabWindow(window.window, QStringLiteral("max_words_dialog"));
        }
        // Dialogs are closed first, so that the step back below meets the page and not an open
        // dialog.
        while (window.overlay->hasOpenDialog()) {
            window.overlay->dismiss();
            window.settleShows();
        }
        // The same learner opening the set again is not told again.
        if (c.shown) {
            ones().back();
            settleEventLoop();
            // The set and its counts are unchanged, so only the remembered id can keep the dialog
            // away this time.
            open(set);
            EXPECT_EQ(dialogTagged(window, WrongWordCollectPage::kMaxWordsDialogTag), nullptr);
        }
        ones().back();
        settleEventLoop();
    }
}

TEST_F(WrongWordCollectPageTest, ConfirmingTheResetMakesEveryWordRemainingAgainAndWritesTheRow) {
    // Marks the guide as already shown. Otherwise it would open over the page and stand in the way
    // of the tap on the real reset button.
    testPreferences().putBool(PreferenceKeys::showedWrongWordResetDialog, true);
    const WrongWord before = eliminated(storedSet());
    WrongWordCollectPage* page = open(before);
    ASSERT_NE(page, nullptr);
    tapper.tap(page->resetButton());
    window.settleShows();
    BaseDialogBuilder* confirm = dialogTagged(window, WrongWordCollectPage::kResetConfirmTag);
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(textsOf(confirm).contains(QStringLiteral("会恢复为所有字词未消灭的状态")));
    grabWindow(window.window, QStringLiteral("reset_confirm"));
    tapper.tap(confirm->confirmButton());
    window.settleShows();
    settleEventLoop();

    EXPECT_TRUE(openTags().isEmpty());
    EXPECT_EQ(cellsOf(page, "allWordGrid"), 5);
    EXPECT_NE(page->retestButton(), nullptr);
    EXPECT_EQ(page->resetButton(), nullptr);
    // Read back from the database, so the checks below cover what was stored and not just what the
    // page shows.
    const std::optional<WrongWord> row =
        WrongWordDao(appContext().database()).getWrongWordById(*before.id);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(row->correctCount, 0);
    EXPECT_EQ(row->currentCorrectCount, 0);
    EXPECT_EQ(row->testCount, 0);
    EXPECT_EQ(row->hasShowedClearTip, 0);
    // Back to allCount, with the whole list as the remaining one and both other lists empty. Only
    // the number of resets goes up, from 0 to 1.
    EXPECT_EQ(row->remainingCount, 5);
    EXPECT_EQ(row->resetTimes, 1);
    EXPECT_EQ(row->remainingWordListStr, before.allWordListStr);
    EXPECT_EQ(row->correctWordListStr, QString());
    EXPECT_EQ(row->remainingWordLastListStr, QString());
    // A missing time counts as 0 and fails the check.
    EXPECT_GT(row->updateTime.value_or(0), 0);
    // The page's own copy has to follow the row, since its buttons and grids are drawn from it.
    EXPECT_EQ(page->wrongWord().resetTimes, 1);

    // Cancelling leaves the set as it is.
    WrongWordDao(appContext().database()).updateWrongWord(eliminated(*row));
    // The row was just set to all eliminated again behind the page's back. The page has to read it
    // before it shows the reset button that is tapped next.
    page->refreshWrongWord();
    settleEventLoop();
    tapper.tap(page->resetButton());
    window.settleShows();
    confirm = dialogTagged(window, WrongWordCollectPage::kResetConfirmTag);
    ASSERT_NE(confirm, nullptr);
    tapper.tap(confirm->cancelButton());
    window.settleShows();
    EXPECT_TRUE(openTags().isEmpty());
    // Still 0 remaining in the row: cancelling wrote nothing.
    EXPECT_EQ(WrongWordDao(appContext().database()).getWrongWordById(*before.id)->remainingCount,
              0);
    EXPECT_NE(page->resetButton(), nullptr);
}

TEST_F(WrongWordCollectPageTest, ADatabaseErrorDuringTheResetKeepsTheConfirmationOpenAndIsLogged) {
    testPreferences().putBool(PreferenceKeys::showedWrongWordResetDialog, true);
    WrongWordCollectPage* page = open(eliminated(storedSet()));
    ASSERT_NE(page, nullptr);
    tapper.tap(page->resetButton());
    window.settleShows();
    BaseDialogBuilder* confirm = dialogTagged(window, WrongWordCollectPage::kResetConfirmTag);
    ASSERT_NE(confirm, nullptr);
    ClogTail log;
    // Dropped only now, after the set was stored and the page and its confirmation are open, so
    // the update is what fails.
    AppDatabase::instance().database()->execute("DROP TABLE wrong_word_retest");
    tapper.tap(confirm->confirmButton());
    window.settleShows();
    settleEventLoop();

    EXPECT_EQ(openTags(), QStringList{WrongWordCollectPage::kResetConfirmTag});
    EXPECT_FALSE(log.linesWith(QStringLiteral("updateWrongWord error: ")).isEmpty());
    EXPECT_NE(page->resetButton(), nullptr);
    // The page's copy keeps 0 remaining and 0 resets. Had it changed before the failed write, it
    // would no longer agree with the stored data.
    EXPECT_EQ(page->wrongWord().remainingCount, 0);
    EXPECT_EQ(page->wrongWord().resetTimes, 0);
}

TEST_F(WrongWordCollectPageTest, LeavingByBackReloadsTheResultOfTheSetsKindAndFinishReloadsNone) {
    auto& machine = globalProvider().readNotifier(machineResultProvider);
    auto& normal = globalProvider().readNotifier(normalExamResultProvider);
    auto& compare = globalProvider().readNotifier(compareCourseResultProvider);
    // Types 1, 2 and 3 belong to the machine, normal and compare results in that order. Type 4
    // belongs to none of them, so leaving by back must not touch any of the three.
    const struct {
        int64_t type;
        bool byBack;
    } cases[] = {{1, true}, {2, true}, {3, true}, {4, true}, {1, false}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << (c.byBack ? " back" : " finish"));
        testPreferences().putBool(PreferenceKeys::showedWrongWordResetDialog, true);
        // All three providers get this set with 5 words remaining, while the row is changed to 0
        // before the page opens. A 0 in a provider afterwards means that it read the row again, a
        // 5 that it did not.
        WrongWord set = storedSet(c.type);
        MachineResultModel machineState;
        machineState.hasWrongWord = true;
        machineState.wrongWord = set;
        machine.setState(machineState);
        NormalExamResultModel normalState;
        normalState.hasWrongWord = true;
        normalState.wrongWord = set;
        normal.setState(normalState);
        CompareCourseResultModel compareState;
        compareState.hasWrongWord = true;
        compareState.wrongWord = set;
        compare.setState(compareState);
        // The retests changed the stored set since the result pages read it.
        const WrongWord changed = eliminated(set);

        WrongWordCollectPage* page = open(changed);
        ASSERT_NE(page, nullptr);
        // The initial route and the collection page. One route fewer after the tap shows that the
        // page has closed.
        ASSERT_EQ(navigator->routes().size(), 2);
        if (c.byBack) {
            tapper.tap(page->leadingControl());
        } else {
            // The finish button exists because the set has no words left.
            tapper.tap(page->finishButton());
        }
        settleEventLoop();
        EXPECT_EQ(navigator->routes().size(), 1);
        // The condition is (byBack and type 1), then 0 or 5. For {1, true} only the machine result
        // drops to 0; for {1, false} all three stay at 5.
        EXPECT_EQ(machine.state().wrongWord->remainingCount, c.byBack && c.type == 1 ? 0 : 5);
        EXPECT_EQ(normal.state().wrongWord->remainingCount, c.byBack && c.type == 2 ? 0 : 5);
        EXPECT_EQ(compare.state().wrongWord->remainingCount, c.byBack && c.type == 3 ? 0 : 5);
    }
    machine.setState(MachineResultModel{});
}

TEST_F(WrongWordCollectPageTest, TheRetestGetsTheRemainingWordsAndComingBackReadsTheRowAgain) {
    WrongWord set = storedSet();
    WrongWordCollectPage* page = open(set);
    ASSERT_NE(page, nullptr);
    tapper.tap(page->retestButton());
    settleEventLoop();
    ASSERT_TRUE(retest.has_value());
    EXPECT_EQ(retest->wrongWord.id, set.id);
    EXPECT_EQ(retest->from, QStringLiteral("1.机考"));
    EXPECT_EQ(retest->textType, 1);
    DyeWordPinList remaining;
    // The helper takes a list of shared pointers, while the set gives plain marks, so each one is
    // copied into its own pointer.
    for (const DyeWordPin& pin : set.getRemainingWordList()) {
        remaining.push_back(std::make_shared<DyeWordPin>(pin));
    }
    EXPECT_EQ(retest->refText, StringUtils::processSubtitleByDwpList(remaining));
    // Without this, two empty texts would pass the comparison above.
    EXPECT_FALSE(retest->refText.isEmpty());
    // All five words travel in a single entry of a single paragraph.
    ASSERT_EQ(retest->paragraphs.size(), 1u);
    ASSERT_EQ(retest->paragraphs.front().size(), 1u);
    EXPECT_EQ(retest->paragraphs.front().front().wordList.size(), 5u);
    ASSERT_EQ(navigator->routes().size(), 3);
    // Leaving for the retest marks the page as out of date. The mark is what has to be cleared
    // once the learner is back.
    EXPECT_TRUE(page->needRefresh());

    // The retest eliminated three words before the learner came back.
    std::vector<DyeWordPin> words = set.getAllWordList();
    set.correctCount = 3;
    set.remainingCount = 2;
    set.testCount = 1;
    // Both parts are cut from the same local vector: the first three marks are now correct and the
    // last two remain, matching the counts 3 and 2 above.
    set.setCorrectWordList({words.begin(), words.begin() + 3});
    set.setRemainingWordList({words.begin() + 3, words.end()});
    // Only the row is updated. The page still has the old set, so the 2 remaining words can reach
    // it only by reading the row when the retest is left.
    WrongWordDao(appContext().database()).updateWrongWord(set);
    ones().back();
    settleEventLoop();
    EXPECT_FALSE(page->needRefresh());
    EXPECT_EQ(page->wrongWord().remainingCount, 2);
    EXPECT_TRUE(textsOf(page).contains(QStringLiteral("剩余错字  2个")));
    EXPECT_EQ(cellsOf(page, "remainingWordGrid"), 2);
    EXPECT_EQ(cellsOf(page, "correctWordGrid"), 3);
    EXPECT_NE(page->retestButton(), nullptr);
    grabWindow(window.window, QStringLiteral("remaining_words"));
}

}  // namespace
