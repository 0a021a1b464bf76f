/*
 * Opens the training setup dialog and the training setup bottom sheet, taps their controls and
 * compares what they show, store and hand to the training page that follows. TrainSetupWorld gives
 * both panels one fake source of word counts and replaces the training pages with builders that
 * only keep their arguments, so a test reads its result from there, from the panel's state or from
 * the collected toasts. Counts, word lists and preferences are set before a panel opens. Each tap
 * helper then runs the pending rebuilds, and the tests advance a manual scheduler by hand to let
 * the page open after the panel has closed.
 */
#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QCoroFuture>
#include <QDir>
#include <QPromise>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "config/size_config.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/base/page_builders/basic_train_test_desktop_page_builder.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "new/base/page_builders/intensive_train_test_desktop_page_builder.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "shell/single_train_items.h"
#include "shell/train_setup_fixture.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "theme/keyboard_focus_ring.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/bottom_train_sheet.h"
#include "widget/bottom_sheet/bottom_train_single_sheet.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/bottom_sheet/train_preset_tile.h"
#include "widget/bottom_sheet/train_range_chips.h"
#include "widget/bottom_sheet/train_setup_bottom_bar.h"
#include "widget/bottom_sheet/train_setup_look.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/bottom_sheet/train_switch_box.h"
#include "widget/bottom_sheet/train_tips_area.h"
#include "widget/bottom_sheet/train_word_count_area.h"
#include "widget/controls_state.h"
#include "widget/dialog/desktop_dialog/train_setting_dialog.h"

namespace {

using namespace std::chrono_literals;
using bottom_train_sheet::SheetContent;

// `count` stored words, scored out of order: word i scores (i * 7) % count.
std::vector<TestWord> scoredWords(int count, const QString& prefix = QStringLiteral("字")) {
    // When `count` shares no factor with 7, the scores are 0 to count - 1, each once: for 30 words
    // they run 0, 7, 14, 21, 28, 5 and so on. The test of the intensive run relies on this to
    // recognise the lowest words. A count of 0 skips the loop, so the remainder is not taken by
    // zero.
    std::vector<TestWord> words;
    for (int i = 0; i < count; ++i) {
        TestWord word;
        word.word = prefix + QString::number(i);
        word.pinyin = QStringLiteral("zì");
        word.score = (i * 7) % count;
        words.push_back(word);
    }
    return words;
}

// Publishes a fresh model, so both lists are replaced at once: passing 0 for one of them empties
// whatever an earlier call put there. The two prefixes keep the words of the lists
// distinguishable.
void useFrequentWords(int frequent, int collected) {
    FrequentWordModel model;
    model.testWords = scoredWords(frequent);
    model.collectAll = scoredWords(collected, QStringLiteral("藏"));
    globalProvider().readNotifier(frequentWordProvider).setState(std::move(model));
}

// The enum's number becomes the card's `wordType`, which the sheet's table test casts back to
// BasicTrainType to fill the sheet's options. The two must therefore stay convertible in both
// directions.
TrainTypeModelEntity basicCard(BasicTrainType type) {
    TrainTypeModelEntity card;
    card.type = 1;
    card.wordType = static_cast<int64_t>(type);
    card.wordTypeName = TrainUtils::getBasicTrainLabel(type);
    card.score = 0.0;
    card.initData();
    return card;
}

// Looks a chip up by its exact shown text, so the tests need not know its position. The result is
// -1 when nothing matches; callers hand it straight to `chip()`, so the label has to be one the
// open panel shows.
int chipOf(TrainRangeChips* chips, const QString& label) {
    for (int i = 0; i < chips->chipCount(); ++i) {
        if (chips->chipText(i) == label) {
            return i;
        }
    }
    return -1;
}

// What a word-count area shows, and what the chosen preset and count are once it has settled.
struct ShownCounts {
    // Set when the area shows one fixed count in place of tiles. Empty and 0 differ: 0 is a range
    // without words, empty means that the presets are offered.
    std::optional<int> fixed;
    // Kept in the order of the area's tiles, and compared in that order too.
    std::vector<std::pair<TrainIntensity, int>> tiles;
    // Empty when no tile carries the recommendation, as with the lone "all" tile of a short list.
    std::optional<TrainIntensity> recommended;
    TrainIntensity chosen = TrainIntensity::basic;
    int chosenCount = 0;
    bool startEnabled = true;
    bool operator==(const ShownCounts&) const = default;
};

// Lets GoogleTest print a readable value when a comparison fails. -9 marks an absent fixed count,
// since 0 is a real value here.
std::ostream& operator<<(std::ostream& out, const ShownCounts& s) {
    out << "fixed " << (s.fixed ? *s.fixed : -9) << " tiles";
    for (const auto& [preset, value] : s.tiles) {
        out << " " << toString(preset).toStdString() << "=" << value;
    }
    return out << " chosen " << toString(s.chosen).toStdString() << " " << s.chosenCount
               << (s.startEnabled ? " start" : " no start");
}

// Gathers one snapshot from three sources: the tiles and the fixed count from the area, the chosen
// preset and count from the state, and the start button from the bar. One comparison thus also
// catches a panel whose widgets and state have drifted apart. The panel must have settled before
// the call, and `state` is taken as the common base so that dialog and sheet can share this.
ShownCounts shownCounts(TrainWordCountArea* area, TrainSetupBottomBar* bar,
                        TrainSetupState& state) {
    ShownCounts shown;
    shown.fixed = area->fixedCount();
    for (TrainPresetTile* tile : area->tiles()) {
        shown.tiles.emplace_back(tile->preset(), tile->value());
        if (tile->isRecommend()) {
            shown.recommended = tile->preset();
        }
    }
    shown.chosen = state.chosenIntensity().value();
    shown.chosenCount = state.chosenWordCount().value();
    shown.startEnabled = bar->isStartEnabled();
    return shown;
}

using Tiles = std::vector<std::pair<TrainIntensity, int>>;
const TrainIntensity kBasic = TrainIntensity::basic;
const TrainIntensity kMedium = TrainIntensity::medium;
const TrainIntensity kCustom = TrainIntensity::custom;
const TrainIntensity kAll = TrainIntensity::all;

// The fake training pages and the fake counts both panels use, and the toasts they show.
class TrainSetupWorld {
public:
    // Uses `appContext()`, so a context must already be in place: both fixtures declare their
    // TestAppContext ahead of their TrainSetupWorld, and members are built in that order.
    TrainSetupWorld() {
        installProviderContainer();
        setupServiceLocator(getIt());
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1000, 768), 1.0};
        });
        // Dialog and sheet get the same fake, so a test sets its counts once through `counts`,
        // whichever panel it opens.
        appContext().controls().state.trainSettingDialog().wordCounts = counts;
        appContext().controls().state.trainBottomSheet().wordCounts = counts;
        // Each builder keeps the arguments for the test and returns a plain widget, so starting a
        // training needs none of the real page's own setup. The mobile basic page has a record of
        // its own, which shows which of the two basic pages a panel opened.
        BasicTrainTestDesktopPageBuilder::set(
            [this](const BasicTrainTestDesktopPageArgs& args) -> QWidget* {
                desktopBasic = args;
                return new QWidget;
            });
        IntensiveTrainTestDesktopPageBuilder::set(
            [this](const IntensiveTrainTestDesktopPageArgs& args) -> QWidget* {
                intensive = args;
                return new QWidget;
            });
        BasicTrainTestPageBuilder::set([this](const BasicTrainTestPageArgs& args) -> QWidget* {
            mobileBasic = args;
            return new QWidget;
        });
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }
    // The next context's composition registers the real pages again.
    ~TrainSetupWorld() {
        // The builders capture `this`, so they are taken out before the world they write to is
        // gone.
        BasicTrainTestDesktopPageBuilder::set({});
        IntensiveTrainTestDesktopPageBuilder::set({});
        BasicTrainTestPageBuilder::set({});
        // Puts the default metrics back for whatever runs next, also after a test that installed a
        // window size of its own.
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    // The records stay set after a page or panel has closed, so a test that starts several
    // trainings resets the one it checks before each round.
    bool anyPageOpened() const { return desktopBasic || intensive || mobileBasic; }

    // Created with the members, before the constructor body hands it to the panels' states.
    std::shared_ptr<FakeTrainSetupCounts> counts = std::make_shared<FakeTrainSetupCounts>();
    std::optional<BasicTrainTestDesktopPageArgs> desktopBasic;
    std::optional<IntensiveTrainTestDesktopPageArgs> intensive;
    std::optional<BasicTrainTestPageArgs> mobileBasic;
    // Grows over the whole test, oldest first. Tests that loop over cases clear it before each
    // case to count only that case's messages.
    QStringList toasts;

private:
    // The receiver of the toast connection. As the last member it is destroyed first, which ends
    // the connection while `toasts` still exists.
    QObject toastContext_;
};

// Shows the desktop dialog in an overlay window and looks it up through the overlay's list of
// dialogs. The helpers fetch the dialog, its chips and its tiles at each call instead of keeping
// them, since a tap can lead to a rebuild.
class TrainSettingDialogTest : public ::testing::Test {
protected:
    // Shows the dialog, waits until the overlay lists it, then lets the window and the deferred
    // rebuilds settle. The result is null when no dialog content is found, so callers assert on
    // it. The wait uses EXPECT because GoogleTest's fatal assertions need a function that returns
    // void.
    DialogContent* open(TrainType mode, TrainSettingDialogOptions options = {}) {
        showTrainSettingDialog(appContext().controls(), mode, std::move(options));
        EXPECT_TRUE(QTest::qWaitFor([this] { return !window.overlay->dialogs().isEmpty(); }));
        window.settle();
        settleTrainSetup();
        return content();
    }
    // The topmost dialog's content, or null when there is no dialog or it holds something other
    // than a DialogContent. A dialog on its way out still counts here.
    DialogContent* content() const {
        return window.overlay->dialogs().isEmpty()
                   ? nullptr
                   : qobject_cast<DialogContent*>(window.overlay->dialogs().back().content);
    }
    // A dismissed dialog stays in the overlay's list while it closes, so its `closing` flag is
    // looked at too; a non-empty list alone would not prove that the dialog is still open.
    bool dialogOpen() const {
        return !window.overlay->dialogs().isEmpty() && !window.overlay->dialogs().back().closing;
    }
    // Returns once the rebuilds that follow the tap have run, so the next line of a test can read
    // the new state. The null check leaves only this helper: the test fails but carries on after
    // the call.
    void tap(QWidget* control) {
        ASSERT_NE(control, nullptr);
        tapper.tap(control);
        settleTrainSetup();
    }
    void tapChip(const QString& label) {
        TrainRangeChips* chips = content()->rangeChips();
        ASSERT_NE(chips, nullptr);
        tap(chips->chip(chipOf(chips, label)));
    }
    ShownCounts shown() {
        return shownCounts(content()->wordCountArea(), content()->bottomBar(), state());
    }
    static TrainSettingDialogState& state() {
        return appContext().controls().state.trainSettingDialog();
    }
    // Settles the window after each dismissal so that the closing dialog can leave the list; the
    // loop ends when the list is empty. Every dialog goes, including one opened on top of another.
    void closeDialogs() {
        while (!window.overlay->dialogs().isEmpty()) {
            dismissDialog();
            window.settle();
        }
    }

    // Filled in by `ownedScheduler` while `context` is built. It has to be declared before
    // `context`, because otherwise its own initializer would run afterwards and set it back to
    // null.
    ManualDelayScheduler* delays = nullptr;
    TestAppContext context{ownedScheduler(delays)};
    TrainSetupWorld world;
    ControlsTapper tapper;
    OverlayWindow window{QSize(1000, 768)};
};

// Walks the limits that decide between a fixed count and presets. A single training of 100 still
// has one fixed count, while 101 gives basic 100 and medium 101. A sub-type of 200 adds the custom
// tile, and with 250 words medium and custom stay at 200. A sub-type's small count is shown as it
// is (57), whereas a single training's is rounded up (37 becomes 40).
TEST_F(TrainSettingDialogTest, TheWordCountAreaFollowsTheAvailableCount) {
    const struct Case {
        const char* name;
        BasicTrainType type;
        int64_t count;
        ShownCounts shown;
    } cases[] = {
        {"sub-type of 57", BasicTrainType::flatTongue, 57, {57, {}, {}, kAll, 57, true}},
        {"sub-type of 150",
         BasicTrainType::flatTongue,
         150,
         {{}, Tiles{{kBasic, 100}, {kMedium, 150}}, kBasic, kBasic, 100, true}},
        {"sub-type of 200",
         BasicTrainType::flatTongue,
         200,
         {{}, Tiles{{kBasic, 100}, {kMedium, 200}, {kCustom, 200}}, kBasic, kBasic, 100, true}},
        {"sub-type without words", BasicTrainType::flatTongue, 0, {0, {}, {}, kAll, 0, false}},
        {"single of 37", BasicTrainType::single, 37, {40, {}, {}, kAll, 40, true}},
        {"single of 100", BasicTrainType::single, 100, {100, {}, {}, kAll, 100, true}},
        {"single of 101",
         BasicTrainType::single,
         101,
         {{}, Tiles{{kBasic, 100}, {kMedium, 101}}, kBasic, kBasic, 100, true}},
        {"single of 250",
         BasicTrainType::single,
         250,
         {{}, Tiles{{kBasic, 100}, {kMedium, 200}, {kCustom, 200}}, kBasic, kBasic, 100, true}},
        {"single without words", BasicTrainType::single, 0, {0, {}, {}, kAll, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before opening: a single training has no chip to tap, so its count has to be there
        // when the dialog opens, while a sub-type is counted once its chip is chosen.
        world.counts->byPhoneme = {{"zh", c.count}};
        TrainSettingDialogOptions options;
        options.basicTrainType = c.type;
        if (c.type == BasicTrainType::single) {
            options.selectSingleContentList =
                std::vector<SelectSingleContent>{singleTrainItem("zh", 14, "声母")};
        }
        ASSERT_NE(open(TrainType::basic, options), nullptr);
        // Before any count the whole range offers the standard presets.
        if (c.type != BasicTrainType::single) {
            EXPECT_EQ(shown(), (ShownCounts{{},
                                            Tiles{{kBasic, 100}, {kMedium, 200}, {kCustom, 200}},
                                            kBasic,
                                            kBasic,
                                            100,
                                            true}));
            tapChip(QStringLiteral("zh"));
        }
        EXPECT_EQ(shown(), c.shown);
        // `open` waits only for the overlay to list some dialog, so one left over from this case
        // would satisfy the next case's wait at once.
        closeDialogs();
    }
}

// Both the reported metrics and the real window are made 640 high, which leaves the dialog at most
// 640 - 2 * 24 = 592. A dialog that overflowed would push its bottom bar, and the start button
// with it, out of reach.
TEST_F(TrainSettingDialogTest, InALowWindowTheDialogFitsAndKeepsItsStartButton) {
    SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(1024, 640), 1.0}; });
    window.window.resize(1024, 640);
    DialogContent* dialog = open(TrainType::basic);
    ASSERT_NE(dialog, nullptr);
    EXPECT_LE(dialog->height(), 640 - 2 * 24);
    // The bar's own position is relative to its parent, so it is mapped into the dialog's
    // coordinates before the two rectangles are compared.
    const QRect bar(dialog->bottomBar()->mapTo(dialog, QPoint(0, 0)), dialog->bottomBar()->size());
    EXPECT_TRUE(dialog->rect().contains(bar));
    closeDialogs();
}

// The window, the dialog's place in it and its bottom bar's, in the window's coordinates.
struct DialogPlace {
    QRect window;
    QRect dialog;
    QRect bar;
};

// Takes a snapshot, so it has to be taken again after each resize. `mapTo` requires the target to
// be an ancestor, hence `window` must be the window that holds the dialog.
DialogPlace dialogPlace(const DialogContent& dialog, const QWidget& window) {
    const TrainSetupBottomBar& bar = *dialog.bottomBar();
    return {window.rect(), QRect(dialog.mapTo(&window, QPoint(0, 0)), dialog.size()),
            QRect(bar.mapTo(&window, QPoint(0, 0)), bar.size())};
}

// Only the window is resized here, the metrics source stays as the world set it. The dialog keeps
// its design height while the window leaves room for it and shrinks below that.
TEST_F(TrainSettingDialogTest, TheDialogLiesInsideItsWindowWithItsBottomBarWhole) {
    constexpr int kGap = 24;
    constexpr int kDesignHeight = 660;
    const QSize sizes[] = {{1229, 768}, {1280, 800}, {1440, 900}, {1024, 640}, {1229, 420}};
    for (const QSize& size : sizes) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        window.window.resize(size);
        DialogContent* dialog = open(TrainType::basic);
        ASSERT_NE(dialog, nullptr);
        const DialogPlace place = dialogPlace(*dialog, window.window);
        // For a height of 768 this is min(660, 720) = 660, for 640 it is min(660, 592) = 592, and
        // for 420 it is 372.
        EXPECT_EQ(dialog->height(), std::min(kDesignHeight, size.height() - 2 * kGap));
        // The window's rectangle is cut by the gap at the top and the bottom only; sideways the
        // dialog just has to stay inside.
        EXPECT_TRUE(place.window.adjusted(0, kGap, 0, -kGap).contains(place.dialog))
            << place.dialog.top() << ".." << place.dialog.bottom();
        // QRect's centre is rounded to whole pixels, so equality holds as long as both heights are
        // even, as they are for all of these sizes. At 768 the dialog covers rows 54 to 713, and
        // both centres are 383.
        EXPECT_EQ(place.dialog.center().y(), place.window.center().y());
        EXPECT_TRUE(place.dialog.contains(place.bar));
        // Being inside the dialog is not enough, because a layout short of room could squeeze the
        // bar; it must keep at least its preferred height.
        EXPECT_GE(place.bar.height(), dialog->bottomBar()->sizeHint().height());
        EXPECT_TRUE(dialog->bottomBar()->startButton()->isVisible());
        if (size == QSize(1229, 768) || size == QSize(1440, 900)) {
            EXPECT_TRUE(saveControlGrab(
                window.window,
                QStringLiteral("train-setup-dialog-%1x%2").arg(size.width()).arg(size.height())));
        }
        closeDialogs();
    }
}

// The same dialog stays open through both resizes. Shrinking to 500 gives 500 - 48 = 452, and
// growing back must restore the first height, which fails if the dialog holds on to the smaller
// one.
TEST_F(TrainSettingDialogTest, AnOpenDialogFollowsItsWindowDownAndUp) {
    window.window.resize(1440, 900);
    DialogContent* dialog = open(TrainType::basic);
    ASSERT_NE(dialog, nullptr);
    const int tall = dialog->height();
    window.window.resize(1024, 500);
    window.settle();
    DialogPlace place = dialogPlace(*dialog, window.window);
    EXPECT_EQ(dialog->height(), 500 - 2 * 24);
    EXPECT_TRUE(place.window.contains(place.dialog));
    EXPECT_TRUE(place.dialog.contains(place.bar));
    window.window.resize(1440, 900);
    window.settle();
    EXPECT_EQ(dialog->height(), tall);
    closeDialogs();
}

// Covers the limits at 15 and 30 words. Up to 14 there is a single "all" tile without a
// recommendation. From 15 to 29 the medium preset is the whole list and the basic one two thirds
// of it, rounded down: 29 * 2 / 3 = 19.33, so 19. At 30 the presets become 10 and 20, with a
// custom tile that starts at 20.
TEST_F(TrainSettingDialogTest, IntensivePresetsFollowTheListsWords) {
    const struct Case {
        int words;
        IntensiveTrainType type;
        ShownCounts shown;
    } cases[] = {
        {14, IntensiveTrainType::frequent, {{}, Tiles{{kAll, 14}}, {}, kAll, 14, true}},
        {15,
         IntensiveTrainType::frequent,
         {{}, Tiles{{kBasic, 10}, {kMedium, 15}}, kBasic, kBasic, 10, true}},
        {29,
         IntensiveTrainType::collect,
         {{}, Tiles{{kBasic, 19}, {kMedium, 29}}, kBasic, kBasic, 19, true}},
        {30,
         IntensiveTrainType::weakness,
         {{}, Tiles{{kBasic, 10}, {kMedium, 20}, {kCustom, 20}}, kBasic, kBasic, 10, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        // The dialog counts the collected words for every list but the frequent one.
        useFrequentWords(c.type == IntensiveTrainType::frequent ? c.words : 3,
                         c.type == IntensiveTrainType::frequent ? 3 : c.words);
        TrainSettingDialogOptions options;
        options.intensiveTrainType = c.type;
        ASSERT_NE(open(TrainType::intensity, options), nullptr);
        // The weakness training carries the collected words' title as well, in line with the list
        // it counts.
        EXPECT_EQ(content()->title(), c.type == IntensiveTrainType::frequent
                                          ? QStringLiteral("常错字词")
                                          : QStringLiteral("收藏字词"));
        EXPECT_EQ(shown(), c.shown);
        closeDialogs();
    }
}

// A basic training steps by 100 between 100 and 400, starting from 200. An intensive one steps by
// 5 from 20, down to 5 and up to the list's size or 100, whichever is smaller. A toast belongs to
// each tap that the limit cuts short, even partly: from 45 a step would reach 50, so a list of 47
// stops at 47 and reports it.
TEST_F(TrainSettingDialogTest, TheCustomStepperStaysWithinItsLimits) {
    const struct Case {
        const char* name;
        TrainType mode;
        int words;
        const char* taps;  // '+' or '-'
        std::vector<int> counts;
        int toasts;
    } cases[] = {
        {"basic up", TrainType::basic, 0, "+++", {300, 400, 400}, 1},
        {"basic down", TrainType::basic, 0, "--", {100, 100}, 1},
        {"intensive of 47 up", TrainType::intensity, 47, "++++++", {25, 30, 35, 40, 45, 47}, 1},
        {"intensive of 120 stops at 100",
         TrainType::intensity,
         120,
         "++++++++++++++++++",
         {25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100, 100, 100},
         2},
        {"intensive down", TrainType::intensity, 47, "----", {15, 10, 5, 5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Matters to the intensive cases, whose ceiling depends on the list. The basic cases pass
        // 0 and still step between 100 and 400.
        useFrequentWords(c.words, 0);
        world.toasts.clear();
        ASSERT_NE(open(c.mode), nullptr);
        std::vector<int> seen;
        for (const char* step = c.taps; *step; ++step) {
            // Fetched again for each step, because the tap before may have replaced the tiles.
            TrainPresetTile* custom = content()->wordCountArea()->tile(kCustom);
            ASSERT_NE(custom, nullptr);
            tap(*step == '+' ? custom->plusArrow() : custom->minusArrow());
            seen.push_back(state().chosenWordCount().value());
            // Using an arrow also chooses the custom preset; no separate tap on the tile is
            // needed.
            EXPECT_EQ(state().chosenIntensity().value(), kCustom);
            EXPECT_EQ(content()->wordCountArea()->tile(kCustom)->value(), seen.back());
        }
        EXPECT_EQ(seen, c.counts);
        EXPECT_EQ(world.toasts.count(QStringLiteral("超限")), c.toasts);
        closeDialogs();
    }

    // From 47 the steps down keep the remainder of the ceiling.
    useFrequentWords(47, 0);
    ASSERT_NE(open(TrainType::intensity), nullptr);
    // Six steps from 20 end at the ceiling: 25, 30, 35, 40, 45, 47.
    for (int i = 0; i < 6; ++i) {
        tap(content()->wordCountArea()->tile(kCustom)->plusArrow());
    }
    tap(content()->wordCountArea()->tile(kCustom)->minusArrow());
    // 47 - 5 = 42: the step is taken from the shortened value and does not snap back to 45.
    EXPECT_EQ(state().intensiveCurrentTrainWordCount.value(), 42);
}

TEST_F(TrainSettingDialogTest, ChoosingAPresetSetsItsCountAndTheEstimate) {
    world.counts->byPhoneme = {{"zh", 150}};
    TrainSettingDialogOptions options;
    options.basicTrainType = BasicTrainType::flatTongue;
    ASSERT_NE(open(TrainType::basic, options), nullptr);
    tapChip(QStringLiteral("zh"));
    tap(content()->wordCountArea()->tile(kMedium)->chooser());
    EXPECT_EQ(state().currentTrainWordCount.value(), 150);
    EXPECT_TRUE(content()->wordCountArea()->tile(kMedium)->isSelected());
    EXPECT_FALSE(content()->wordCountArea()->tile(kBasic)->isSelected());
    // 150 words with the model audio: 7.5 minutes, shown as 8; without it 4.
    EXPECT_EQ(content()->bottomBar()->minutes(), state().trainAutoPlay.value() ? 8 : 4);
    // Back to the whole type: the standard presets, and the medium count is 200 again.
    tapChip(QStringLiteral("综合"));
    EXPECT_EQ(content()->wordCountArea()->tile(kMedium)->value(), 200);
}

// The same tap is made with and without a task. Under a task it only brings a toast: the chip for
// the whole type stays selected and the count stays -1, meaning that no sub-type has been counted.
// Without one, index 4 is the place of zh behind the whole type, z, c and s.
TEST_F(TrainSettingDialogTest, TheRangeOfATaskIsLocked) {
    world.counts->byPhoneme = {{"zh", 57}};
    const struct Case {
        std::optional<int64_t> taskId;
        int selected;
        int64_t count;
        QStringList toasts;
    } cases[] = {
        {88, 0, -1, {"任务训练范围不可切换"}},
        {std::nullopt, 4, 57, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taskId.value_or(0));
        // Needed because the second case expects no toast at all and would otherwise see the first
        // one's.
        world.toasts.clear();
        TrainSettingDialogOptions options;
        options.basicTrainType = BasicTrainType::flatTongue;
        options.taskId = c.taskId;
        ASSERT_NE(open(TrainType::basic, options), nullptr);
        TrainRangeChips* chips = content()->rangeChips();
        ASSERT_NE(chips, nullptr);
        QStringList labels;
        for (int i = 0; i < chips->chipCount(); ++i) {
            labels << chips->chipText(i);
        }
        EXPECT_EQ(labels, (QStringList{"综合", "z", "c", "s", "zh", "ch", "sh", "r"}));
        EXPECT_EQ(chips->selectedIndex(), 0);
        tapChip(QStringLiteral("zh"));
        EXPECT_EQ(content()->rangeChips()->selectedIndex(), c.selected);
        EXPECT_EQ(state().selectedSubTypeCount.value(), c.count);
        EXPECT_EQ(world.toasts, c.toasts);
        closeDialogs();
    }
    // The overall and the single training show no chips.
    for (BasicTrainType type : {BasicTrainType::all, BasicTrainType::single}) {
        TrainSettingDialogOptions options;
        options.basicTrainType = type;
        ASSERT_NE(open(TrainType::basic, options), nullptr);
        EXPECT_EQ(content()->rangeChips(), nullptr) << toString(type).toStdString();
        closeDialogs();
    }
}

// Goes through three openings: under a task, where the scope is locked, without a task, where
// reselecting closes the dialog, and without items, where there is no scope to show. The two
// reselection taps use different targets, the text first and the arrow next, so both are covered.
TEST_F(TrainSettingDialogTest, TheSingleTrainingScopeAndItsReselection) {
    TrainSettingDialogOptions options;
    options.basicTrainType = BasicTrainType::single;
    options.selectSingleContentList = std::vector<SelectSingleContent>{
        singleTrainItem("zh", 14, "声母"), singleTrainItem("ch", 15, "声母"),
        singleTrainItem("ang", 47, "韵母")};
    options.taskId = 9;
    world.counts->byPhoneme = {{"zh", 20}, {"ch", 10}, {"ang", 7}};
    ASSERT_NE(open(TrainType::basic, options), nullptr);
    ASSERT_NE(content()->singleScope(), nullptr);
    // Items of one kind are joined under a single heading, and initials and finals are set apart
    // by the wider comma.
    EXPECT_EQ(content()->singleScope()->text(), QStringLiteral("声母zh、ch，韵母ang"));
    // The counts of the items are added before rounding: 20 + 10 + 7 = 37, shown as 40.
    EXPECT_EQ(shown().fixed, std::optional<int>(40));
    ASSERT_TRUE(saveControlGrab(*content(), QStringLiteral("train_setting_dialog_single")));
    // Under a task the scope cannot change.
    tap(content()->singleScope()->reselectText());
    EXPECT_EQ(world.toasts, QStringList{"任务训练范围不可切换"});
    EXPECT_TRUE(dialogOpen());
    closeDialogs();

    // Without a task the dialog gives way to the picker.
    options.taskId.reset();
    ASSERT_NE(open(TrainType::basic, options), nullptr);
    tap(content()->singleScope()->reselectArrow());
    window.settle();
    EXPECT_FALSE(dialogOpen());

    // A single training without items shows no scope.
    options.selectSingleContentList.reset();
    ASSERT_NE(open(TrainType::basic, options), nullptr);
    EXPECT_EQ(content()->singleScope(), nullptr);
}

// A chosen chip shows the advice for its score once that has been looked up; for the whole type,
// or with no scores to go by, the tip of the type stays. The expected advice is worked out by the
// same helper from the same scores, so the test does not depend on its wording.
TEST_F(TrainSettingDialogTest, TipsFollowTheChipAndFallBackToTheTypesTip) {
    const QString typeTip = TrainUtils::getTrainBottomSheetTips(BasicTrainType::flatTongue);
    TrainDataWithScore scores;
    scores.zh = 55;
    // `waitFor` runs an event loop until the task has finished, which lets this plain function use
    // a coroutine's result.
    const QString zhAdvice =
        QCoro::waitFor(TrainUtils::getSubTypeTrainAdvice(QStringLiteral("zh"), scores));
    // An empty advice would give the zh case nothing to tell it from a failed lookup.
    ASSERT_FALSE(zhAdvice.isEmpty());
    const struct Case {
        const char* name;
        bool withScores;
        const char* chip;
        QString tip;
    } cases[] = {
        {"the whole type", true, "综合", typeTip},
        {"zh with scores", true, "zh", zhAdvice},
        {"zh without scores", false, "zh", typeTip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PracticeModel practice;
        if (c.withScores) {
            practice.trainDataWithScore = scores;
        }
        // Published in every case, also without scores, because the model from the case before
        // would otherwise still hold them.
        globalProvider().readNotifier(practiceProvider).setState(practice);
        TrainSettingDialogOptions options;
        options.basicTrainType = BasicTrainType::flatTongue;
        ASSERT_NE(open(TrainType::basic, options), nullptr);
        tapChip(QString::fromUtf8(c.chip));
        // The advice arrives asynchronously after the tap, so the text is polled for up to two
        // seconds instead of being read once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return content()->tips()->text() == c.tip; }, 2000))
            << content()->tips()->text().toStdString();
        closeDialogs();
    }
    // A single training of two items has the encouragement of its type.
    TrainSettingDialogOptions single;
    single.basicTrainType = BasicTrainType::single;
    single.selectSingleContentList = std::vector<SelectSingleContent>{
        singleTrainItem("zh", 14, "声母"), singleTrainItem("ch", 15, "声母")};
    ASSERT_NE(open(TrainType::basic, single), nullptr);
    EXPECT_EQ(content()->tips()->text(), QStringLiteral("快快去测试，不然Tiko怎么给你建议呀"));
}

// Takes the future by value so that the coroutine's frame owns it. The lambdas below may be
// destroyed while the coroutine is still suspended, and a reference into their capture would then
// dangle.
QCoro::Task<QString> answerOf(QFuture<QString> future) {
    co_return co_await future;
}

// Two lookups overlap and are answered in reverse order. The promises stand in for slow queries,
// which puts the moment of each answer in the test's hands.
TEST(TrainTipsAreaTest, OnlyTheLatestLookupShowsAndAnEmptyTextShowsNoBox) {
    QPromise<QString> first;
    QPromise<QString> second;
    first.start();
    second.start();
    TrainTipsArea tips(appContext().tasks());
    const QString typeTip = QStringLiteral("类型的提示");
    tips.lookUp([future = first.future()] { return answerOf(future); }, typeTip, typeTip);
    // Nothing has been answered yet, so the area shows the text it was given for the waiting time.
    EXPECT_EQ(tips.text(), typeTip);
    tips.lookUp([future = second.future()] { return answerOf(future); }, typeTip, typeTip);
    second.addResult(QStringLiteral("zh的建议"));
    second.finish();
    settleTrainSetup();
    EXPECT_EQ(tips.text(), QStringLiteral("zh的建议"));
    // This answer belongs to the lookup that the second one replaced. It must be dropped, or a
    // slow answer for an earlier chip would overwrite the tip of the current one.
    first.addResult(QStringLiteral("z的建议"));
    first.finish();
    settleTrainSetup();
    EXPECT_EQ(tips.text(), QStringLiteral("zh的建议"));
    EXPECT_FALSE(tips.isHidden());

    QPromise<QString> empty;
    empty.start();
    // With nothing to show while waiting, the box hides at once, and an empty answer must not
    // bring it back.
    tips.lookUp([future = empty.future()] { return answerOf(future); }, QString(), QString());
    EXPECT_TRUE(tips.isHidden());
    empty.addResult(QString());
    empty.finish();
    settleTrainSetup();
    EXPECT_TRUE(tips.text().isEmpty());
    EXPECT_TRUE(tips.isHidden());
}

// Follows the switches through three openings. Pinyin and audio are stored and shared between the
// training kinds, while the comparison and the result time start afresh each time. The estimate is
// checked after the changes that affect it.
TEST_F(TrainSettingDialogTest, TheSwitchBoxOfEachTrainingKind) {
    testPreferences().putBool(PreferenceKeys::trainShowPinDefault, true);
    testPreferences().putBool(PreferenceKeys::trainPlayAudioDefault, true);
    testPreferences().remove(PreferenceKeys::trainVsResultDefault);
    ASSERT_NE(open(TrainType::basic), nullptr);
    EXPECT_EQ(content()->switchBox()->labels(), (QStringList{"显示拼音", "自动播放范音"}));
    // 100 words at 3 seconds each with the model audio make 300 seconds, or 5 minutes.
    EXPECT_EQ(content()->bottomBar()->minutes(), 5);
    tap(content()->switchBox()->switchOf(QStringLiteral("自动播放范音")));
    // 100 words without the model audio: 2.5 minutes, shown as 3; stored for the next panel.
    EXPECT_EQ(content()->bottomBar()->minutes(), 3);
    EXPECT_FALSE(content()->switchBox()->isOn(QStringLiteral("自动播放范音")));
    // The fallback is true, so reading false proves that the tap stored a value.
    EXPECT_FALSE(testPreferences().getBool(PreferenceKeys::trainPlayAudioDefault, true));
    tap(content()->switchBox()->switchOf(QStringLiteral("显示拼音")));
    EXPECT_FALSE(testPreferences().getBool(PreferenceKeys::trainShowPinDefault, true));
    closeDialogs();

    // Ten words are below the limit of 15, so the whole list is chosen and the estimates below can
    // count on 10.
    useFrequentWords(10, 0);
    ASSERT_NE(open(TrainType::intensity), nullptr);
    TrainSwitchBox* box = content()->switchBox();
    EXPECT_EQ(box->labels(),
              (QStringList{"显示拼音", "播放范音", "测试结果录音对比", "测试结果显示"}));
    // The stored switches came back; the comparison is on at every opening.
    EXPECT_FALSE(box->isOn(QStringLiteral("显示拼音")));
    EXPECT_FALSE(box->isOn(QStringLiteral("播放范音")));
    EXPECT_TRUE(box->isOn(QStringLiteral("测试结果录音对比")));
    EXPECT_EQ(box->timeText(), QStringLiteral("4.0"));
    // 10 words, comparison on, model audio off, 4 s: 10 x (3 + 2 + 1.33) x 1.6 / 60 = 1.69.
    EXPECT_EQ(content()->bottomBar()->minutes(), 2);
    tap(box->switchOf(QStringLiteral("测试结果录音对比")));
    EXPECT_FALSE(state().trainVsResult.value());
    // Without the comparison its 3 seconds drop out: 10 x (0 + 2 + 1.33) x 1.6 / 60 = 0.89, shown
    // as 1.
    EXPECT_EQ(content()->bottomBar()->minutes(), 1);
    // The dialog does not remember the comparison.
    EXPECT_FALSE(testPreferences().getBool(PreferenceKeys::trainVsResultDefault, false));

    world.toasts.clear();
    QStringList times;
    // From 4.0, six taps reach the upper limit of 10.0; the seventh changes nothing and brings the
    // toast.
    for (int i = 0; i < 7; ++i) {
        tap(content()->switchBox()->timePlus());
        times << content()->switchBox()->timeText();
    }
    EXPECT_EQ(times, (QStringList{"5.0", "6.0", "7.0", "8.0", "9.0", "10.0", "10.0"}));
    EXPECT_EQ(world.toasts, QStringList{"超限"});
    // Nine taps go from 10.0 down to 1.0 and the tenth is refused. The toasts were not cleared in
    // between, so the total is two.
    for (int i = 0; i < 10; ++i) {
        tap(content()->switchBox()->timeMinus());
    }
    EXPECT_EQ(content()->switchBox()->timeText(), QStringLiteral("1.0"));
    EXPECT_EQ(world.toasts.count(QStringLiteral("超限")), 2);
    // 10 x (0 + 2 + 0.33) x 1.6 / 60 = 0.62.
    EXPECT_EQ(content()->bottomBar()->minutes(), 1);
    closeDialogs();

    // The last dialog was left with the comparison off and the time at 1.0, so these values can
    // only come from a fresh start.
    ASSERT_NE(open(TrainType::intensity), nullptr);
    EXPECT_TRUE(state().trainVsResult.value());
    EXPECT_EQ(state().trainResultShowTime.value(), 4.0);
}

// Changes the range and the pinyin switch, resets, then closes. Reset returns to the whole type
// and its presets but reads the switches from the preferences, and since the tap has already
// stored its change, it does not undo that one.
TEST_F(TrainSettingDialogTest, TheHeadersResetAndClose) {
    testPreferences().putBool(PreferenceKeys::trainShowPinDefault, true);
    world.counts->byPhoneme = {{"zh", 57}};
    TrainSettingDialogOptions options;
    options.basicTrainType = BasicTrainType::flatTongue;
    ASSERT_NE(open(TrainType::basic, options), nullptr);
    EXPECT_EQ(content()->title(), QStringLiteral("平翘舌"));
    tapChip(QStringLiteral("zh"));
    tap(content()->switchBox()->switchOf(QStringLiteral("显示拼音")));
    ASSERT_EQ(shown().fixed, std::optional<int>(57));
    tap(content()->resetControl());
    EXPECT_EQ(world.toasts.last(), QStringLiteral("已重置设置~"));
    EXPECT_EQ(content()->rangeChips()->selectedIndex(), 0);
    // The stored pinyin switch (now off) comes back; the area offers the standard presets.
    EXPECT_FALSE(state().trainShowPy.value());
    EXPECT_EQ(
        shown(),
        (ShownCounts{
            {}, Tiles{{kBasic, 100}, {kMedium, 200}, {kCustom, 200}}, kBasic, kBasic, 100, true}));
    tap(content()->closeControl());
    window.settle();
    EXPECT_FALSE(dialogOpen());
    EXPECT_FALSE(world.anyPageOpened());
}

// What the desktop basic page was handed.
struct DesktopRun {
    // Flattened from the page's arguments so that each case can state its expected run in one line
    // and compare it in one go. The card's values stay empty when the run carries no card, as for
    // the overall training.
    BasicTrainType type;
    std::optional<int64_t> taskId;
    std::optional<int64_t> cardWordType;
    QString cardName;
    std::optional<int> wordCount;
    int subTypeIndex;
    bool showPinyin;
    bool autoPlay;
    bool operator==(const DesktopRun&) const = default;
};

DesktopRun desktopRunOf(const BasicTrainTestDesktopPageArgs& args) {
    const auto& card = args.trainTypeModelEntity;
    return {args.basicTrainType,
            args.taskId,
            card ? card->wordType : std::nullopt,
            card ? card->wordTypeName.value_or(QString()) : QString(),
            args.wordCount,
            args.subTypeIndex,
            args.showPinyin,
            args.autoPlay};
}

// Absent optional values print as -1, so a missing task or count stands out in a failure message.
std::ostream& operator<<(std::ostream& out, const DesktopRun& run) {
    return out << toString(run.type).toStdString() << " task " << run.taskId.value_or(-1)
               << " card " << run.cardWordType.value_or(-1) << " " << run.cardName.toStdString()
               << " words " << run.wordCount.value_or(-1) << " sub " << run.subTypeIndex
               << " pinyin " << run.showPinyin << " audio " << run.autoPlay;
}

// Runs from the dialog to the page's arguments. The options are filled by position, with the
// training type first, the picked items fourth and the task id fifth, so reordering that struct's
// members changes what these cases mean. In the expected runs, 4 is the position of the zh chip,
// 150 its medium preset, and 40 the single final's 37 words rounded up.
TEST_F(TrainSettingDialogTest, StartClosesTheDialogThenOpensTheBasicRunWithWhatWasChosen) {
    testPreferences().putBool(PreferenceKeys::trainShowPinDefault, true);
    testPreferences().putBool(PreferenceKeys::trainPlayAudioDefault, true);
    world.counts->byPhoneme = {{"zh", 150}, {"ang", 37}};
    const struct Case {
        const char* name;
        TrainSettingDialogOptions options;
        const char* chip;
        bool chooseMedium;
        bool pinyinOff;
        DesktopRun run;
    } cases[] = {
        {"the overall training",
         {},
         nullptr,
         false,
         false,
         {BasicTrainType::all, {}, {}, {}, 100, 0, true, true}},
        {"a chip's medium preset without pinyin",
         {BasicTrainType::flatTongue, {}, {}, {}, {}},
         "zh",
         true,
         true,
         {BasicTrainType::flatTongue, {}, 1, "平翘舌", 150, 4, false, true}},
        {"a task's training",
         {BasicTrainType::nasalSound, {}, {}, {}, 61},
         nullptr,
         false,
         false,
         {BasicTrainType::nasalSound, 61, 2, "前后鼻音", 100, 0, true, true}},
        {"a single training",
         {BasicTrainType::single, {}, {}, std::vector<SelectSingleContent>{{"ang", 47, "韵母"}}, 7},
         nullptr,
         false,
         false,
         {BasicTrainType::single, 7, 7, "单项训练", 40, 0, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the check at 99 ms would find the page of the case before.
        world.desktopBasic.reset();
        ASSERT_NE(open(TrainType::basic, c.options), nullptr);
        if (c.chip) {
            tapChip(QString::fromUtf8(c.chip));
        }
        if (c.chooseMedium) {
            tap(content()->wordCountArea()->tile(kMedium)->chooser());
        }
        if (c.pinyinOff) {
            tap(content()->switchBox()->switchOf(QStringLiteral("显示拼音")));
        }
        if (std::string(c.name) == "a chip's medium preset without pinyin") {
            ASSERT_TRUE(saveControlGrab(*content(), QStringLiteral("train_setting_dialog_basic")));
        }
        EXPECT_EQ(content()->bottomBar()->buttonText(), QStringLiteral("基础训练"));
        tap(content()->bottomBar()->startButton());
        window.settle();
        // The dialog goes first; the page follows after 100 ms.
        EXPECT_FALSE(dialogOpen());
        // The delay runs on the manual scheduler, so no real time is involved, and the two
        // advances pin the opening to exactly 100 ms.
        delays->advance(99ms);
        EXPECT_FALSE(world.desktopBasic);
        delays->advance(1ms);
        ASSERT_TRUE(world.desktopBasic);
        EXPECT_EQ(desktopRunOf(*world.desktopBasic), c.run);
        if (c.options.basicTrainType == BasicTrainType::single) {
            const TrainTypeModelEntity& card = *world.desktopBasic->trainTypeModelEntity;
            // The card has to carry the picked items along, because the word count and the type
            // alone would not tell the page what to train.
            ASSERT_TRUE(card.selectSingleContentList);
            EXPECT_EQ(card.selectSingleContentList->front().content, QStringLiteral("ang"));
        }
        closeDialogs();
        // The case that turns pinyin off has stored that choice, and the cases after it expect
        // pinyin to be on.
        testPreferences().putBool(PreferenceKeys::trainShowPinDefault, true);
    }
}

// By keyboard alone: Tab goes round the dialog's own controls, never to the page behind, and
// Enter or Space starts the training as the start button does.
TEST_F(TrainSettingDialogTest, TabStaysInTheDialogAndEnterOrSpaceStarts) {
    const KeyboardFocusRing ring;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key == Qt::Key_Space ? "Space" : "Enter");
        world.desktopBasic.reset();
        // Qt gives keyboard focus to widgets of the active window only, so the key presses below
        // depend on this.
        window.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window.window));
        // A focusable control on the page, placed there to tempt the focus out of the dialog and
        // later to receive the key that the dialog should take.
        auto* behind = new QPushButton(QStringLiteral("页面"), window.page);
        behind->show();
        behind->setFocus();
        DialogContent* dialog = open(TrainType::basic);
        ASSERT_NE(dialog, nullptr);
        QWidget* first = nullptr;
        // Tabs until the focus comes back to the control it reached first. The bound of 40 keeps a
        // focus that never returns there from looping forever, and the check after the loop
        // reports it.
        for (int step = 0; step < 40; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            ASSERT_TRUE(dialog->isAncestorOf(focused)) << "step " << step;
            EXPECT_NE(ring.ringed(), nullptr) << "step " << step;
            if (focused == first) {
                break;
            }
            first = first ? first : focused;
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << "the focus went round";
        if (key == Qt::Key_Return) {
            saveControlGrab(window.window, QStringLiteral("train_setting_dialog_tab_ring"));
        }
        // The focus is on the first control of the round, so going backwards must wrap to another
        // control of the dialog and not step out to the page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(dialog->isAncestorOf(QApplication::focusWidget()));

        // Enter over the dialog, from the page behind it.
        behind->setFocus();
        tapper.passDebounce(behind);
        // The key goes to the page's own button, yet it is the training that has to start: an open
        // dialog answers Enter and Space even when the focus has slipped behind it.
        QTest::keyClick(behind, key);
        settleTrainSetup();
        window.settle();
        EXPECT_FALSE(dialogOpen());
        delays->advance(100ms);
        ASSERT_TRUE(world.desktopBasic);
        EXPECT_EQ(world.desktopBasic->basicTrainType, BasicTrainType::all);
        closeDialogs();
        // Each round adds its own button to the page, so this one is removed before the next.
        delete behind;
    }
}

// The frequent list of 30 gives its basic preset of 10, and the collected list of 12 is short
// enough to be taken whole. Besides the words, the test checks that the changed switches and time
// reach the page.
TEST_F(TrainSettingDialogTest, StartHandsTheLowestWordsOfTheListToTheIntensiveRun) {
    useFrequentWords(30, 12);
    // A copy, not a reference, because it must keep the order from before the trainings for the
    // comparison at the end.
    const std::vector<TestWord> frequentBefore =
        globalProvider().read(frequentWordProvider).testWords;
    const struct Case {
        IntensiveTrainType type;
        std::optional<int64_t> taskId;
        QString title;
        std::size_t words;
    } cases[] = {
        {IntensiveTrainType::frequent, 5, "常错字词强化训练", 10},
        {IntensiveTrainType::collect, std::nullopt, "收藏字词强化训练", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        world.intensive.reset();
        TrainSettingDialogOptions options;
        options.intensiveTrainType = c.type;
        options.taskId = c.taskId;
        ASSERT_NE(open(TrainType::intensity, options), nullptr);
        if (c.type == IntensiveTrainType::frequent) {
            ASSERT_TRUE(
                saveControlGrab(*content(), QStringLiteral("train_setting_dialog_intensive")));
        }
        tap(content()->switchBox()->switchOf(QStringLiteral("测试结果录音对比")));
        tap(content()->switchBox()->timePlus());
        EXPECT_EQ(content()->bottomBar()->buttonText(), QStringLiteral("强化训练"));
        tap(content()->bottomBar()->startButton());
        delays->advance(100ms);
        ASSERT_TRUE(world.intensive);
        const IntensiveTrainTestDesktopPageArgs& run = *world.intensive;
        EXPECT_EQ(run.intensiveTrainType, c.type);
        EXPECT_EQ(run.title, c.title);
        EXPECT_EQ(run.taskId, c.taskId);
        EXPECT_FALSE(run.vsResult);
        // One tap on plus from the starting 4.0.
        EXPECT_EQ(run.resultShowTime, 5.0);
        EXPECT_EQ(run.showPinyin, state().trainShowPy.value());
        EXPECT_EQ(run.autoPlay, state().trainAutoPlay.value());
        ASSERT_TRUE(run.wordsList);
        ASSERT_EQ(run.wordsList->size(), c.words);
        for (const TestWord& word : *run.wordsList) {
            // The scores of 30 words are 0 to 29, each once, so the ten lowest are exactly those
            // under 10. The same holds for all 12 collected words with scores 0 to 11.
            EXPECT_LT(word.score, static_cast<double>(c.words)) << word.word.toStdString();
        }
        closeDialogs();
    }
    // The shared list keeps its own order.
    const std::vector<TestWord>& frequentAfter =
        globalProvider().read(frequentWordProvider).testWords;
    // Choosing the lowest words must work on a copy; sorting the provider's list in place would
    // reorder it for everything else that reads it.
    ASSERT_EQ(frequentAfter.size(), frequentBefore.size());
    for (std::size_t i = 0; i < frequentAfter.size(); ++i) {
        EXPECT_EQ(frequentAfter[i].word, frequentBefore[i].word);
    }
}

// Three ways to end up with nothing to train: a sub-type, a picked item and an empty list. All
// must leave the dialog open and explain themselves with a single toast.
TEST_F(TrainSettingDialogTest, NoWordsForTheRangeRefusesToStart) {
    world.counts->byPhoneme = {{"zh", 0}};
    const struct Case {
        const char* name;
        TrainType mode;
        TrainSettingDialogOptions options;
        const char* chip;
    } cases[] = {
        {"a sub-type", TrainType::basic, {BasicTrainType::flatTongue, {}, {}, {}, {}}, "zh"},
        {"a single training",
         TrainType::basic,
         {BasicTrainType::single, {}, {}, std::vector<SelectSingleContent>{{"zh", 14, "声母"}}, {}},
         nullptr},
        {"an empty list", TrainType::intensity, {}, nullptr},
    };
    useFrequentWords(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.toasts.clear();
        ASSERT_NE(open(c.mode, c.options), nullptr);
        if (c.chip) {
            tapChip(QString::fromUtf8(c.chip));
        }
        ASSERT_FALSE(content()->bottomBar()->isStartEnabled());
        ASSERT_NE(content()->wordCountArea()->notice(), nullptr);
        if (c.mode == TrainType::basic && c.chip) {
            ASSERT_TRUE(
                saveControlGrab(*content(), QStringLiteral("train_setting_dialog_no_words")));
        }
        // The button still reacts to a tap while start is not enabled, since that tap is what
        // brings the message.
        tap(content()->bottomBar()->startButton());
        // Twice the delay after which a page would open, so a start that slipped through would
        // show up in the check below.
        delays->advance(200ms);
        EXPECT_TRUE(dialogOpen());
        EXPECT_FALSE(world.anyPageOpened());
        EXPECT_EQ(world.toasts, QStringList{kTrainSetupNoWordsMessage});
        closeDialogs();
    }
}

// ---- the sheet

class TrainBottomSheetTest : public RootNavigatorWindowTest {
protected:
    // Runs after the members are built, so the world's fakes are in place before the window opens.
    // The portrait size gives the sheet a phone-like window.
    void SetUp() override { open({480, 960}); }

    // The sheet slides in as a route, so its 300 ms animation is advanced by hand before the
    // rebuilds run. The result is null if the top page holds no sheet.
    SheetContent* openSheet(TrainType mode, TrainBottomSheetOptions options = {}) {
        appContext().controls().trainBottomSheet(mode, options);
        animations_.advance(300);
        settleTrainSetup();
        return content();
    }
    SheetContent* content() const { return topPage()->findChild<SheetContent*>(); }
    // Pops until only the root page is left, finishing each closing animation before the next pop.
    // With no sheet open it merely settles.
    void closeSheet() {
        while (routeCount() > 1) {
            navigator_->pop();
            animations_.advance(300);
        }
        settleTrainSetup();
    }
    void tap(QWidget* control) {
        ASSERT_NE(control, nullptr);
        tapper.tap(control);
        settleTrainSetup();
    }
    ShownCounts shown() {
        return shownCounts(content()->wordCountArea(), content()->bottomBar(), state());
    }
    static TrainBottomSheetState& state() {
        return appContext().controls().state.trainBottomSheet();
    }

    // Declared before `context` for the same reason as in the dialog's fixture: building the
    // context fills it in.
    ManualDelayScheduler* delays = nullptr;
    TestAppContext context{ownedScheduler(delays)};
    TrainSetupWorld world;
    ControlsTapper tapper;
};

// The sheet follows the dialog's rules for counts, but takes its range from the card it is given.
// The final er is the exception, with a fixed 100 even though the fake answers 57.
TEST_F(TrainBottomSheetTest, TheWordCountAreaFollowsTheCardsRange) {
    TrainTypeModelEntity other = basicCard(BasicTrainType::other);
    TrainTypeModelEntity nasal = basicCard(BasicTrainType::nasalSound);
    TrainTypeModelEntity single = basicCard(BasicTrainType::single);
    single.selectSingleContentList =
        std::vector<SelectSingleContent>{singleTrainItem("zh", 14, "声母")};
    const struct Case {
        const char* name;
        TrainTypeModelEntity card;
        const char* chip;
        int64_t count;
        ShownCounts shown;
    } cases[] = {
        {"a chip of 57", nasal, "ang", 57, {57, {}, {}, kAll, 57, true}},
        {"a chip of 150",
         nasal,
         "ang",
         150,
         {{}, Tiles{{kBasic, 100}, {kMedium, 150}}, kBasic, kBasic, 100, true}},
        {"a chip without words", nasal, "ang", 0, {0, {}, {}, kAll, 0, false}},
        {"the final er is 100 whatever the count", other, "er", 57, {100, {}, {}, kAll, 100, true}},
        {"a single training of 37", single, nullptr, 37, {40, {}, {}, kAll, 40, true}},
        {"a single training of 101",
         single,
         nullptr,
         101,
         {{}, Tiles{{kBasic, 100}, {kMedium, 101}}, kBasic, kBasic, 100, true}},
        {"a single training without words", single, nullptr, 0, {0, {}, {}, kAll, 0, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three get the case's count, er included, so that its expected 100 cannot have come
        // from the fake.
        world.counts->byPhoneme = {{"ang", c.count}, {"er", c.count}, {"zh", c.count}};
        TrainBottomSheetOptions options;
        options.basicTrainType = static_cast<BasicTrainType>(*c.card.wordType);
        options.trainTypeModelEntity = c.card;
        ASSERT_NE(openSheet(TrainType::basic, options), nullptr);
        if (c.chip) {
            TrainRangeChips* chips = content()->rangeChips();
            ASSERT_NE(chips, nullptr);
            tap(chips->chip(chipOf(chips, QString::fromUtf8(c.chip))));
        } else {
            ASSERT_NE(content()->singleScope(), nullptr);
            EXPECT_EQ(content()->singleScope()->text(), QStringLiteral("声母zh"));
        }
        EXPECT_EQ(shown(), c.shown);
        // The fixed bar exists exactly when there is a fixed count, including a count of 0.
        EXPECT_EQ(content()->wordCountArea()->fixedBar() != nullptr, c.shown.fixed.has_value());
        closeSheet();
    }
}

// Starts from the records, where the sheet lists every training as a card and none is given
// beforehand. Card, chip and preset are chosen by tapping, and the mobile page must receive all
// three.
TEST_F(TrainBottomSheetTest, FromTheRecordsTheCardsChooseTheTrainingAndTheStartTakesIt) {
    testPreferences().putBool(PreferenceKeys::trainShowPinDefault, false);
    testPreferences().putBool(PreferenceKeys::trainPlayAudioDefault, true);
    world.counts->byPhoneme = {{"zh", 150}};
    TrainBottomSheetOptions options;
    options.enterFromRecords = true;
    ASSERT_NE(openSheet(TrainType::basic, options), nullptr);
    // The overall training is chosen first: no chips, the standard presets.
    ASSERT_GE(content()->cards().size(), 7);
    EXPECT_EQ(state().selectedTrainTypeEntity->wordType, 0);
    EXPECT_EQ(content()->rangeChips(), nullptr);
    ASSERT_TRUE(saveControlGrab(*topPage(), QStringLiteral("train_bottom_sheet_records")));
    // The flat and retroflex card (the second of the six behind the overall one).
    int flatCard = -1;
    // The card's position is looked up in the same list the sheet's cards are expected to follow,
    // so the test does not fix a place for it. This holds only while the sheet shows that list in
    // its own order.
    const std::vector<TrainTypeModelEntity> listed = TrainData().getTrainTypes(nullptr, nullptr);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        if (listed[i].wordType == 1) {
            flatCard = static_cast<int>(i);
        }
    }
    ASSERT_GE(flatCard, 0);
    tap(content()->cards().at(flatCard));
    EXPECT_EQ(state().currentTrainSubType.value(), TrainSubType(BasicTrainType::flatTongue));
    TrainRangeChips* chips = content()->rangeChips();
    ASSERT_NE(chips, nullptr);
    tap(chips->chip(chipOf(chips, QStringLiteral("zh"))));
    EXPECT_EQ(state().selectedSubTypeCount.value(), 150);
    tap(content()->wordCountArea()->tile(kMedium)->chooser());
    EXPECT_EQ(content()->bottomBar()->buttonText(), QStringLiteral("开始训练"));
    tap(content()->bottomBar()->startButton());
    // Only the root page is left: the sheet has gone before the delay that precedes the page
    // begins to count.
    EXPECT_EQ(routeCount(), 1);
    delays->advance(100ms);
    ASSERT_TRUE(world.mobileBasic);
    const BasicTrainTestPageArgs& run = *world.mobileBasic;
    EXPECT_EQ(run.basicTrainType, BasicTrainType::flatTongue);
    EXPECT_EQ(run.subTypeIndex, 4);
    EXPECT_EQ(run.wordCount, 150);
    EXPECT_FALSE(run.showPinyin);
    EXPECT_TRUE(run.autoPlay);
    EXPECT_FALSE(run.taskId);
    ASSERT_TRUE(run.trainTypeModelEntity);
    EXPECT_EQ(run.trainTypeModelEntity->wordType, 1);
}

// First the two cards over the shared lists, then a list handed to the sheet directly, and last
// what the sheet remembers from one opening to the next.
TEST_F(TrainBottomSheetTest, IntensiveCardsSwitchTheListAndTheStartDrawsFromIt) {
    useFrequentWords(40, 0);
    TrainBottomSheetOptions options;
    options.enterFromRecords = true;
    ASSERT_NE(openSheet(TrainType::intensity, options), nullptr);
    ASSERT_EQ(content()->cards().size(), 2);
    EXPECT_EQ(shown().tiles, (Tiles{{kBasic, 10}, {kMedium, 20}, {kCustom, 20}}));
    // The collected words are none: the card only says so.
    tap(content()->cards().at(1));
    EXPECT_EQ(world.toasts, QStringList{"暂无收藏字词"});
    // The refused tap must leave the previous list chosen, not an empty one.
    EXPECT_EQ(state().currentTrainSubType.value(), TrainSubType(IntensiveTrainType::frequent));

    // A ready list: both cards take it, and the start draws its lowest words.
    closeSheet();
    TrainBottomSheetOptions ready;
    ready.intensiveTrainType = IntensiveTrainType::weakness;
    ready.intensiveTrainWords = scoredWords(20, QStringLiteral("弱"));
    ASSERT_NE(openSheet(TrainType::intensity, ready), nullptr);
    // Twenty words fall between 15 and 29, so the basic preset is two thirds of them: 13.33,
    // rounded down to 13.
    EXPECT_EQ(shown().tiles, (Tiles{{kBasic, 13}, {kMedium, 20}}));
    tap(content()->switchBox()->switchOf(QStringLiteral("测试结果录音对比")));
    // Unlike the dialog, the sheet stores the comparison. The fallback is true, so false can only
    // be a stored value.
    EXPECT_FALSE(testPreferences().getBool(PreferenceKeys::trainVsResultDefault, true));
    tap(content()->bottomBar()->startButton());
    delays->advance(100ms);
    // The sheet opens its intensive training through the same builder as the dialog, so the same
    // record catches it.
    ASSERT_TRUE(world.intensive);
    EXPECT_EQ(world.intensive->title, QStringLiteral("薄弱字词强化训练"));
    EXPECT_EQ(world.intensive->intensiveTrainType, IntensiveTrainType::weakness);
    EXPECT_FALSE(world.intensive->taskId);
    EXPECT_FALSE(world.intensive->vsResult);
    ASSERT_EQ(world.intensive->wordsList->size(), 13u);

    // The sheet remembers the comparison at its next opening.
    ASSERT_NE(openSheet(TrainType::intensity, ready), nullptr);
    EXPECT_FALSE(state().trainVsResult.value());
}

// The weakness training is opened without a word list of its own, which leaves it nothing to draw
// from.
TEST_F(TrainBottomSheetTest, NoWordsForTheRangeRefusesToStart) {
    TrainBottomSheetOptions weakness;
    weakness.intensiveTrainType = IntensiveTrainType::weakness;
    ASSERT_NE(openSheet(TrainType::intensity, weakness), nullptr);
    ASSERT_FALSE(content()->bottomBar()->isStartEnabled());
    tap(content()->bottomBar()->startButton());
    delays->advance(200ms);
    // The root page and the sheet: the refusal keeps the sheet open.
    EXPECT_EQ(routeCount(), 2);
    EXPECT_FALSE(world.anyPageOpened());
    EXPECT_EQ(world.toasts, QStringList{kTrainSetupNoWordsMessage});
}

// Follows one reselection all the way: the sheet closes, the picker opens after a delay, a
// syllable is confirmed there, and a new sheet opens for it.
TEST_F(TrainBottomSheetTest, AReselectionGoesThroughThePickerAndOpensTheSheetAgain) {
    OnlineParamModel remote = globalProvider().read(onlineParamProvider);
    SingleTrainParamsEntity singleSwitch;
    singleSwitch.switchStr = QStringLiteral("on");
    singleSwitch.pyGroupSwitch = QStringLiteral("on");
    // The rest of the remote parameters is read first and kept; only the part for the single
    // training is replaced before the model is published.
    remote.single_train_params = singleSwitch;
    globalProvider().readNotifier(onlineParamProvider).setState(remote);
    // A saved choice from elsewhere would replace the default initial that the rest of the test
    // builds on.
    testPreferences().remove(PreferenceKeys::singleTrainRecord);
    TrainBottomSheetOptions options;
    options.enterFromRecords = true;
    ASSERT_NE(openSheet(TrainType::basic, options), nullptr);
    // Given the same switches as the sheet sees through the provider, so that the position found
    // here is also the card's position in the sheet.
    const std::vector<TrainTypeModelEntity> listed =
        TrainData().getTrainTypes(nullptr, &singleSwitch);
    const auto single = std::find_if(listed.begin(), listed.end(),
                                     [](const auto& card) { return card.wordType == 7; });
    ASSERT_NE(single, listed.end());
    tap(content()->cards().at(static_cast<int>(single - listed.begin())));
    // Nothing was saved: the single training starts from the initial b.
    ASSERT_NE(content()->singleScope(), nullptr);
    EXPECT_EQ(content()->singleScope()->text(), QStringLiteral("声母b"));
    ASSERT_TRUE(saveControlGrab(*topPage(), QStringLiteral("train_bottom_sheet_single")));

    tap(content()->singleScope()->reselectText());
    animations_.advance(300);
    EXPECT_EQ(routeCount(), 1);
    delays->advance(99ms);
    // The animation is advanced here as well, so a picker pushed too early would already count as
    // a route.
    animations_.advance(300);
    EXPECT_EQ(routeCount(), 1);
    delays->advance(1ms);
    animations_.advance(300);
    // The picker stands on the root navigator, on the page of the initial b.
    ASSERT_EQ(routeCount(), 2);
    auto* picker = topPage()->findChild<SingleContent*>();
    ASSERT_NE(picker, nullptr);
    settleTrainSetup();
    EXPECT_EQ(picker->state().args().selectType, 1);
    EXPECT_EQ(picker->state().selectSmYmList.value(), QStringList{QStringLiteral("b")});

    // Set before the confirmation, because the sheet that follows asks for them as it opens. The
    // fake answers a query for length 1 with the first number and any other query with the second.
    world.counts->combinedCharacters = 20;
    world.counts->combinedWords = 30;
    tap(picker->tab(1));
    // Row 14 is zh, the same number that the items for zh carry elsewhere in these tests.
    tap(picker->groupRow(14));  // zh
    const std::vector<SyPyBean>& syllables = picker->state().groupPyList;
    // The syllable is searched for by its spelling, so the test does not depend on its place
    // within the group.
    const auto zhang = std::find_if(syllables.begin(), syllables.end(),
                                    [](const SyPyBean& bean) { return bean.py == u"zhang"; });
    ASSERT_NE(zhang, syllables.end());
    tap(picker->pyTapTarget(static_cast<int>(zhang - syllables.begin())));
    tap(picker->combinationConfirmButton());
    animations_.advance(300);
    settleTrainSetup();
    // The picker gave way to the setup sheet of the chosen syllable.
    ASSERT_EQ(routeCount(), 2);
    ASSERT_NE(content(), nullptr);
    // The first sheet was opened from the records; the one that comes after the picker is opened
    // for a given choice instead and must not inherit that.
    EXPECT_FALSE(state().enteredFromRecords);
    ASSERT_NE(content()->singleScope(), nullptr);
    EXPECT_EQ(content()->singleScope()->text(), QStringLiteral("zhang"));
    // Characters and longer words are added, 20 + 30 = 50; the state keeps this plain sum while
    // the area shows it rounded up to 60.
    EXPECT_EQ(state().selectedSubTypeCount.value(), 50);
    EXPECT_EQ(shown().fixed, std::optional<int>(60));
}

}  // namespace
