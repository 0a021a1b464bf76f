/*
 * Drives the real retest page through a virtual clock, from opening via prompts, preparation and
 * recording to the result page, the failure dialog or an early exit. The base fixture supplies the
 * database, the navigator and an engine whose queued attempts decide how a reading ends, while the
 * fixture here adds the page and prompt players that record what they load. A test stores a set,
 * opens the page on it and then moves the clock past the moments that matter: 200 ms until ready,
 * 5 s of preparation and 8 s of recording for the stock set. An attempt has to be queued before
 * the clock reaches the end of the recording it belongs to.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include <QGuiApplication>
#include <QScrollBar>

#include "config/size_config.h"
#include "framework/app_context.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/wrong_word_retest/wrong_word_retest_page.h"
#include "support/test_app_context.h"
#include "training/wrong_word_retest/wrong_word_retest_fixture.h"
#include "widget/test_progress_bar/test_progress_bar.h"
#include "widget/text/article_widget.h"
#include "widget/text/letter_widget.h"

namespace {

using Attempt = PinnedScoreTrainEngine::Attempt;

// The top-level texts of the text views under `root`.
QStringList textsUnder(const QWidget* root) {
    QStringList texts;
    for (const TextView* view : root->findChildren<TextView*>()) {
        texts << view->span().text;
    }
    return texts;
}

// A set whose remaining words are `count` words, four different ones over and over.
WrongWord longSet(int count) {
    // Starts from the stock set, so its two words already read correctly stay in place and are
    // counted on top: longSet(12) has 12 remaining words and an allCount of 14.
    WrongWord set = retestSet();
    const std::vector<DyeWordPin> four = set.getRemainingWordList();
    std::vector<DyeWordPin> words;
    for (int i = 0; i < count; ++i) {
        DyeWordPin word = four[static_cast<size_t>(i % 4)];
        // The same four words come round again and again, so each copy gets its own id; for twelve
        // words these run from 100 to 111.
        word.id = 100 + i;
        words.push_back(word);
    }
    set.setRemainingWordList(words);
    set.allCount = count + 2;
    set.remainingCount = count;
    return set;
}

// The retest page on the tab navigator over the global retest, with the prompts on fake
// players.
class WrongWordRetestPageTest : public WrongWordRetestTest {
protected:
    void SetUp() override {
        // The base comes first because it creates the tab navigator and hands the provider its
        // engine and clock, which a page relies on once it is opened.
        WrongWordRetestTest::SetUp();
        // Dialogs take their width from the window's metrics.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(432, 864), 1.0};
        });
        // The builder captures this fixture and each page keeps a pointer to its audio service.
        // The base TearDown deletes the tab and clears the builder while both are still alive.
        WrongWordRetestPageBuilder::set([this](const WrongWordRetestPageArgs& args) -> QWidget* {
            return new WrongWordRetestPage(trainingServices(), args, &audio);
        });
    }

    void TearDown() override {
        // Puts back default metrics, since SizeConfig is a shared instance and would otherwise
        // carry the 432 x 864 window into later tests.
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
        WrongWordRetestTest::TearDown();
    }

    // Pushes the page the way the collection page does; the first frame has passed.
    WrongWordRetestPage* open(const WrongWord& set) {
        // The result is null if the page does not come to the top within the 5 s that waitForTop
        // allows. Advancing by 0 ms runs only what is already due, so the page is returned before
        // its ready moment and a test has to advance 200 ms itself.
        ones().to(WrongWordRetestPageBuilder::pageOf(retestArgsOf(set),
                                                     QStringLiteral("WrongWordRetestPage")));
        WrongWordRetestPage* page = waitForTop<WrongWordRetestPage>();
        settle();
        advance(0);
        return page;
    }

    // The prompts handed to the players, by file name.
    QStringList prompts() const {
        QStringList names;
        for (const auto& engine : engines.created) {
            // Entries can be null, so they are passed over before their recorded loads are read.
            if (!engine) {
                continue;
            }
            for (const MediaSource& source : engine->loads) {
                // Keeps what follows the last slash, so a test compares "du.mp3" whatever folder
                // the prompt is loaded from.
                names.append(source.location.section(u'/', -1));
            }
        }
        return names;
    }

    // True once a player still listed has recorded a pause. It tells nothing about the present
    // state, so a test that repeats the scenario has to clear the players first.
    bool promptPaused() const {
        for (const auto& engine : engines.created) {
            if (engine && engine->calls.contains("pause")) {
                return true;
            }
        }
        return false;
    }

    // Words in the first row of the first grid.
    static int wordsPerRow(WrongWordRetestPage& page) {
        // Without a grid or terms the count is 0, which fails a comparison with an expected row
        // length instead of crashing.
        auto* grid = page.words() ? page.words()->findChild<ArticleWidget*>() : nullptr;
        if (!grid || grid->terms().isEmpty()) {
            return 0;
        }
        // Positions are mapped into the grid because a term's own coordinates are relative to its
        // direct parent. Visible terms at the same height as the first one make up the first row.
        const int top = grid->terms().first()->mapTo(grid, QPoint()).y();
        int count = 0;
        for (LetterWidget* term : grid->terms()) {
            if (term->isVisibleTo(grid) && term->mapTo(grid, QPoint()).y() == top) {
                ++count;
            }
        }
        return count;
    }

    // Looks the control up by object name below the given root, then lets tasks and events finish
    // so that the caller can check the effect at once. A failed ASSERT here ends only this helper,
    // and the test itself carries on.
    void tapNamed(QWidget& root, const QString& name) {
        auto* control = root.findChild<QWidget*>(name);
        ASSERT_NE(control, nullptr) << name.toStdString();
        tapper.tap(control);
        settle();
    }

    // The failure dialog's buttons, after checking what they say.
    void tapFailureButton(bool confirm, const QString& label) {
        window.settleShows();
        const QList<DialogOverlay::DialogInfo> dialogs = window.overlay->dialogs();
        ASSERT_FALSE(dialogs.isEmpty());
        // Takes the last dialog in the overlay's list, so the failure dialog has to be the latest
        // one there when this is called.
        auto* dialog = qobject_cast<BaseDialogBuilder*>(dialogs.last().content);
        ASSERT_NE(dialog, nullptr);
        QWidget* button = confirm ? dialog->confirmButton() : dialog->cancelButton();
        ASSERT_NE(button, nullptr);
        // The label is read from the text views inside the button, so a test that mixes up the two
        // buttons fails here, before anything is tapped.
        EXPECT_TRUE(textsUnder(button).contains(label))
            << textsUnder(button).join(u'|').toStdString();
        auto* target = qobject_cast<TapTarget*>(button);
        ASSERT_NE(target, nullptr);
        target->tap();
        // Dialog and page run on the virtual clock, so time has to be moved on by hand after the
        // tap before its outcome can be checked.
        advance(500);
        window.settleShows();
        settle();
    }

    void grab(const QString& name) {
        window.settleShows();
        EXPECT_TRUE(saveControlGrab(window.window, name));
    }

    // The players are declared before the service that takes their factory: members are built in
    // this order and destroyed in reverse, so the service never outlives them.
    FakeMediaEngines engines;
    AudioService audio{engines.factory()};
    ControlsTapper tapper;
};

TEST_F(WrongWordRetestPageTest, ThePromptsThePreparationAndTheTimedRecordingLeadToTheResult) {
    const WrongWord set = storedSet();
    WrongWordRetestPage* page = open(set);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isReady());
    EXPECT_EQ(page->progressBar(), nullptr) << "nothing before the ready moment";
    EXPECT_EQ(page->words(), nullptr);
    EXPECT_TRUE(prompts().isEmpty());

    advance(200);
    ASSERT_TRUE(page->isReady());
    ASSERT_NE(page->progressBar(), nullptr);
    ASSERT_NE(page->words(), nullptr);
    EXPECT_EQ(prompts(), QStringList{"test_prepare.mp3"});
    // The stock set has just four remaining words, so here all of them fit in one row.
    EXPECT_EQ(wordsPerRow(*page), 4);
    EXPECT_TRUE(page->tipBanner()->isVisible());
    // 花 and six characters of longer words.
    EXPECT_EQ(model().testDuration, 8);
    grab(QStringLiteral("retest_page_normal"));

    // 4100 ms and the 900 ms that follow add up to the 5 s of preparation. The second prompt falls
    // inside the first stretch, while the engine has not yet been given a reference text.
    advance(4100);
    EXPECT_EQ(prompts(), (QStringList{"test_prepare.mp3", "du.mp3"}));
    EXPECT_TRUE(engine->references.isEmpty()) << "still preparing";
    advance(900);
    ASSERT_EQ(engine->references.size(), 1) << "the recording starts after 5 s";
    EXPECT_EQ(engine->references.front(), retestArgsOf(set).refText);
    EXPECT_TRUE(page->progressBar()->testing());

    // Queued while the recording runs, so that the evaluation finds it when the 8 s are over. The
    // scores come without an error text, which makes this a usable reading.
    engine->attempts.push_back({mixedReading(), std::nullopt, false, 1000});
    advance(8000);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !results.empty(); }, 5000));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(retestWords(*results.front().currentCorrectWords), (QStringList{"朋友", "中国"}));
    // Four words were remaining and two of them were read correctly, which leaves 学习 and 花.
    EXPECT_EQ(results.front().wrongWord.remainingCount, 2);
    settle();
    EXPECT_TRUE(topIsResult());
    // The two routes are the tab's first page and the result; had the result been pushed on top of
    // the retest, there would be three.
    EXPECT_EQ(navigator()->routes().size(), 2) << "the result replaced the retest";
}

TEST_F(WrongWordRetestPageTest, EachTextSizeHasItsWordsPerRowAndTheChoiceIsKept) {
    // Twelve words are needed because the small size puts five in a row, more than the four the
    // stock set could show.
    WrongWordRetestPage* page = open(storedSet(longSet(12)));
    advance(200);
    tapNamed(*page, QStringLiteral("textSizeButton"));
    ASSERT_NE(page->sizePanel(), nullptr);
    grab(QStringLiteral("retest_size_panel"));

    // Each case picks a different size from the one before, so a page that ignored the choice
    // would show the wrong row length. The last case has to stay extraLarge, as the reopened page
    // is checked against it.
    const struct {
        const char* label;
        const char* name;
        int perRow;
        int stored;
    } cases[] = {{"小", "small", 5, 0},
                 {"大", "large", 3, 2},
                 {"标准", "normal", 4, 1},
                 {"特大", "extraLarge", 2, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is still open from the screenshot in the first round; confirming closes it, so
        // later rounds have to open it again.
        if (!page->sizePanel()) {
            tapNamed(*page, QStringLiteral("textSizeButton"));
        }
        tapNamed(*page->sizePanel(), QStringLiteral("sizeOption_") + QString::fromUtf8(c.label));
        // The preference is already written when an option is tapped, before the choice is
        // confirmed.
        EXPECT_EQ(testPreferences().getInt(PreferenceKeys::testSelectedTextSize, -1), c.stored);
        tapNamed(*page->sizePanel(), QStringLiteral("sizeConfirm"));
        EXPECT_EQ(page->sizePanel(), nullptr);
        advance(500);
        EXPECT_EQ(wordsPerRow(*page), c.perRow);
        grab(QStringLiteral("retest_page_") + QString::fromLatin1(c.name));
    }

    // The next test starts in the size chosen last.
    ones().back();
    settle();
    WrongWordRetestPage* next = open(storedSet());
    advance(200);
    EXPECT_EQ(model().selectedTextSize, ChangeTextSize::extraLarge);
    EXPECT_EQ(wordsPerRow(*next), 2);
}

TEST_F(WrongWordRetestPageTest, TheTipBannerClosesAndTheWordsMoveUp) {
    WrongWordRetestPage* page = open(storedSet());
    advance(200);
    // While the banner shows, the scroller starts below it; once it is closed, the scroller has to
    // begin at the very top.
    const int top = page->scroller()->geometry().top();
    EXPECT_GT(top, 0);
    tapNamed(*page, QStringLiteral("topTipClose"));
    EXPECT_FALSE(page->tipBanner()->isVisible());
    EXPECT_EQ(page->scroller()->geometry().top(), 0);
}

TEST_F(WrongWordRetestPageTest, TheScrollHintShowsOnlyWhileThereIsMoreBelow) {
    WrongWordRetestPage* shortList = open(storedSet());
    advance(200);
    advance(500);
    EXPECT_EQ(shortList->scroller()->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(shortList->scrollHintOpacity(), 0.0);
    ones().back();
    settle();

    // Eighty words at four in a row make about twenty rows, enough to overflow the window and give
    // the scroll bar a range.
    WrongWordRetestPage* longList = open(storedSet(longSet(80)));
    advance(200);
    advance(500);
    QScrollBar* bar = longList->scroller()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(longList->scrollHintOpacity(), 1.0);
    grab(QStringLiteral("retest_page_scroll_hint"));
    // Halfway down only a partly faded hint is required, so the exact course of the fade is left
    // open.
    bar->setValue(bar->maximum() / 2);
    EXPECT_GT(longList->scrollHintOpacity(), 0.0);
    EXPECT_LT(longList->scrollHintOpacity(), 1.0);
    bar->setValue(bar->maximum());
    EXPECT_EQ(longList->scrollHintOpacity(), 0.0);
}

TEST_F(WrongWordRetestPageTest, OnlyAMinimisedOrHiddenWindowStopsThePrompts) {
    enum class Event { inactive, minimise, hide };
    const struct {
        const char* name;
        Event event;
        bool stopped;
    } cases[] = {{"focus moves to another program", Event::inactive, false},
                 {"minimised", Event::minimise, true},
                 {"hidden", Event::hide, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Players and engine live as long as the test, so what the previous case recorded is
        // cleared; otherwise an earlier pause or reference text would count for this one.
        engines.created.clear();
        engine->references.clear();
        WrongWordRetestPage* page = open(storedSet());
        advance(200);
        ASSERT_EQ(prompts(), QStringList{"test_prepare.mp3"});
        switch (c.event) {
            case Event::inactive:
                // Emits the signal directly, which stands for a loss of focus while the window
                // itself stays visible.
                emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
                break;
            case Event::minimise:
                window.window.showMinimized();
                break;
            case Event::hide:
                window.window.hide();
                break;
        }
        settle();
        EXPECT_EQ(promptPaused(), c.stopped);
        advance(4100);
        // Stopping the prompts also keeps the second one from being loaded, although the
        // preparation runs on and the recording still starts after its 5 s.
        EXPECT_EQ(prompts().contains(QStringLiteral("du.mp3")), !c.stopped);
        advance(900);
        EXPECT_EQ(engine->references.size(), 1) << "the count-down goes on";
        // Makes the application active and the window visible again, so the next case does not
        // start minimised or hidden.
        emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
        window.window.showNormal();
        settle();
        ASSERT_NE(page, nullptr);
        ones().back();
        settle();
    }
}

TEST_F(WrongWordRetestPageTest, NoUsableResultOffersAnotherReadingAndKeepsTheSet) {
    for (const QString& answer : {QStringLiteral("Error: 10001 engine busy"), QString()}) {
        SCOPED_TRACE(answer.toStdString());
        const WrongWord set = storedSet();
        WrongWordRetestPage* page = open(set);
        advance(200);
        // No scores and an answer text where a usable reading has std::nullopt: this is what leads
        // to the failure dialog.
        engine->attempts.push_back({{}, answer, false, 1000});
        advance(5000 + 8000);
        settle();
        ASSERT_TRUE(window.openTags().contains(WrongWordRetestPage::kFailureDialogTag));
        EXPECT_TRUE(results.empty()) << "no endless loading: no result page either";
        EXPECT_TRUE(page->progressBar()->stopped());
        // The stored row is read again and compared as a whole, so a failed reading may not change
        // counts, word lists or times.
        EXPECT_EQ(WrongWordDao(appContext().database()).getWrongWordById(*set.id)->toJson(),
                  set.toJson());
        if (answer.isEmpty()) {
            // The dialog fades in on the page's clock.
            advance(600);
            grab(QStringLiteral("retest_error"));
        }

        // Reading again is a new test of the same words that reaches its result.
        tapFailureButton(true, QStringLiteral("重新测试"));
        EXPECT_FALSE(window.openTags().contains(WrongWordRetestPage::kFailureDialogTag));
        advance(200);
        ASSERT_TRUE(page->isReady());
        EXPECT_FALSE(page->progressBar()->stopped()) << "a new bar";
        engine->attempts.push_back({mixedReading(), std::nullopt, false, 1000});
        advance(5000 + 8000);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !results.empty(); }, 5000));
        // Only the reading that succeeded counts: the set starts with a testCount of 1 and ends
        // with 2, not 3, after the failed attempt and the repeat.
        EXPECT_EQ(results.front().wrongWord.testCount, *set.testCount + 1);
        settle();
        // The next answer expects no results after its failure, so those of this round are dropped
        // and the result page is left.
        results.clear();
        ones().back();
        settle();
    }
}

TEST_F(WrongWordRetestPageTest, TheErrorsWayOutLeavesThePage) {
    WrongWordRetestPage* page = open(storedSet());
    ASSERT_NE(page, nullptr);
    advance(200);
    engine->attempts.push_back({{}, QStringLiteral("Error: 10001"), false, 1000});
    advance(13000);
    settle();
    ASSERT_TRUE(window.openTags().contains(WrongWordRetestPage::kFailureDialogTag));
    tapFailureButton(false, QStringLiteral("退出"));
    // When nothing can be popped any more, the tab's first page is on top and the retest is gone.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !navigator()->canPop(); }, 5000));
    EXPECT_FALSE(window.openTags().contains(WrongWordRetestPage::kFailureDialogTag));
}

TEST_F(WrongWordRetestPageTest, LeavingWhileRecordingStopsTheEvaluationAndOpensNothing) {
    const WrongWord set = storedSet();
    open(set);
    advance(200 + 5000);
    ASSERT_EQ(engine->references.size(), 1);
    ASSERT_TRUE(provider().isRecording());
    // A good reading is waiting in the engine, so an evaluation that ran on after leaving would
    // produce a result and be noticed below.
    engine->attempts.push_back({mixedReading(), std::nullopt, false, 1000});
    ones().back();
    settle();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !navigator()->canPop(); }, 5000));
    settle();
    EXPECT_EQ(engine->stops, 1) << "the engine was stopped";
    EXPECT_FALSE(provider().isRecording());
    // Longer than the 8 s of recording, so a timer that survived the page would fire here and
    // could stop the engine a second time or open a result.
    advance(10000);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(WrongWordDao(appContext().database()).getWrongWordById(*set.id)->toJson(),
              set.toJson());
}

TEST_F(WrongWordRetestPageTest, LeavingBeforeTheReadyMomentPlaysNothing) {
    // The clock is not moved to the ready moment before leaving. The 10 s afterwards cover the 200
    // ms and the 5 s of preparation, so a leftover timer would show up as a prompt or a reference
    // text.
    open(storedSet());
    ones().back();
    settle();
    advance(10000);
    EXPECT_TRUE(prompts().isEmpty());
    EXPECT_TRUE(engine->references.isEmpty());
    EXPECT_EQ(engine->stops, 0);
}

}  // namespace
