/*
 * Runs the desktop frequent-word page in a real window with a dialog overlay and checks what a
 * learner gets from it: tiles, charts, dialogs, toasts and saved marks. Before a test body runs,
 * the fixture starts a fresh database and signs user 7 in. open() then builds the page and waits
 * for its reading of the bank, and openOver() puts a chosen state in the store afterwards, so most
 * of the setups need no rows in the database. The store, the preferences and the word dialog hook
 * live outside the page, so opening blanks the store and tearing down clears the hook. Ring
 * animations run on a clock moved by hand, which is why an action is followed by a settling call
 * before its result is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "config/size_config.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/utils/session_services.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/windows/practice/page/frequent_word/frequent_word_pie_chart.h"
#include "page/windows/practice/page/frequent_word/frequent_word_tab_view.h"
#include "page/windows/practice/page/frequent_word/frequent_word_windows_page.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/event_loop_settle.h"
#include "support/normal_exam_services.h"
#include "support/pin_words.h"
#include "support/test_app_context.h"
#include "support/text_view_fixture.h"
#include "utils/compute_manager.h"
#include "utils/file_utils.h"
#include "utils/toast_utils.h"
#include "widget/chart/frequent_word_ring_chart.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/loading_view/loading_view.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"
#include "widget/text/term_services.h"
#include "widget/text/word_widget.h"
#include "widget/tips/tips_widget.h"

namespace {

// The defaults describe a word answered wrongly and not collected. Passing 0 and 1 as the last two
// gives a collected word that the frequent tab leaves out: in the bank test 知 lands on the first
// tab, and 好 only on the second.
TestWord desktopWord(const QString& text, const QString& pinyin, const QString& type = {},
                     int64_t wrongExtent = 2, int64_t collect = 0) {
    TestWord made;
    made.word = text;
    made.pinyin = pinyin;
    made.type = type;
    made.wrongExtent = wrongExtent;
    made.collect = collect;
    made.score = 45;
    return made;
}

// `count` one-character words of their own, from `first` on.
std::vector<TestWord> manyWords(int count, char16_t first = 0x4e00) {
    std::vector<TestWord> words;
    for (int i = 0; i < count; ++i) {
        // Consecutive code points keep the texts distinct: 400 words from the default start run
        // from 0x4e00 to 0x4f8f. The pinyin is the same for all of them, so only the text tells
        // them apart.
        words.push_back(desktopWord(QString(QChar(char16_t(first + i))), QStringLiteral("zhī")));
    }
    return words;
}

// A loaded store: three flat/retroflex words, two nasal ones, none of n-l/h-f and j-q-x, two
// velar ones among the other sounds, and one collected character and one collected term.
FrequentWordModel filledDesktopStore() {
    FrequentWordModel store;
    store.flatTongueWords = {desktopWord("知道", "zhī,dào"), desktopWord("四十", "sì,shí"),
                             desktopWord("苍", "cāng")};
    store.noseWords = {desktopWord("人民", "rén,mín"), desktopWord("苍", "cāng")};
    store.otherWords = {desktopWord("哥哥", "gē,ge"), desktopWord("花", "huā")};
    // A copy, so it has to come after otherWords is filled. The other group and its velar
    // sub-group then show the same two tiles.
    store.velarWords = store.otherWords;
    store.testWords = {desktopWord("知道", "zhī,dào"), desktopWord("四十", "sì,shí"),
                       desktopWord("苍", "cāng"),      desktopWord("人民", "rén,mín"),
                       desktopWord("哥哥", "gē,ge"),   desktopWord("花", "huā")};
    // The groups hold 3 + 2 + 2 = 7 entries while testWords holds six words, because 苍 stands in
    // both the flat/retroflex and the nasal group. Total and ratios are written by hand, so a word
    // added to a group means changing them too; the three ratios add up to 1.
    store.totalNumber = 7;
    store.flatTongueRatio = 3.0 / 7;
    store.noseWordsRatio = 2.0 / 7;
    store.otherWordsRatio = 2.0 / 7;
    store.collectWords = {desktopWord("好", "hǎo", {}, 0, 1)};
    store.collectTerms = {desktopWord("朋友", "péng,you", {}, 0, 1)};
    // Repeats the two lists above in one; nothing derives it, so the three have to be kept in step
    // by hand.
    store.collectAll = {desktopWord("好", "hǎo", {}, 0, 1),
                        desktopWord("朋友", "péng,you", {}, 0, 1)};
    store.isDataLoaded = true;
    return store;
}

// The desktop page in a window under its dialog overlay, over a real word bank, the rings on a
// clock the test moves. The word dialog's openings and the toasts are recorded; user "7" is
// signed in and has seen the explanation unless a test says otherwise.
class FrequentWordWindowsPageTest : public TextViewTest {
protected:
    void SetUp() override {
        TextViewTest::SetUp();
        // The loading view takes its place from the window's size.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1229, 760), 1.0};
        });
        initializeEntityRegistry();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so no test runs
        // without its database. TearDown still runs, with page still null.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        signIn(QStringLiteral("7"));
        // Seen users are kept as ids that each end in a comma. Without this entry the explanation
        // would open with the page and hold the guide back in the tests that look for it.
        sessionStore().putString(PreferenceKeys::frequentWordTipShowedUsers, QStringLiteral("7,"));
        // The lambda captures this fixture but is kept by the application context, so TearDown has
        // to put an empty one back before the fixture is gone.
        appContext().controls().terms.showWordDialog = [this](WordDialogRequest request) {
            dialogs.push_back(std::move(request));
        };
        // The connection ends when toastContext is destroyed with the fixture, so toasts of a
        // later test do not reach this list.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }

    void TearDown() override {
        window.dismissAll();
        // The page goes while the window and the clock it was built on are still alive; as members
        // they are destroyed only after TearDown. The settling that follows lets deferred
        // deletions finish before the hooks are cleared.
        delete page;
        settleEventLoop();
        appContext().controls().terms.showWordDialog = {};
        // The registered builder and the metrics source both outlive a test, so they go back to
        // empty values here, whether or not the test set a builder.
        FrequentWordWindowsPageBuilder::set({});
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    // The notifier the open page listens to as well, which is how a state set by a test reaches
    // widgets that already exist.
    static FrequentWordProvider& store() {
        return globalProvider().readNotifier(frequentWordProvider);
    }

    // Only writes the stored user info, so tests call it before they open the page that is to see
    // the new user. The doubled braces make a JSON object with the key userId, not an array of two
    // strings.
    static void signIn(const QString& userId) {
        sessionStore().putObject(PreferenceKeys::userInfo,
                                 nlohmann::json{{"userId", userId.toStdString()}});
    }

    // Whether the learner's mark of that name is kept.
    static bool isMarked(const char* name, const QString& userId) {
        // A mark belongs to one learner: its key is the name, an underscore and the user id, so
        // the guide's mark for user 7 ends in _7. The guide test spells the same key out when it
        // removes the mark, so the two have to agree.
        return sessionStore().getBool(QString::fromLatin1(name) + QLatin1Char('_') + userId);
    }

    // While blocked, a folder stands where the preference file goes, so nothing can be saved.
    static void blockPreferences(bool blocked) {
        const QString file = appContext().options().preferencesFile;
        if (blocked) {
            // The file has to go first, since mkpath cannot make a folder where a file stands.
            QFile::remove(file);
            ASSERT_TRUE(QDir().mkpath(file));
        } else {
            // rmdir removes only an empty folder and puts no file back, so the path stays free
            // until the next save. Each blocking call needs this counterpart before anything else
            // is to be stored.
            ASSERT_TRUE(QDir().rmdir(file));
        }
    }

    // Shows the page opened with `type` and lets its first frame and the bank's reading pass.
    void open(BasicTrainType type = BasicTrainType::flatTongue) {
        // Tests open the page several times over. The old page is deleted before the store is
        // blanked, so it does not react to a state meant for its successor.
        delete page;
        // Loaded again only by the new page's reading of the bank.
        store().setState(FrequentWordModel{});
        page =
            new FrequentWordWindowsPage({type, 0}, testNormalExamServices(), clock, &window.window);
        page->setGeometry(window.window.rect());
        page->show();
        // The page was shown last and would lie over the overlay, hiding the dialogs, so the
        // overlay is brought back to the top.
        window.overlay->raise();
        // The wait keeps the event loop running until the flag is set or the time is up. A failed
        // assertion returns from open() alone; the calling test carries on after it.
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return globalProvider().read(frequentWordProvider).isDataLoaded; }));
        settle();
    }

    // Opens the page, then puts `words` in the store in place of what the bank gave.
    void openOver(const FrequentWordModel& words,
                  BasicTrainType type = BasicTrainType::flatTongue) {
        open(type);
        // Has to follow the finished wait in open(): a state set while the bank is still being
        // read could be overwritten by the result of that reading.
        store().setState(words);
        settle();
    }

    // The order matters. Pending events and overlay work run first, so that a ring animation they
    // start is on the clock before it moves by a whole animation length; the last pass delivers
    // what the end of the animation has posted.
    void settle() {
        settleEventLoop();
        window.settle();
        advanceAndSettle(clock, FrequentWordRingChart::kAnimationMs);
        settleEventLoop();
    }

    // Sends both halves of a click to the middle of the widget and settles only the event loop.
    // The clock stays where it is, unlike after settle(), so an animation on it is not carried to
    // its end.
    void press(QWidget* where) {
        QTest::mousePress(where, Qt::LeftButton, {}, where->rect().center());
        QTest::mouseRelease(where, Qt::LeftButton, {}, where->rect().center());
        settleEventLoop();
    }

    void switchTab(int index) {
        // The tab's rectangle is in the bar's own coordinates, as mouseClick expects, and only
        // needs rounding to whole pixels.
        const QPoint at = page->tabBar()->tabRect(index).center().toPoint();
        tapper.tap(page->tabBar());
        QTest::mouseClick(page->tabBar(), Qt::LeftButton, {}, at);
        settle();
    }

    // Any index other than 0 gives the collect tab, so callers keep to 0 and 1.
    FrequentWordTabView* tab(int index) const {
        return index == 0 ? page->frequentTab() : page->collectTab();
    }

    // The word tile at `position` of the tab's list, inside its guide when it has one.
    text_widget::WordWidget* tile(int tabIndex, int position) const {
        // A position past the end gives a null cell, and the result is then null too. The list
        // itself has to exist: a group without words has no wordList(), so tile() may be asked
        // only about a group that shows tiles.
        QWidget* cell = tab(tabIndex)->wordList()->cells().value(position);
        if (auto* tileItself = qobject_cast<text_widget::WordWidget*>(cell)) {
            return tileItself;
        }
        return cell ? cell->findChild<text_widget::WordWidget*>() : nullptr;
    }

    // A tab may have no anchor, and an anchor no bubble yet or a hidden one; all of these count as
    // not shown.
    bool guideBubbleShown(int tabIndex) const {
        TipsWidget* anchor = page->guideAnchor(tabIndex);
        return anchor && anchor->bubble() && anchor->bubble()->isVisible();
    }

    OverlayWindow window{QSize(1229, 760)};
    FakeMediaScheduler clock;
    ControlsTapper tapper;
    // Owned by the fixture: open() deletes the previous page and TearDown the last one.
    FrequentWordWindowsPage* page = nullptr;
    std::vector<WordDialogRequest> dialogs;
    QObject toastContext;
    QStringList toasts;
};

TEST_F(FrequentWordWindowsPageTest, TheBanksWordsShowInTheirGroupsAndChartOnBothTabs) {
    // The rows have to be there before open(), because the page reads the bank while it opens.
    DBHelper::insertAll(
        appContext().database(),
        std::vector<TestWord>{desktopWord("知", "zhī", "1"), desktopWord("四", "sì", "1"),
                              desktopWord("中", "zhōng", "2"), desktopWord("好", "hǎo", "", 0, 1),
                              desktopWord("朋友", "péng,you", "", 0, 1)});
    open();
    FrequentWordTabView* frequent = page->frequentTab();
    ASSERT_NE(frequent->wordList(), nullptr);
    EXPECT_EQ(pinWords(frequent->wordList()->shownPins()), QStringList({"知", "四"}));
    // The ring counts the three wrong words once each, although the legend adds up to 2 + 1 + 2 =
    // 5: a word can stand in more than one group.
    EXPECT_EQ(frequent->chart()->ring()->countText()->span().text, "3");
    EXPECT_EQ(frequent->chart()->legendCounts(), QStringList({"2个", "1个", "0个", "0个", "2个"}))
        << "the i of zhī and sì is a single vowel of the other sounds";
    ASSERT_NE(frequent->note(), nullptr);
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_frequent_tab"));

    switchTab(1);
    FrequentWordTabView* collected = page->collectTab();
    ASSERT_NE(collected->wordList(), nullptr);
    EXPECT_EQ(pinWords(collected->wordList()->shownPins()), QStringList({"好"}));
    EXPECT_EQ(collected->chart()->legendCounts(), QStringList({"1个", "1个"}));
    EXPECT_EQ(collected->note(), nullptr) << "the collected words have no note";
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_collect_tab"));
    // The collect tab starts on the single characters, so the term 朋友 comes up only after the
    // second chip is chosen.
    tapper.tap(collected->selector()->chip(1));
    settle();
    EXPECT_EQ(pinWords(page->collectTab()->wordList()->shownPins()), QStringList({"朋友"}));
}

TEST_F(FrequentWordWindowsPageTest, EachTrainingTypeOpensItsGroup) {
    // Indexes 0 to 3 stand for the first four chips. From 4 on, an index means a sub-group under
    // the fifth chip, so the last case expects chip 4 and radio item 0 to be lit together.
    const struct {
        BasicTrainType type;
        int index;
        int chip;
        int radio;  // -1: none marked
    } cases[] = {
        {BasicTrainType::flatTongue, 0, 0, -1}, {BasicTrainType::nasalSound, 1, 1, -1},
        {BasicTrainType::nlhf, 2, 2, -1},       {BasicTrainType::jqx, 3, 3, -1},
        {BasicTrainType::other, 4, 4, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        openOver(filledDesktopStore(), c.type);
        EXPECT_EQ(page->frequentSelectIndex(), c.index);
        FrequentWordGroupSelector* selector = page->frequentTab()->selector();
        ASSERT_NE(selector, nullptr);
        // Every chip and radio item is compared, so a second one lit by mistake fails as well as
        // one that stays dark.
        for (int chip = 0; chip < 5; ++chip) {
            EXPECT_EQ(selector->isChipSelected(chip), chip == c.chip) << "chip " << chip;
        }
        for (int radio = 0; radio < 8; ++radio) {
            EXPECT_EQ(selector->isRadioMarked(radio), radio == c.radio) << "radio " << radio;
        }
    }
    // "其他" opened the velar words.
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_other_group"));
    // The page is still that of the last case in the loop, and its list is the one the filled
    // store copied from the other words.
    EXPECT_EQ(pinWords(page->frequentTab()->wordList()->shownPins()), QStringList({"哥哥", "花"}));
}

TEST_F(FrequentWordWindowsPageTest, TheNoteFollowsOnlyAGroupWithWords) {
    openOver(filledDesktopStore());
    FrequentWordTabView* frequent = page->frequentTab();
    EXPECT_NE(frequent->note(), nullptr);
    EXPECT_EQ(frequent->emptyView(), nullptr);
    // n-l/h-f has no words.
    tapper.tap(frequent->selector()->chip(2));
    settle();
    EXPECT_EQ(frequent->note(), nullptr);
    EXPECT_EQ(frequent->wordList(), nullptr);
    ASSERT_NE(frequent->emptyView(), nullptr);
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_empty_group"));
    // A radio item selects a sub-group; "其他" lights up with it.
    tapper.tap(frequent->selector()->radio(0));
    settle();
    EXPECT_EQ(page->frequentSelectIndex(), 4);
    EXPECT_TRUE(frequent->selector()->isChipSelected(4));
    EXPECT_NE(frequent->note(), nullptr);
    // The sub-group index is 4 plus the radio position, here 4 + 3 = 7. The filled store puts
    // nothing in that sub-group, so the note has to go again.
    tapper.tap(frequent->selector()->radio(3));
    settle();
    EXPECT_EQ(page->frequentSelectIndex(), 7);
    EXPECT_EQ(frequent->note(), nullptr);
}

TEST_F(FrequentWordWindowsPageTest, WordsInNoGroupShowTheirCountInAnEmptyRing) {
    FrequentWordModel words;
    // Only testWords is filled, while the groups and totalNumber keep their defaults, so the 2 in
    // the middle of the ring can come only from the length of this list.
    words.testWords = {desktopWord("啊", "a"), desktopWord("哦", "o")};
    words.isDataLoaded = true;
    openOver(words);
    FrequentWordTabView* frequent = page->frequentTab();
    ASSERT_NE(frequent->chart(), nullptr);
    FrequentWordRingChart* ring = frequent->chart()->ring();
    EXPECT_EQ(ring->countText()->span().text, "2");
    EXPECT_EQ(frequent->chart()->legendCounts(), QStringList({"0个", "0个", "0个", "0个", "0个"}));
    EXPECT_TRUE(ring->segments().empty());
    // At the top and at the right of the ring's middle line, the empty colour.
    const QImage drawn = ring->grab().toImage();
    const QPointF centre(ring->width() / 2.0, ring->height() / 2.0);
    // Both points lie one radius away from the centre, which is on the ring's line. They are
    // widget coordinates used as image pixels, so the check relies on a device pixel ratio of 1.
    for (const QPointF& at :
         {centre - QPointF(0, ring->radius()), centre + QPointF(ring->radius(), 0)}) {
        EXPECT_EQ(drawn.pixelColor(at.toPoint()),
                  QColor::fromRgba(FrequentWordPieChart::kEmptyColor));
    }
    EXPECT_NE(frequent->emptyView(), nullptr);
    EXPECT_EQ(frequent->note(), nullptr);
}

TEST_F(FrequentWordWindowsPageTest, AStoreWithoutWordsShowsTheEmptyViewOnBothTabs) {
    openOver(FrequentWordModel{}.copyWith([](FrequentWordModel&) {}));
    // Both tabs draw on the one store, so a single state has to empty both. Chart and scroll view
    // are not merely hidden: the accessors give null.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(tab(index)->chart(), nullptr);
        EXPECT_EQ(tab(index)->scrollView(), nullptr);
        EXPECT_NE(tab(index)->body(), nullptr);
    }
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_empty"));
}

TEST_F(FrequentWordWindowsPageTest, TheErrorViewsRetryReloadsTheStoreThroughTheLoadingView) {
    // The failed state keeps its words and its loaded flag, so the checks below also show that an
    // error outranks data that is already there.
    FrequentWordModel failed = filledDesktopStore();
    failed.loadError = true;
    openOver(failed);
    for (int index : {0, 1}) {
        EXPECT_NE(qobject_cast<DesktopLoadStateView*>(tab(index)->body()), nullptr) << index;
    }
    auto* error = qobject_cast<DesktopLoadStateView*>(page->frequentTab()->body());
    ASSERT_NE(error->retryButton(), nullptr);
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_error"));
    tapper.tap(error->retryButton());
    // Settling just the event loop keeps the checks between the clearing of the state and the
    // bank's answer. Waiting longer could find the words loaded and the loading view gone.
    settleEventLoop();
    const FrequentWordModel& reloaded = store().state();
    EXPECT_FALSE(reloaded.loadError);
    EXPECT_FALSE(reloaded.isDataLoaded);
    for (int index : {0, 1}) {
        EXPECT_NE(qobject_cast<LoadingView*>(tab(index)->body()), nullptr) << index;
    }
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_loading"));
}

TEST_F(FrequentWordWindowsPageTest, ATileOpensTheWordDialogOverItsListAtItsPlace) {
    const struct {
        int tab;
        int position;
        QStringList words;
        const char* title;
        bool mastered;
    } cases[] = {
        {0, 2, {"知道", "四十", "苍"}, "常错字词", true},
        {0, 0, {"知道", "四十", "苍"}, "常错字词", true},
        {1, 0, {"好"}, "收藏字词", false},
    };
    openOver(filledDesktopStore());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        // The page stays open over all the cases and keeps its tab, so only the third case
        // switches.
        if (page->tabController()->index() != c.tab) {
            switchTab(c.tab);
        }
        dialogs.clear();
        tapper.tap(tile(c.tab, c.position));
        // Fatal, because the next lines index the first request. The list was cleared just before
        // the tap, so that request belongs to this tap.
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].initIndex, c.position);
        EXPECT_EQ(pinWords(dialogs[0].words), c.words);
        EXPECT_EQ(dialogs[0].title, c.title);
        EXPECT_EQ(dialogs[0].showMastered, c.mastered);
    }
}

TEST_F(FrequentWordWindowsPageTest, PastThePinOffsetTheSelectorIsPinnedUntilTheTabChanges) {
    FrequentWordModel words = filledDesktopStore();
    words.flatTongueWords = manyWords(400);
    words.testWords = words.flatTongueWords;
    openOver(words);
    FrequentWordTabView* frequent = page->frequentTab();
    QScrollBar* bar = frequent->scrollView()->verticalScrollBar();
    // Makes sure that the positions tried below lie within the bar's range. setValue() clamps to
    // the maximum, so the later jumps to three times the offset end up beyond the pin offset even
    // in a slightly shorter list.
    ASSERT_GT(bar->maximum(), FrequentWordTabView::pinOffset() * 2);
    // The limit is strict: at exactly the pin offset the header is not pinned, one pixel further
    // it is. The last step goes back up to show that the pinning is undone.
    const struct {
        int offset;
        bool pinned;
    } steps[] = {{FrequentWordTabView::pinOffset(), false},
                 {FrequentWordTabView::pinOffset() + 1, true},
                 {FrequentWordTabView::pinOffset() * 2, true},
                 {10, false}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.offset);
        bar->setValue(step.offset);
        settleEventLoop();
        EXPECT_EQ(page->isFrequentHeaderPinned(), step.pinned);
        EXPECT_EQ(frequent->pinnedHeader()->isVisible(), step.pinned);
    }
    bar->setValue(FrequentWordTabView::pinOffset() * 3);
    settleEventLoop();
    ASSERT_TRUE(page->isFrequentHeaderPinned());
    EXPECT_EQ(frequent->pinnedHeader()->geometry().top(), 0);
    EXPECT_EQ(frequent->pinnedHeader()->width(), frequent->width());
    EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_pinned"));

    // A chip of the pinned copy brings its list right under it.
    tapper.tap(frequent->pinnedSelector()->chip(1));
    settle();
    EXPECT_EQ(page->frequentSelectIndex(), 1);
    EXPECT_TRUE(frequent->pinnedSelector()->isChipSelected(1));
    EXPECT_EQ(frequent->scrollView()->verticalScrollBar()->value(), 0)
        << "two nasal words are too few to scroll";
    // The bar stands at 0, where the pinned copy is hidden, so the tap goes to the selector inside
    // the scrolled content.
    tapper.tap(frequent->selector()->chip(0));
    settle();
    // Read again after the group has changed, as the scroll view may have been rebuilt with it;
    // the checks after the tab change rely on this pointer.
    bar = frequent->scrollView()->verticalScrollBar();
    bar->setValue(FrequentWordTabView::pinOffset() * 3);
    settleEventLoop();
    tapper.tap(frequent->pinnedSelector()->chip(0));
    settle();
    // With 400 words the bar can stop exactly at the pin offset. The two nasal words above ended
    // at 0 only because their list had no range to scroll.
    EXPECT_EQ(frequent->scrollView()->verticalScrollBar()->value(),
              FrequentWordTabView::pinOffset());

    bar->setValue(FrequentWordTabView::pinOffset() * 3);
    settleEventLoop();
    switchTab(1);
    // Checked while the collect tab is showing: the frequent tab loses its scroll position when it
    // is left, not when it is shown again.
    EXPECT_FALSE(page->isFrequentHeaderPinned());
    EXPECT_EQ(bar->value(), 0);
    switchTab(0);
    EXPECT_FALSE(page->isFrequentHeaderPinned());
    EXPECT_FALSE(frequent->pinnedHeader()->isVisible());
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(FrequentWordWindowsPageTest, TheExplanationShowsOncePerUserWithIdsComparedWhole) {
    sessionStore().putString(PreferenceKeys::frequentWordTipShowedUsers, QStringLiteral("123,"));
    const struct {
        const char* userId;
        bool dialog;
        const char* storedAfter;
    } visits[] = {
        {"12", true, "123,12,"},      // a prefix of a stored id
        {"23", true, "123,12,23,"},   // a suffix
        {"12", false, "123,12,23,"},  // the second visit of the same user
        {"123", false, "123,12,23,"}, {"9", true, "123,12,23,9,"},
    };
    // The visits share one stored list and depend on their order. A plain text search for 12 or 23
    // would already hit inside 123, and both learners would miss the explanation.
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.userId);
        signIn(QString::fromLatin1(visit.userId));
        openOver(filledDesktopStore());
        EXPECT_EQ(!window.openTags().isEmpty(), visit.dialog);
        // The dialog is still open at this point, so the id is stored when the explanation shows
        // and not when it is dismissed.
        EXPECT_EQ(sessionStore().getString(PreferenceKeys::frequentWordTipShowedUsers),
                  visit.storedAfter);
        // Without a dialog the flag is already true after opening; with one it turns true only
        // once the dialog is dismissed.
        EXPECT_EQ(page->tipDialogSeen(), !visit.dialog);
        window.dismissAll();
        settleEventLoop();
        EXPECT_TRUE(page->tipDialogSeen());
    }
}

TEST_F(FrequentWordWindowsPageTest, TheGuideFollowsTheDialogAndGoesAtTheNextPressAnywhere) {
    enum class PressOn { chart, firstTile, tabBar };
    for (const PressOn where : {PressOn::chart, PressOn::firstTile, PressOn::tabBar}) {
        SCOPED_TRACE(static_cast<int>(where));
        // Each round has to look like a first visit, but the round before leaves both the guide's
        // mark and the seen id behind, so both are wiped.
        sessionStore().remove(QString::fromLatin1(FrequentWordWindowsPage::kWordGuideMarker) +
                              QStringLiteral("_7"));
        sessionStore().putString(PreferenceKeys::frequentWordTipShowedUsers, QString());
        openOver(filledDesktopStore());
        ASSERT_FALSE(window.openTags().isEmpty());
        EXPECT_FALSE(page->isGuideShowing()) << "the guide waits for the explanation";
        EXPECT_FALSE(guideBubbleShown(0));
        window.dismissAll();
        settle();
        EXPECT_TRUE(page->isGuideShowing());
        EXPECT_TRUE(guideBubbleShown(0));
        EXPECT_FALSE(guideBubbleShown(1)) << "only on the current tab";
        // The bubble lies under the first tile.
        TipsWidget* anchor = page->guideAnchor(0);
        // The anchor's bottom edge is mapped to the window for the comparison, with 8 pixels of
        // overlap allowed: with that edge at 300, the bubble may start at 292 or lower down.
        EXPECT_GE(anchor->bubble()->geometry().top(),
                  anchor->mapTo(&window.window, QPoint(0, anchor->height())).y() - 8);
        if (where == PressOn::chart) {
            EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_guide"));
        }
        dialogs.clear();
        // The branches are pointers to different widget classes, and the cast gives the
        // conditional a common type.
        QWidget* target = where == PressOn::chart       ? page->frequentTab()->chart()
                          : where == PressOn::firstTile ? static_cast<QWidget*>(tile(0, 0))
                                                        : page->tabBar();
        press(target);
        // The dismissal is recorded with the press itself, while the bubble may still count as
        // showing, so this check needs no wait and the next one does.
        EXPECT_TRUE(page->isWordGuideDismissed());
        // The bubble fades out and is gone.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !page->isGuideShowing(); }));
        EXPECT_FALSE(guideBubbleShown(0));
        EXPECT_TRUE(isMarked(FrequentWordWindowsPage::kWordGuideMarker, QStringLiteral("7")));
        // A press on the tile is still a tap of the tile.
        EXPECT_EQ(dialogs.size(), where == PressOn::firstTile ? 1u : 0u);
    }
    // Dismissed by this learner: they do not see it again.
    openOver(filledDesktopStore());
    EXPECT_EQ(page->guideAnchor(0), nullptr);
    EXPECT_FALSE(page->isGuideShowing());
}

TEST_F(FrequentWordWindowsPageTest, TheGuideShowsOnTheFirstTileOfTheTabCurrentWhenItMayShow) {
    // Seen before: the guide may show at once, but the opening group has no first tile.
    openOver(filledDesktopStore(), BasicTrainType::jqx);
    EXPECT_FALSE(page->isGuideShowing());
    EXPECT_EQ(page->guideAnchor(0), nullptr);
    // Moves the controller directly, so no mouse press is involved that could count as the press
    // that dismisses the guide.
    page->tabController()->setIndex(1);
    settle();
    EXPECT_TRUE(guideBubbleShown(1));
    EXPECT_EQ(page->guideAnchor(1)->findChild<text_widget::WordWidget*>(), tile(1, 0));
}

TEST_F(FrequentWordWindowsPageTest, AGuideMarkThatCannotBeWrittenOnlyLogs) {
    ClogTail log;
    openOver(filledDesktopStore());
    ASSERT_TRUE(page->isGuideShowing());
    // The block spans just the press, so that the guide's mark is what fails to be written; it is
    // lifted before the checks and the next opening.
    blockPreferences(true);
    press(page->frequentTab()->chart());
    blockPreferences(false);
    EXPECT_TRUE(page->isWordGuideDismissed()) << "gone for this visit";
    // Closing the banner does raise this toast when its mark cannot be written. A failed guide
    // mark goes to the log alone.
    EXPECT_FALSE(toasts.contains(QStringLiteral("保存失败，请重试")));
    EXPECT_EQ(
        log.linesWith(QStringLiteral("Failed to save frequent word guide dismissal: ")).size(), 1);
    // The next visit shows it again.
    openOver(filledDesktopStore());
    EXPECT_TRUE(page->isGuideShowing());
}

TEST_F(FrequentWordWindowsPageTest, ClosingTheBannerKeepsItClosedUnlessTheMarkCannotBeWritten) {
    // The round that cannot write comes first. A successful closing leaves a mark, and the next
    // page would then have no banner to close.
    for (const bool writable : {false, true}) {
        SCOPED_TRACE(writable);
        ClogTail log;
        toasts.clear();
        openOver(filledDesktopStore());
        ASSERT_NE(page->wordHint(), nullptr);
        if (!writable) {
            EXPECT_TRUE(saveControlGrab(window.window, "frequent_word_windows_banner"));
            blockPreferences(true);
        }
        tapper.tap(page->wordHintClose());
        settleEventLoop();
        if (!writable) {
            blockPreferences(false);
        }
        EXPECT_EQ(page->wordHint() != nullptr, !writable);
        EXPECT_EQ(toasts.count(QStringLiteral("保存失败，请重试")), writable ? 0 : 1);
        EXPECT_EQ(
            log.linesWith(QStringLiteral("Failed to save frequent word hint dismissal: ")).size(),
            writable ? 0 : 1);
        EXPECT_EQ(isMarked(FrequentWordWindowsPage::kWordHintMarker, QStringLiteral("7")),
                  writable);
    }
    openOver(filledDesktopStore());
    EXPECT_EQ(page->wordHint(), nullptr);
}

TEST_F(FrequentWordWindowsPageTest, EachLearnerDismissesForThemselvesAndOldMarksCountForNobody) {
    // Marks of the old kind, beside the program and in the data folder, are no learner's.
    for (const QString& folder :
         {FileUtils::sources().executableFolder, FileUtils::sources().dataFolder}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const char* name : {"frequent_word_hint.dismissed", "frequent_word_guide.dismissed"}) {
            QFile old(QDir(folder).filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("1");
        }
    }
    // Both learners count as having seen the explanation, so no dialog holds the guide back on any
    // of the visits.
    sessionStore().putString(PreferenceKeys::frequentWordTipShowedUsers, QStringLiteral("7,8,"));
    const struct {
        const char* userId;
        bool banner;
        bool guide;
        bool dismiss;
    } visits[] = {
        {"7", true, true, true},     // sees both and dismisses both
        {"8", true, true, false},    // another learner still sees both
        {"7", false, false, false},  // the first learner's marks hold
        {"8", true, true, false},
    };
    for (const auto& visit : visits) {
        SCOPED_TRACE(visit.userId);
        signIn(QString::fromLatin1(visit.userId));
        openOver(filledDesktopStore());
        EXPECT_EQ(page->wordHint() != nullptr, visit.banner);
        EXPECT_EQ(page->isGuideShowing(), visit.guide);
        if (visit.dismiss) {
            // The press on the chart dismisses the guide before the button closes the banner, so
            // the two marks come from separate actions.
            press(page->frequentTab()->chart());
            tapper.tap(page->wordHintClose());
            settleEventLoop();
            EXPECT_EQ(page->wordHint(), nullptr);
        }
    }
    EXPECT_TRUE(isMarked(FrequentWordWindowsPage::kWordHintMarker, QStringLiteral("7")));
    EXPECT_TRUE(isMarked(FrequentWordWindowsPage::kWordGuideMarker, QStringLiteral("7")));
    EXPECT_FALSE(isMarked(FrequentWordWindowsPage::kWordHintMarker, QStringLiteral("8")));
}

TEST_F(FrequentWordWindowsPageTest, TheBuilderOpensThePageWithItsGroup) {
    registerFrequentWordWindowsPage(composeNormalExamServices(TestAppContext::current().context()));
    const PageBuilder build = FrequentWordWindowsPageBuilder::pageOf(
        {BasicTrainType::nlhf, 0}, QStringLiteral("FrequentWordWindowsPage"));
    // This page is owned here and not by the fixture. It is destroyed at the end of the test body,
    // before TearDown, which finds page still null.
    std::unique_ptr<QWidget> built(build());
    auto* opened = qobject_cast<FrequentWordWindowsPage*>(built.get());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->frequentSelectIndex(), 2);
}

}  // namespace
