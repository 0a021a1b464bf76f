/*
 * Drives the page of frequent and collected words as a user would and checks its ring, word
 * groups, train button, tabs and sheets. A test puts a state into the global provider, pushes the
 * page with open(), moves the fake clock with advance() and then reads the widgets. Order matters:
 * on opening, the page looks at the store to choose between preparing a test and refreshing.
 * Requests for the setup sheet and toast messages are collected in lists of the fixture. The hooks
 * installed globally capture the fixture, so TearDown() clears them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "config/size_config.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "framework/vodu_vodez.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "motion_wait.h"
#include "new/base/page_builders/frequent_word_page_builder.h"
#include "new/route/root_navigation.h"
#include "page/home/frequent_wrong_word/frequent_word_page.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/frequent_wrong_word/frequent_word_tabs.h"
#include "page/home/home_provider.h"
#include "page/home/home_services.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/event_loop_settle.h"
#include "support/exam_home_fixture.h"
#include "support/route_test_pages.h"
#include "support/scoped_train_sheet_opener.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "support/text_view_fixture.h"
#include "utils/compute_manager.h"
#include "utils/toast_utils.h"
#include "widget/chart/frequent_word_ring_chart.h"
#include "widget/expansion_tile/frequent_word_expansion_tile.h"
#include "widget/text/custom_text.h"

namespace {

using Segment = FrequentWordRingChart::Segment;
using Shares = FrequentWordRingChart::Shares;

// The five colours follow the group order of Shares: flat tongue, nose, nlhf, jqx, other. They are
// fully opaque, so a pixel grabbed from the ring can be compared with them for equality.
constexpr QRgb kFlatTongue = 0xFF87CBFF;
constexpr QRgb kNose = 0xFF87A8FF;
constexpr QRgb kNlhf = 0xFFBC88FF;
constexpr QRgb kJqx = 0xFFFF9DCE;
constexpr QRgb kOther = 0xFF85EDFF;

// Defaults to a word that was read wrong; the collected words of filledStore() pass 0 for
// `wrongExtent`.
TestWord word(const char* text, const char* pinyin, int64_t wrongExtent = 2) {
    TestWord made;
    made.word = QString::fromUtf8(text);
    made.pinyin = QString::fromUtf8(pinyin);
    made.wrongExtent = wrongExtent;
    made.score = 45;
    return made;
}

// A loaded store of eight frequent wrong words in four groups and two collected words.
FrequentWordModel filledStore() {
    FrequentWordModel store;
    store.flatTongueWords = {word("知道", "zhī,dào"), word("四十", "sì,shí"), word("苍", "cāng")};
    store.noseWords = {word("人民", "rén,mín"), word("苍", "cāng")};
    store.nlhfWords = {word("牛奶", "niú,nǎi"), word("花", "huā")};
    store.otherWords = {word("爸爸", "bà,ba"), word("哥哥", "gē,ge"), word("花", "huā")};
    store.testWords = {word("知道", "zhī,dào"), word("四十", "sì,shí"),  word("苍", "cāng"),
                       word("人民", "rén,mín"), word("牛奶", "niú,nǎi"), word("花", "huā"),
                       word("爸爸", "bà,ba"),   word("哥哥", "gē,ge")};
    // Counts group memberships, not words: 3 + 2 + 2 + 0 + 3 = 10, while testWords holds 8,
    // because 苍 and 花 each sit in two groups. The ratios below are shares of this 10, for example
    // 3 / 10 = 0.3 for the flat tongue words.
    store.totalNumber = 10;
    store.flatTongueRatio = 0.3;
    store.noseWordsRatio = 0.2;
    store.nlhfWordsRatio = 0.2;
    store.jqxWordsRatio = 0.0;
    store.otherWordsRatio = 0.3;
    store.collectWords = {word("好", "hǎo", 0)};
    store.collectTerms = {word("朋友", "péng,you", 0)};
    store.collectAll = {word("好", "hǎo", 0), word("朋友", "péng,you", 0)};
    store.isDataLoaded = true;
    return store;
}

// Works on its own copy and replaces only the ratios. The word lists and totalNumber stay as they
// were and need not agree with the new shares, which is enough for tests that look at the ring
// alone.
FrequentWordModel withShares(FrequentWordModel store, const Shares& shares) {
    store.flatTongueRatio = shares[0];
    store.noseWordsRatio = shares[1];
    store.nlhfWordsRatio = shares[2];
    store.jqxWordsRatio = shares[3];
    store.otherWordsRatio = shares[4];
    return store;
}

// What the setup sheet was opened with.
struct OpenedSheet {
    TrainType type;
    TrainBottomSheetOptions options;
};

// The page pushed on a phone-sized window's root navigator under its dialog overlay, its ring
// and delay on a clock the test moves; the setup sheet and the toasts are recorded.
class FrequentWordPageTest : public TextViewTest {
protected:
    // Builds the surroundings from the inside out: window metrics, database, compute worker,
    // provider state, navigators and finally the hooks that the page and its buttons go through.
    // The page itself is not created here; a test first sets the store and then calls open().
    void SetUp() override {
        TextViewTest::SetUp();
        // Matches the size of the fixture's window, so that sizes derived from SizeConfig fit the
        // widgets that are laid out in it.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(432, 864), 1.0};
        });
        initializeEntityRegistry();
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        // The store classifies its words on the compute worker.
        QCoro::waitFor(TestAppContext::current().context().compute().initialize());
        // Known starting values: a test that expects a sheet or a toast would get the question
        // dialog if an unfinished run were waiting.
        setDashboardCount(0);
        setUnfinishedRun(false);
        // The sheets go on the root navigator, the page on the tab's.
        root = RootNavigation::build(testNavigation(), "/home", routeTestTables(), &window.window);
        root->setGeometry(window.window.rect());
        root->show();
        Navigator::Options options;
        options.key = &key;
        // The initial route gets a bare QWidget, so the page under test is always one that was
        // pushed on top, and open() can tell the two apart by type.
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings, new QWidget());
        };
        options.initialRoute = QStringLiteral("/");
        navigator = new Navigator(options, &window.window);
        navigator->setGeometry(window.window.rect());
        navigator->show();
        // Both navigators became children of the window after the overlay existed, and Qt stacks
        // later children higher. Without the raise they would cover the dialogs and take their
        // clicks.
        window.overlay->raise();
        testNavigation().setCurrentDesktopNavigatorSource([this] { return &key; });
        // The page is built with the fixture's clock, so the ring's growth and the delay of the
        // groups move only when a test calls advance(). The tab to start on travels in `args`.
        FrequentWordPageBuilder::set([this](const FrequentWordPageArgs& args) -> QWidget* {
            return new FrequentWordPage(homeServices(), args, clock);
        });
        // Stands in for the real opener, so a tap on the train button leaves a record of type and
        // options instead of a sheet.
        sheetOpener.emplace([this](TrainType type, const TrainBottomSheetOptions& options) {
            sheets.push_back({type, options});
        });
        // With `toastContext` as the receiver's context, Qt drops the connection when the fixture
        // is destroyed, so TearDown() needs no disconnect.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }

    // Goes from the top down: dialogs first, then the navigators with their pages, then the closed
    // routes, and last the global hooks that captured the fixture and must not be called once it
    // is gone.
    void TearDown() override {
        window.dismissAll();
        // The window would delete its child navigators too, but only after `key` and `clock` are
        // gone, since `window` is declared first and so destroyed last. Deleting them here ends
        // the pages while the members they use still exist.
        delete navigator;
        delete root;
        releaseClosedRoutes();
        testNavigation().setCurrentDesktopNavigatorSource({});
        FrequentWordPageBuilder::set({});
        sheetOpener.reset();
        setUnfinishedRun(false);
        ones().clearPageNames();
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    // Returns the live notifier, so a setState() on it also reaches a page that is already open.
    // Several tests change the store under an open page this way.
    static FrequentWordProvider& store() {
        return globalProvider().readNotifier(frequentWordProvider);
    }

    // Copies the current state and changes one field, so whatever else the home model holds is
    // kept.
    static void setDashboardCount(int count) {
        HomeProvider& home = globalProvider().readNotifier(homeProvider);
        HomeModel next = home.state();
        next.totalNumber = count;
        home.setState(std::move(next));
    }

    // Decides whether a tap on the train button leads to the question about the run that was left
    // unfinished.
    static void setUnfinishedRun(bool waiting) {
        auto& practice = globalProvider().readNotifier(practiceProvider);
        PracticeModel next = practice.state();
        next.isNeedContinueLastTrain = waiting;
        practice.setState(std::move(next));
    }

    // Pushes the page on `tab` and lets its first frame pass; false when no page came.
    bool open(int tab = 0) {
        ones().to(FrequentWordPageBuilder::pageOf({tab}, QStringLiteral("FrequentWordPage")));
        settleEventLoop();
        // The cast yields null when the top route still holds the bare widget of the initial
        // route, so a push that never arrived is reported as false rather than crashing a later
        // check.
        page = qobject_cast<FrequentWordPage*>(navigator->routes().last()->page());
        return page != nullptr;
    }

    // Releases the closed route before forgetting the page, so that the next open() in the same
    // test starts with a new page and a new animation. After this call ring() must not be used
    // until the page is open again.
    void close() {
        ones().back();
        settleEventLoop();
        releaseClosedRoutes();
        page = nullptr;
    }

    // Moves the fake clock by `ms` and lets the event loop deal with what became due. Real timers,
    // such as those of the route transition, are not driven by it.
    void advance(qint64 ms) { advanceAndSettle(clock, ms); }

    // Needs an open page, as it goes through `page` without a check.
    FrequentWordRingChart* ring() const { return page->frequentWordTab()->ringChart(); }

    // Reads the alpha of the button's background. A button without a DecoratedBox gives -1, which
    // is far from both 0.5 and 1.0 and so fails the checks that use it.
    static qreal buttonOpacity(IntensiveTrainBar* bar) {
        auto* face = bar->button()->findChild<DecoratedBox*>();
        return face ? face->decoration().color.alphaF() : -1;
    }

    // The colour drawn on the ring's middle line, `degrees` clockwise from the top.
    QColor ringColorAt(double degrees) const {
        const QImage drawn = ring()->grab().toImage();
        const double turn = degrees * M_PI / 180;
        const QPointF centre(ring()->width() / 2.0, ring()->height() / 2.0);
        // Sine gives x and minus cosine gives y, because y grows downwards in Qt. So 0 degrees
        // lands at (0, -radius), the top, and 90 degrees at (radius, 0), the right.
        const QPointF at = centre + QPointF(std::sin(turn), -std::cos(turn)) * ring()->radius();
        return drawn.pixelColor(at.toPoint());
    }

    OverlayWindow window{QSize(432, 864)};
    FakeMediaScheduler clock;
    Navigator* root = nullptr;
    NavigatorKey key;
    Navigator* navigator = nullptr;
    ControlsTapper tapper;
    FrequentWordPage* page = nullptr;
    std::vector<OpenedSheet> sheets;
    std::optional<ScopedTrainSheetOpener> sheetOpener;
    // Has no role but to bound the lifetime of the toast connection.
    QObject toastContext;
    QStringList toasts;
};

// Compares in drawing order, with a hundredth of a degree allowed for floating-point sums. The
// fatal size check keeps the loop from indexing past `expected`; being in a helper, it leaves this
// function only, and the calling test goes on.
void expectSegments(const std::vector<Segment>& shown, const std::vector<Segment>& expected) {
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(shown[i].color, expected[i].color);
        EXPECT_NEAR(shown[i].startDegrees, expected[i].startDegrees, 0.01);
        EXPECT_NEAR(shown[i].spanDegrees, expected[i].spanDegrees, 0.01);
    }
}

// Growth takes 400 ms and starts from nothing. A share of 0.4 ends at 0.4 * 360 = 144 degrees and
// stands at 72 halfway. Each segment starts where the one before it ends, so the starts grow along
// with the spans.
TEST_F(FrequentWordPageTest, TheRingGrowsFromTheTopIntoTheSharesOfTheGroups) {
    const QColor flat = QColor::fromRgba(kFlatTongue);
    const QColor nose = QColor::fromRgba(kNose);
    const QColor nlhf = QColor::fromRgba(kNlhf);
    const QColor jqx = QColor::fromRgba(kJqx);
    const QColor other = QColor::fromRgba(kOther);
    // `halfway` is expected after 200 ms and `end` after 400 ms. Groups with a share of zero are
    // left out of both lists instead of appearing with a span of 0.
    const struct {
        const char* name;
        Shares shares;
        std::vector<Segment> halfway;
        std::vector<Segment> end;
    } cases[] = {
        {"every group",
         {0.4, 0.3, 0.1, 0.1, 0.1},
         {{flat, 0, 72}, {nose, 72, 54}, {nlhf, 126, 18}, {jqx, 144, 18}, {other, 162, 18}},
         {{flat, 0, 144}, {nose, 144, 108}, {nlhf, 252, 36}, {jqx, 288, 36}, {other, 324, 36}}},
        {"an empty group draws nothing",
         {0.5, 0.0, 0.25, 0.0, 0.25},
         {{flat, 0, 90}, {nlhf, 90, 45}, {other, 135, 45}},
         {{flat, 0, 180}, {nlhf, 180, 90}, {other, 270, 90}}},
        {"only other sounds", {0, 0, 0, 0, 1}, {{other, 0, 180}}, {{other, 0, 360}}},
        {"no words", {0, 0, 0, 0, 0}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().setState(withShares(filledStore(), c.shares));
        ASSERT_TRUE(open());
        // Nothing is drawn before the clock has moved, even though the store was already loaded
        // when the page opened.
        expectSegments(ring()->segments(), {});
        advance(200);
        expectSegments(ring()->segments(), c.halfway);
        advance(200);
        expectSegments(ring()->segments(), c.end);
        // Runs well past the end of the growth to show that the ring stays at its final shares and
        // does not overshoot or restart.
        advance(400);
        expectSegments(ring()->segments(), c.end);
        close();
    }
}

// The shares put the borders at 144, 252 and 324 degrees. The samples at 140 and 150 lie on either
// side of the first border, 300 falls into the third group and 340 into the fourth.
TEST_F(FrequentWordPageTest, TheRingIsPaintedInTheGroupColoursClockwiseFromTheTop) {
    store().setState(withShares(filledStore(), {0.4, 0.3, 0.2, 0.1, 0.0}));
    ASSERT_TRUE(open());
    advance(400);
    EXPECT_EQ(ringColorAt(5), QColor::fromRgba(kFlatTongue));
    EXPECT_EQ(ringColorAt(140), QColor::fromRgba(kFlatTongue));
    EXPECT_EQ(ringColorAt(150), QColor::fromRgba(kNose));
    EXPECT_EQ(ringColorAt(300), QColor::fromRgba(kNlhf));
    EXPECT_EQ(ringColorAt(340), QColor::fromRgba(kJqx));
    // The hole holds the count, not a segment.
    const QImage drawn = ring()->grab().toImage();
    // The sampled point is half a radius above the centre: inside the ring's line, yet above the
    // middle where the count is written.
    EXPECT_EQ(
        drawn.pixelColor(ring()->width() / 2, ring()->height() / 2 - qRound(ring()->radius() / 2)),
        QColor(Qt::white));
}

// A change of shares starts from what is shown, not from an empty ring. Halfway from 0.5 to 0 is
// 0.25 for the first two groups, and halfway from 0 to 1 is 0.5 for the last, so the ring stays
// full throughout.
TEST_F(FrequentWordPageTest, NewSharesMoveTheSegmentsFromWhereTheyAre) {
    store().setState(withShares(filledStore(), {0.5, 0.5, 0, 0, 0}));
    ASSERT_TRUE(open());
    advance(400);
    store().setState(withShares(filledStore(), {0, 0, 0, 0, 1}));
    advance(200);
    const Shares halfway = ring()->shownShares();
    const Shares expected{0.25, 0.25, 0, 0, 0.5};
    for (size_t group = 0; group < halfway.size(); ++group) {
        EXPECT_NEAR(halfway[group], expected[group], 0.001) << group;
    }
    advance(200);
    expectSegments(ring()->segments(), {{QColor::fromRgba(kOther), 0, 360}});
}

// Two conditions hold the groups back: a loaded store and 400 ms on the clock. The steps of 399
// and 1 pin the border to the millisecond.
TEST_F(FrequentWordPageTest, TheGroupsShowOnceTheStoreIsLoadedAndTheDelayIsOver) {
    store().setState(filledStore());
    ASSERT_TRUE(open());
    EXPECT_EQ(page->frequentWordTab()->groups(), nullptr);
    advance(399);
    EXPECT_EQ(page->frequentWordTab()->groups(), nullptr);
    advance(1);
    auto* groups = qobject_cast<FrequentWordExpansionTile*>(page->frequentWordTab()->groups());
    ASSERT_NE(groups, nullptr);
    // All five groups get a tile, although the jqx group of filledStore() has no words.
    ASSERT_EQ(groups->groups().size(), 5u);
    EXPECT_TRUE(groups->groups().front()->isExpanded());

    // A store emptied at logout takes them away; its next load brings them back at once.
    store().setState(FrequentWordModel{});
    settleEventLoop();
    EXPECT_EQ(page->frequentWordTab()->groups(), nullptr);
    store().setState(filledStore());
    // Checked without settling or moving the clock: the delay belongs to the opening of the page
    // and is not served a second time.
    EXPECT_NE(page->frequentWordTab()->groups(), nullptr);
}

// The number is the size of testWords, 8, not totalNumber, which is 10 in the same store. The
// dashboard's 17 differs from both, so the text shows which source was used.
TEST_F(FrequentWordPageTest, TheCountIsTheFrequentWordsOrElseTheDashboards) {
    const struct {
        const char* name;
        std::vector<TestWord> words;
        int dashboard;
        QString shown;
    } cases[] = {
        {"the store's words", filledStore().testWords, 17, QStringLiteral("8")},
        {"no words of the store", {}, 17, QStringLiteral("17")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setDashboardCount(c.dashboard);
        FrequentWordModel filled = filledStore();
        filled.testWords = c.words;
        store().setState(filled);
        ASSERT_TRUE(open());
        EXPECT_EQ(ring()->countText()->span().text, c.shown);
        EXPECT_TRUE(examHomeTexts(ring()).contains(QStringLiteral("常错字词")));
        EXPECT_EQ(ring()->countText()->resolvedStyle().fontFamily, QStringLiteral("DIN"));
        close();
    }

    // Without words of its own the dashboard's count is followed.
    FrequentWordModel empty = filledStore();
    empty.testWords.clear();
    store().setState(empty);
    ASSERT_TRUE(open());
    // The label follows both providers while the page is open: first the dashboard, then the store
    // as soon as it has words again, each without a turn of the event loop in between.
    setDashboardCount(21);
    EXPECT_EQ(ring()->countText()->span().text, QStringLiteral("21"));
    store().setState(filledStore());
    EXPECT_EQ(ring()->countText()->span().text, QStringLiteral("8"));
}

// The unfinished run is looked at before the word list: with no words and a run waiting, the
// question comes up and not the toast. Without such a run, the words decide between sheet and
// toast.
TEST_F(FrequentWordPageTest, TheTrainButtonOffersTheUnfinishedRunOpensTheSetupOrToasts) {
    enum class Outcome { sheet, toast, question };
    // `words` tells whether the lists are filled, and `kind` is the training that the tab must ask
    // for. `logged` differs by tab, as the collected tab also logs whether a run is waiting.
    const struct {
        const char* name;
        int tab;
        bool words;
        bool unfinished;
        Outcome outcome;
        IntensiveTrainType kind;
        QString logged;
    } cases[] = {
        {"frequent words", 0, true, false, Outcome::sheet, IntensiveTrainType::frequent,
         QStringLiteral("点击强化训练按钮")},
        {"no frequent words", 0, false, false, Outcome::toast, IntensiveTrainType::frequent,
         QStringLiteral("点击强化训练按钮")},
        {"no frequent words and an unfinished run", 0, false, true, Outcome::question,
         IntensiveTrainType::frequent, QStringLiteral("点击强化训练按钮")},
        {"collected words", 1, true, false, Outcome::sheet, IntensiveTrainType::collect,
         QStringLiteral("frequent_word_page: 强化训练按钮点击, isNeedContinueLastTrain=false")},
        {"nothing collected", 1, false, false, Outcome::toast, IntensiveTrainType::collect,
         QStringLiteral("frequent_word_page: 强化训练按钮点击, isNeedContinueLastTrain=false")},
        {"collected words and an unfinished run", 1, true, true, Outcome::question,
         IntensiveTrainType::collect,
         QStringLiteral("frequent_word_page: 强化训练按钮点击, isNeedContinueLastTrain=true")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for every case, so the check for exactly one logged line does not see the taps
        // of earlier cases.
        ClogTail log;
        sheets.clear();
        toasts.clear();
        FrequentWordModel filled = filledStore();
        // Empties the lists of both tabs, so neither can lend its words to the other's button.
        if (!c.words) {
            filled.testWords.clear();
            filled.collectAll.clear();
            filled.collectWords.clear();
            filled.collectTerms.clear();
        }
        store().setState(filled);
        setUnfinishedRun(c.unfinished);
        ASSERT_TRUE(open(c.tab));
        IntensiveTrainBar* bar =
            c.tab == 0 ? page->frequentWordTab()->trainBar() : page->collectWordTab()->trainBar();
        ASSERT_TRUE(bar->button()->isVisible());
        // The fading depends on the words alone, not on the unfinished run. A faded button still
        // takes the tap, which is how the toast comes about.
        EXPECT_NEAR(buttonOpacity(bar), c.words ? 1.0 : 0.5, 0.01);

        tapper.tap(bar->button());
        window.settleShows();
        // The text searched for is part of both tabs' log lines, so a second line from either tab
        // would fail the comparison.
        EXPECT_EQ(log.linesWith(QStringLiteral("强化训练")), QStringList{c.logged});
        switch (c.outcome) {
            case Outcome::sheet:
                ASSERT_EQ(sheets.size(), 1u);
                EXPECT_EQ(sheets[0].type, TrainType::intensity);
                EXPECT_EQ(sheets[0].options.intensiveTrainType, c.kind);
                EXPECT_TRUE(toasts.isEmpty());
                EXPECT_FALSE(window.overlay->hasOpenDialog());
                break;
            case Outcome::toast:
                EXPECT_TRUE(sheets.empty());
                EXPECT_EQ(toasts, QStringList{QStringLiteral("暂无可强化训练的字词")});
                EXPECT_FALSE(window.overlay->hasOpenDialog());
                break;
            case Outcome::question: {
                EXPECT_TRUE(sheets.empty());
                EXPECT_TRUE(toasts.isEmpty());
                ASSERT_EQ(window.overlay->dialogs().size(), 1);
                auto* question =
                    qobject_cast<BaseDialogBuilder*>(window.overlay->dialogs().last().content);
                ASSERT_NE(question, nullptr);
                EXPECT_TRUE(examHomeTexts(question).contains(QStringLiteral("当前有未完成的训练")));
                // "开始新训练": the new run is the one of this tab.
                tapper.tap(question->confirmButton());
                // The question has to finish closing before the sheet is asked for, so the motion
                // and the event loop are given time before the record is read.
                EXPECT_TRUE(waitForStillApp());
                window.settleShows();
                settleEventLoop();
                ASSERT_EQ(sheets.size(), 1u);
                EXPECT_EQ(sheets[0].type, TrainType::intensity);
                EXPECT_EQ(sheets[0].options.intensiveTrainType, c.kind);
                break;
            }
        }
        close();
    }
}

// Tells the two paths apart by their traces: a loaded store leaves a log line about the prepared
// paper and keeps its words, while an unloaded one ends up with the words of the bank and logs no
// preparation.
TEST_F(FrequentWordPageTest, OpeningPreparesATestFromALoadedStoreAndElseRefreshesIt) {
    // The word bank holds two other frequent words than the loaded store.
    std::vector<TestWord> stored = {word("树", "shù"), word("森林", "sēn,lín")};
    TestWordDao bank(appContext().database());
    bank.batchInsertIgnore(stored);
    bank.updateTestWords(stored);

    {
        ClogTail log;
        store().setState(filledStore());
        ASSERT_TRUE(open());
        close();
        ASSERT_TRUE(open());
        EXPECT_EQ(log.linesWith(QStringLiteral("prepareTestData testWordList1 ")).size(), 2)
            << "each opening prepares a paper afresh";
        EXPECT_EQ(store().state().testWords, filledStore().testWords) << "no refresh";
        close();
    }
    {
        ClogTail log;
        // A default model is not loaded, which is what makes the opening page refresh from the
        // bank.
        store().setState(FrequentWordModel{});
        ASSERT_TRUE(open());
        // The refresh runs on the compute worker, so it is awaited in real time; advancing the
        // fake clock would not bring it about.
        ASSERT_TRUE(QTest::qWaitFor([] { return store().state().isDataLoaded; }, 5000));
        QStringList words;
        for (const TestWord& frequent : store().state().testWords) {
            words << frequent.word;
        }
        // Sorting makes the check independent of the order in which the bank returns its rows.
        // QString compares by code unit, which puts 树 before 森林.
        words.sort();
        EXPECT_EQ(words, (QStringList{QStringLiteral("树"), QStringLiteral("森林")}));
        EXPECT_TRUE(log.linesWith(QStringLiteral("prepareTestData")).isEmpty());
    }
}

// Starts on the second tab with nothing collected, then fills the store under the open page and
// expects the picture to give way to the groups without reopening.
TEST_F(FrequentWordPageTest, TheCollectedTabShowsItsEmptyStateUntilAWordIsCollected) {
    FrequentWordModel nothingCollected = filledStore();
    nothingCollected.collectAll.clear();
    nothingCollected.collectWords.clear();
    nothingCollected.collectTerms.clear();
    store().setState(nothingCollected);
    ASSERT_TRUE(open(1));
    CollectWordTab* tab = page->collectWordTab();
    ASSERT_TRUE(tab->isVisible());
    EXPECT_FALSE(page->frequentWordTab()->isVisible());
    ASSERT_TRUE(tab->showsEmptyState());
    EXPECT_TRUE(examHomeTexts(tab->content()).contains(QStringLiteral("你好，当前无收藏字词")));
    auto* picture = tab->content()->findChild<ImageItem*>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->source(), QStringLiteral("assets/image/home/xcointask_img_notask1.png"));
    EXPECT_NE(picture->state(), ImageItem::State::failed);
    EXPECT_NEAR(buttonOpacity(tab->trainBar()), 0.5, 0.01);
    // The picture loads in the background. The grab below waits for it and for all motion to end,
    // as it would otherwise catch a half-drawn page.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return picture->state() == ImageItem::State::ready; }, 10000));
    ASSERT_TRUE(waitForStill(window.window));
    ASSERT_TRUE(
        saveControlGrab(window.window, QStringLiteral("frequent_word_page_collected_empty")));

    store().setState(filledStore());
    settleEventLoop();
    EXPECT_FALSE(tab->showsEmptyState());
    auto* groups = tab->content()->findChild<FrequentWordExpansionTile*>();
    ASSERT_NE(groups, nullptr);
    // One group for single characters and one for longer words. Both start expanded.
    ASSERT_EQ(groups->groups().size(), 2u);
    EXPECT_TRUE(groups->groups()[0]->isExpanded());
    EXPECT_TRUE(groups->groups()[1]->isExpanded());
    EXPECT_NEAR(buttonOpacity(tab->trainBar()), 1.0, 0.01);
}

TEST_F(FrequentWordPageTest, TheTitleSwitchesTheTabsAndTheExplanationOpensItsSheet) {
    store().setState(filledStore());
    ASSERT_TRUE(open());
    auto* tabs = page->appBar()->findChild<TabBarWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(examHomeTexts(page->appBar()).contains(QStringLiteral("说明")));
    EXPECT_TRUE(tabs->labelFont(true).bold());
    EXPECT_FALSE(tabs->labelFont(false).bold());
    EXPECT_TRUE(page->frequentWordTab()->isVisible());

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center().toPoint());
    settleEventLoop();
    EXPECT_EQ(page->tabController()->index(), 1);
    EXPECT_TRUE(page->collectWordTab()->isVisible());
    EXPECT_FALSE(page->frequentWordTab()->isVisible());

    // The count is compared with its value before the tap, because the sheet goes on the root
    // navigator, not on the one that holds the page.
    const qsizetype before = root->routes().size();
    tapper.tap(page->explanationAction());
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return root->routes().size() == before + 1; }, kMotionWaitMs));
    EXPECT_TRUE(waitForStillApp());
    // Repeats the count once everything is still, so a sheet that closes itself again or opens
    // twice is noticed.
    ASSERT_EQ(root->routes().size(), before + 1);
    EXPECT_TRUE(examHomeTexts(&window.window).contains(QStringLiteral("温馨提示")));
}

TEST_F(FrequentWordPageTest, BothTabsAreGrabbedWithWords) {
    store().setState(filledStore());
    ASSERT_TRUE(open());
    // Brings the ring to its final shares and ends the delay of the groups, so the first picture
    // shows both.
    advance(400);
    // The push's slide ends on the event loop's own timers.
    EXPECT_TRUE(waitForStillApp());
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("frequent_word_page_frequent")));
    page->tabController()->setIndex(1);
    settleEventLoop();
    ASSERT_TRUE(saveControlGrab(window.window, QStringLiteral("frequent_word_page_collected")));
}

}  // namespace
