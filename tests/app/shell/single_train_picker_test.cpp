/*
 * Drives the single-item training picker in its two forms, a desktop dialog and a bottom sheet, by
 * tapping its controls and reading back its state, toasts and confirmations. Helpers write the
 * remote parameters and the training scores into the providers before a picker opens, and the
 * picker takes its selection limit, combination page and weak tags from them. Confirmed choices
 * reach a recorder, at once from the sheet and after a delay from the dialog. Delays and, where a
 * test needs it, animations run on hand-advanced clocks, so timing checks do not depend on real
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include <QFile>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include "common/provider/app_providers.h"
#include "common/provider/practice_provider.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/service_locator.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/sheet/persistent_header.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "service/online_args/online_param_provider.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/modal_sheet_test_fixture.h"
#include "support/provider_container.h"
#include "support/slidable_animation_driver.h"
#include "support/test_app_context.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/bottom_train_single_sheet.h"
#include "widget/dialog/desktop_dialog/single_train_desktop_dialog.h"

namespace {

using SizeExtension::setWidth;

// The context's providers with the remote parameters and the practice state in place.
void installPickerProviders() {
    installProviderContainer();
    setupServiceLocator(getIt());
}

// One confirmation as the caller hears it.
struct Confirmed {
    // The tests see 1 for a choice of initials and finals and 3 for a syllable picked under a
    // final's group; a given choice of type 2 stands for a syllable under an initial's group.
    // combinePy carries the picked syllable, such as "jiu".
    int selectType = 0;
    std::vector<SelectSingleContent> list;
    QString combinePy;
};

// An argument of nullopt leaves its field absent, which the tests treat as a case of its own,
// apart from "off" or 0.
SingleTrainParamsEntity singleParams(std::optional<QString> pyGroupSwitch,
                                     std::optional<int64_t> multiSelectMaxCount,
                                     std::optional<int64_t> weaknessCount = std::nullopt) {
    SingleTrainParamsEntity params;
    params.pyGroupSwitch = std::move(pyGroupSwitch);
    params.multiSelectMaxCount = multiSelectMaxCount;
    params.weaknessCount = weaknessCount;
    return params;
}

// Replaces the single-training parameters and keeps the rest of the remote model. Passing nullopt
// removes them altogether. Tests call it before opening a picker.
void useSingleParams(std::optional<SingleTrainParamsEntity> params) {
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    OnlineParamModel model = remote.state();
    model.single_train_params = std::move(params);
    remote.setState(model);
}

// Works like useSingleParams, for the scores the weak tags are worked out from; nullopt means no
// scores at all.
void useScores(std::optional<TrainDataWithScore> scores) {
    Practice& practice = globalProvider().readNotifier(practiceProvider);
    PracticeModel model = practice.state();
    model.trainDataWithScore = std::move(scores);
    practice.setState(model);
}

// Indexes run over the initials and then the finals: 0 to 22 are initials and 23 onwards are
// finals. So item("b", 0) gets the title "声母" and item("a", 23) the title "韵母". The caller must
// give an index that fits the content, as nothing here compares them.
SelectSingleContent item(const char* content, int64_t index) {
    return {QString::fromUtf8(content), index,
            index < 23 ? QStringLiteral("声母") : QStringLiteral("韵母")};
}

// Flattens a list to one string in its own order, for example "b 0 声母 | zh 14 声母", so a single
// comparison covers content, index, title and order.
QString describe(const std::vector<SelectSingleContent>& list) {
    QStringList parts;
    for (const SelectSingleContent& entry : list) {
        parts.append(entry.content + u' ' + QString::number(entry.index) + u' ' + entry.title);
    }
    return parts.join(QStringLiteral(" | "));
}

// Searches the syllables of the group that is current now, so a position is good only until
// another group is tapped. The result doubles as the chip index for pyChip and pyTapTarget; -1
// means the group does not have the syllable.
int positionOfPy(SingleTrainPickerView& view, const QString& py) {
    const std::vector<SyPyBean>& members = view.state().groupPyList;
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].py == py) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Common ground for the tests that show a picker directly or through the dialog. Each starts with
// neither single-training parameters nor scores, and with window metrics fixed at 1280 by 960 so
// that setWidth gives the same sizes on every machine. Toasts and confirmations are gathered in
// members, which a test looping over cases must clear itself if it counts them.
class SingleTrainPickerTest : public testing::Test {
protected:
    SingleTrainPickerTest() : context_(ownedScheduler(scheduler_)) {
        installPickerProviders();
        useSingleParams(std::nullopt);
        useScores(std::nullopt);
        // toastContext_ is the receiver, so the connection ends when the fixture's member is
        // destroyed and a later toast cannot call into a finished test.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext_,
                         [this](const ToastEntry& entry) { toasts_ << entry.message; });
    }
    void SetUp() override {
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(1280, 960), 1.0};
        });
    }
    void TearDown() override {
        SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
    }

    // The callback captures this, so a picker holding it must not confirm after the fixture is
    // gone. Confirmations are appended, which lets a test tell a single one from a repeated one.
    SingleTrainConfirm recorder() {
        return [this](int selectType, std::vector<SelectSingleContent> list, QString combinePy) {
            confirmed_.push_back({selectType, std::move(list), std::move(combinePy)});
        };
    }

    // The picker of a form, shown in a window of its own with its syllables read.
    std::unique_ptr<SingleTrainPickerView> openPicker(bool sheet,
                                                      std::vector<SelectSingleContent> list = {},
                                                      int selectType = 0,
                                                      const QString& alphabet = QString()) {
        // The two forms differ in what they accept: the sheet is given selectType, while the
        // dialog has no such argument and the value passed here is dropped for it. The widths 375
        // and 580 are design sizes that setWidth scales to the window metrics of SetUp.
        std::unique_ptr<SingleTrainPickerView> view;
        if (sheet) {
            view = std::make_unique<SingleContent>(appContext().controls(), selectType,
                                                   std::move(list), recorder(), 900, alphabet);
        } else {
            view = std::make_unique<SingleTrainDialogContent>(appContext().controls(), recorder(),
                                                              std::move(list), alphabet);
        }
        view->resize(qRound(setWidth(sheet ? 375 : 580)), view->sizeHint().height());
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        QCoreApplication::processEvents();
        return view;
    }

    // Taps in the order given, which matters for the results: the limit refuses the later taps,
    // and a second tap on a chosen item may take it out again.
    void tapChips(SingleTrainPickerView& view, const QStringList& items) {
        for (const QString& entry : items) {
            tapper_.tap(view.smYmTapTarget(entry));
        }
    }

    // Must stay declared before context_. Members are initialised in declaration order, and
    // building context_ makes ownedScheduler fill this pointer; if it came later, its nullptr
    // initialiser would wipe the pointer out. The scheduler is not owned here.
    ManualDelayScheduler* scheduler_ = nullptr;
    TestAppContext context_;
    ControlsTapper tapper_;
    QObject toastContext_;
    QStringList toasts_;
    std::vector<Confirmed> confirmed_;
};

// Taps seven initials in a row against limits of 2, 4 and 6. With neither a remote limit nor any
// parameters the picker falls back to 4.
TEST_F(SingleTrainPickerTest, BothFormsTakeTheRemoteLimitAndFourWithoutOne) {
    const struct {
        const char* name;
        std::optional<SingleTrainParamsEntity> params;
        int limit;
    } cases[] = {
        {"no single-training parameters", std::nullopt, 4},
        {"parameters without a limit", singleParams(QStringLiteral("on"), std::nullopt), 4},
        {"a limit of 2", singleParams(QStringLiteral("on"), 2), 2},
        {"a limit of 6", singleParams(std::nullopt, 6), 6},
    };
    const QStringList taps{"b", "p", "m", "f", "d", "t", "n"};
    for (const bool sheet : {false, true}) {
        for (const auto& c : cases) {
            const std::string name = std::string(sheet ? "sheet, " : "dialog, ") + c.name;
            useSingleParams(c.params);
            // One fixture serves all rounds, so the toasts of the previous round have to go before
            // this one is counted.
            toasts_.clear();
            auto view = openPicker(sheet);
            EXPECT_EQ(view->state().multiSelectMaxCount, c.limit) << name;
            tapChips(*view, taps);
            // The first taps win: with a limit of 2 the selection is "b", "p". "n" is the seventh
            // tap and lies beyond even the limit of 6, so its chip must stay unchosen in each
            // case.
            EXPECT_EQ(view->state().selectSmYmList.value(), taps.mid(0, c.limit)) << name;
            EXPECT_EQ(view->smYmChip(QStringLiteral("n"))->chosen(), false) << name;
            EXPECT_TRUE(view->selectedLine()->isVisible()) << name;
            EXPECT_TRUE(view->selectedLine()->displayedText().startsWith(
                QStringLiteral("已选（可多选，上限%1个）：").arg(c.limit)))
                << name;
            // With a limit of 4, three of the seven taps are refused. The sheet shows the toast
            // once for each of them, while the dialog refuses silently.
            const int refused = static_cast<int>(taps.size()) - c.limit;
            EXPECT_EQ(toasts_.count(QStringLiteral("已超过勾选上限")), sheet ? refused : 0) << name;
        }
    }
}

// The combination page appears just for the value "on"; absent parameters, an absent switch and
// "off" all leave a single page. Without the page, tabBar and groupColumn are null, so callers
// must not tap a tab unless the switch is on.
TEST_F(SingleTrainPickerTest, TheCombinationPageAndTabBarNeedTheRemoteSwitchOn) {
    const struct {
        const char* name;
        std::optional<SingleTrainParamsEntity> params;
        bool combination;
    } cases[] = {
        {"no parameters", std::nullopt, false},
        {"switch absent", singleParams(std::nullopt, 4), false},
        {"switch off", singleParams(QStringLiteral("off"), 4), false},
        {"switch on", singleParams(QStringLiteral("on"), 4), true},
    };
    for (const bool sheet : {false, true}) {
        for (const auto& c : cases) {
            const std::string name = std::string(sheet ? "sheet, " : "dialog, ") + c.name;
            useSingleParams(c.params);
            auto view = openPicker(sheet);
            EXPECT_EQ(view->tabBar() != nullptr, c.combination) << name;
            EXPECT_EQ(view->groupColumn() != nullptr, c.combination) << name;
            EXPECT_EQ(view->findChild<QStackedWidget*>()->count(), c.combination ? 2 : 1) << name;
            if (c.combination) {
                tapper_.tap(view->tab(1));
                EXPECT_EQ(view->state().tabIndex.value(), 1) << name;
                EXPECT_TRUE(view->currentPage()->isAncestorOf(view->groupColumn())) << name;
            }
        }
    }
}

TEST_F(SingleTrainPickerTest, TheLastChosenItemLeavesOnlyThroughTheClearControl) {
    auto view = openPicker(false);
    EXPECT_FALSE(view->selectedLine()->isVisible());
    EXPECT_TRUE(view->multiConfirmDimmed());
    tapChips(*view, {"zh"});
    EXPECT_FALSE(view->multiConfirmDimmed());
    // A second tap on the sole choice is ignored, so the selection cannot be emptied this way.
    tapChips(*view, {"zh"});
    EXPECT_EQ(view->state().selectSmYmList.value(), QStringList{"zh"});
    // With "a" added there are two choices, and now the tap on "zh" does remove it. Only the count
    // at the time of the tap decides, not which item was chosen first.
    tapChips(*view, {"a", "zh"});
    EXPECT_EQ(view->state().selectSmYmList.value(), QStringList{"a"});
    EXPECT_TRUE(view->smYmChip(QStringLiteral("a"))->chosen());
    EXPECT_FALSE(view->smYmChip(QStringLiteral("zh"))->chosen());
    tapper_.tap(view->clearButton());
    EXPECT_TRUE(view->state().selectSmYmList.value().isEmpty());
    EXPECT_FALSE(view->selectedLine()->isVisible());
    EXPECT_TRUE(view->multiConfirmDimmed());
    tapper_.tap(view->multiConfirmButton());
    // One second is well past the 300 ms the dialog waits before handing a choice on, so an empty
    // list here means that no confirmation was scheduled.
    scheduler_->advance(std::chrono::seconds(1));
    EXPECT_TRUE(confirmed_.empty());
}

// Follows a multiple choice from opening the dialog to the callback. Scores for three items and a
// weakness count of 3 are set beforehand so that the saved picture contains weak tags too.
TEST_F(SingleTrainPickerTest, TheDialogClosesAndHandsTheSortedItemsOn300MsLater) {
    useSingleParams(singleParams(QStringLiteral("on"), 4, 3));
    TrainDataWithScore scores;
    scores.zh = 30;
    scores.iouIu = 40;
    scores.f = 50;
    useScores(scores);
    OverlayWindow w{QSize(1280, 960)};
    showSingleTrainDesktopDialog(appContext().controls(), recorder());
    w.settleShows();
    auto* frame = w.window.findChild<BaseDialogDesktopBuilder*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->options().title, "单项训练");
    EXPECT_DOUBLE_EQ(frame->metrics().cardWidth, setWidth(580));
    EXPECT_EQ(w.openTags(), QStringList{"single_train_dialog"});
    EXPECT_FALSE(w.overlay->dialogs().back().clickMaskDismiss);
    auto* view = frame->findChild<SingleTrainDialogContent*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->height(), qRound(setWidth(480)));

    // The tap order is neither the table order nor grouped. The line of chosen items puts initials
    // before finals and keeps tap order within each, giving "zh、b" and "ing、a".
    tapChips(*view, {"zh", "ing", "b", "a"});
    EXPECT_EQ(view->selectedLine()->displayedText(),
              "已选（可多选，上限4个）：声母zh、b，韵母ing、a");
    w.settle();
    ASSERT_TRUE(saveControlGrab(w.window, "single_train_dialog_multi"));

    tapper_.tap(view->multiConfirmButton());
    w.settle();
    EXPECT_TRUE(w.openTags().isEmpty());
    // The dialog is closed already while the callback still waits: nothing at 299 ms, then exactly
    // one confirmation on the next millisecond.
    scheduler_->advance(std::chrono::milliseconds(299));
    EXPECT_TRUE(confirmed_.empty());
    scheduler_->advance(std::chrono::milliseconds(1));
    ASSERT_EQ(confirmed_.size(), 1u);
    EXPECT_EQ(confirmed_[0].selectType, 1);
    EXPECT_EQ(confirmed_[0].combinePy, "");
    // The handed-on list is sorted by index, 0, 14, 23, 49, unlike the tap order still visible in
    // the selected line.
    EXPECT_EQ(describe(confirmed_[0].list), "b 0 声母 | zh 14 声母 | a 23 韵母 | ing 49 韵母");
    EXPECT_EQ(confirmed_[0].list[0].toString(),
              "SelectSingleContent(content: b, index: 0, title: 声母)");
}

TEST_F(SingleTrainPickerTest, ChangingTheGroupClearsTheSyllableAndConfirmWaitsForOne) {
    useSingleParams(singleParams(QStringLiteral("on"), 4));
    ManualAnimationDriver animations;
    OverlayWindow w{QSize(1280, 960)};
    showSingleTrainDesktopDialog(appContext().controls(), recorder());
    w.settleShows();
    auto* view = w.window.findChild<SingleTrainDialogContent*>();
    ASSERT_NE(view, nullptr);
    tapper_.tap(view->tab(1));
    // The first group is current once the syllables are read.
    EXPECT_EQ(view->state().syIndex.value(), 0);
    ASSERT_GT(view->pyChipCount(), 0);
    EXPECT_EQ(view->pyChip(0)->text(), "ba");
    // No syllable is chosen yet, so confirming must leave the dialog open.
    tapper_.tap(view->combinationConfirmButton());
    EXPECT_EQ(w.openTags(), QStringList{"single_train_dialog"});

    tapper_.tap(view->pyTapTarget(positionOfPy(*view, QStringLiteral("bo"))));
    EXPECT_TRUE(view->pyChip(positionOfPy(*view, QStringLiteral("bo")))->chosen());
    // Tapping the row that is already current must keep the chosen syllable. The reset checked
    // next belongs to a real change of group.
    tapper_.tap(view->groupRow(0));
    EXPECT_GE(view->state().pyIndex.value(), 0);  // the current row changes nothing

    // Rows follow the joined index: the 23 initials come first, so the final at position 17 of its
    // table is row 40. The change also resets pyIndex to -1, since an old position would point at
    // a different syllable in the new group's list.
    tapper_.tap(view->groupRow(23 + 17));
    EXPECT_EQ(view->state().syIndex.value(), 40);
    EXPECT_EQ(view->state().pyIndex.value(), -1);
    tapper_.tap(view->combinationConfirmButton());
    EXPECT_EQ(w.openTags(), QStringList{"single_train_dialog"});

    // Looked up after the group change because positions refer to the current group. The assertion
    // stops the test before -1 could be used as a chip index.
    const int jiu = positionOfPy(*view, QStringLiteral("jiu"));
    ASSERT_GE(jiu, 0);
    tapper_.tap(view->pyTapTarget(jiu));
    // Lets the scroll started by the row tap finish, so the saved picture shows the column at
    // rest.
    animations.advance(400);
    w.settle();
    ASSERT_TRUE(saveControlGrab(w.window, "single_train_dialog_combination"));
    tapper_.tap(view->combinationConfirmButton());
    w.settle();
    EXPECT_TRUE(w.openTags().isEmpty());
    scheduler_->advance(std::chrono::milliseconds(300));
    ASSERT_EQ(confirmed_.size(), 1u);
    EXPECT_EQ(confirmed_[0].selectType, 3);
    EXPECT_EQ(confirmed_[0].combinePy, "jiu");
    // A combination is not sorted by index: the item of the current group comes first, here the
    // final at 40, and the initial at 11 follows. The restoring test below gives its choices in
    // the same form, and type 3 tells that the leading item is a final.
    EXPECT_EQ(describe(confirmed_[0].list), "iou/iu 40 韵母 | j 11 声母");
}

TEST_F(SingleTrainPickerTest, ATappedGroupIsCentredAsFarAsTheColumnReaches) {
    useSingleParams(singleParams(QStringLiteral("on"), 4));
    ManualAnimationDriver animations;
    auto view = openPicker(false);
    tapper_.tap(view->tab(1));
    QScrollBar* bar = view->groupColumn()->verticalScrollBar();
    const int viewport = view->groupColumn()->viewport()->height();
    // If the column had nothing to scroll, each offset would be 0 and the checks below would prove
    // nothing.
    ASSERT_GT(bar->maximum(), 0);
    // Rows run from 0 to 58. 30 and 20 lie away from the ends, 58 is the last row and 1 is near
    // the top, so the list covers centring as well as both limits, with jumps in either direction.
    for (int group : {30, 58, 1, 20}) {
        tapper_.tap(view->groupRow(group));
        animations.advance(400);
        const qreal target =
            single_train_pinyin::centredScrollOffset(group, setWidth(44), viewport, bar->maximum());
        EXPECT_EQ(bar->value(), qRound(target)) << group;
    }
    // These two checks state the ends directly, without centredScrollOffset, so a mistake in that
    // function cannot confirm itself: the last row stops at the maximum and row 1 at 0.
    tapper_.tap(view->groupRow(58));
    animations.advance(400);
    EXPECT_EQ(bar->value(), bar->maximum());
    tapper_.tap(view->groupRow(1));
    animations.advance(400);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(SingleTrainPickerTest, AnUnreadableAlphabetLeavesTheGroupsEmptyAndConfirmIdle) {
    useSingleParams(singleParams(QStringLiteral("on"), 4));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("alphabet.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // This is valid JSON, but "combination" holds a string, which the picker must treat like a
    // file it cannot read. The file is closed before the picker opens so that the content has been
    // written out.
    file.write(R"({"combination": "ba"})");
    file.close();
    // Has to exist before the picker opens, since the file is read during opening.
    const ClogTail log;
    auto view = openPicker(false, {}, 0, path);
    tapper_.tap(view->tab(1));
    EXPECT_NE(view->groupRow(58), nullptr);
    // The groups come from the tables of 23 initials and 36 finals, not from the file, so all 59
    // rows are there even when none has syllables.
    EXPECT_EQ(view->state().syList.size(), 59);
    EXPECT_EQ(view->pyChipCount(), 0);
    tapper_.tap(view->groupRow(5));
    EXPECT_EQ(view->pyChipCount(), 0);
    tapper_.tap(view->combinationConfirmButton());
    scheduler_->advance(std::chrono::seconds(1));
    EXPECT_TRUE(confirmed_.empty());
    // One line in total: tapping another group after the failure must not report it again.
    EXPECT_EQ(log.linesWith(QStringLiteral("读取拼音文件失败: ")).size(), 1);
}

TEST_F(SingleTrainPickerTest, AGivenChoiceIsShownAgainOnThePageThatMadeIt) {
    // For types 2 and 3 the first item of the list names the group and the second completes the
    // syllable: "iou/iu" at 40 with "j" restores group 40 and "jiu". A lone final such as "a"
    // stands for a syllable without an initial. With the switch off there is no page to restore a
    // combination on, so nothing is chosen. The dialog gets no type and takes the same two items
    // as a multiple choice.
    const struct {
        const char* name;
        bool sheet;
        bool combination;
        int selectType;
        std::vector<SelectSingleContent> list;
        QStringList selection;
        int tab;
        int group;
        const char* py;  // the chosen syllable; none for nothing chosen
    } cases[] = {
        {"sheet, under an initial", true, true, 2, {item("b", 0), item("o", 24)}, {}, 1, 0, "bo"},
        {"sheet, under a final",
         true,
         true,
         3,
         {item("iou/iu", 40), item("j", 11)},
         {},
         1,
         40,
         "jiu"},
        {"sheet, without initial", true, true, 3, {item("a", 23)}, {}, 1, 23, "a"},
        {"sheet, initials and finals",
         true,
         true,
         1,
         {item("b", 0), item("a", 23)},
         {"b", "a"},
         0,
         0,
         nullptr},
        {"sheet, switch off", true, false, 2, {item("b", 0), item("o", 24)}, {}, 0, 0, nullptr},
        {"dialog, a combination",
         false,
         true,
         0,
         {item("b", 0), item("o", 24)},
         {"b", "o"},
         0,
         0,
         nullptr},
    };
    for (const auto& c : cases) {
        useSingleParams(
            singleParams(c.combination ? QStringLiteral("on") : QStringLiteral("off"), 4));
        auto view = openPicker(c.sheet, c.list, c.selectType);
        const SingleTrainPickerState& state = view->state();
        EXPECT_EQ(state.selectSmYmList.value(), c.selection) << c.name;
        EXPECT_EQ(state.tabIndex.value(), c.tab) << c.name;
        EXPECT_EQ(state.syIndex.value(), c.group) << c.name;
        if (c.py) {
            // Checked before the index is converted to size_t, where -1 would become a huge
            // position.
            ASSERT_GE(state.pyIndex.value(), 0) << c.name;
            EXPECT_EQ(state.groupPyList[std::size_t(state.pyIndex.value())].py, c.py) << c.name;
            EXPECT_TRUE(view->pyChip(state.pyIndex.value())->chosen()) << c.name;
        } else {
            EXPECT_EQ(state.pyIndex.value(), -1) << c.name;
        }
    }
}

TEST_F(SingleTrainPickerTest, TheSheetNamesEveryRefusedTapAndHandsAChoiceOnAtOnce) {
    useSingleParams(singleParams(QStringLiteral("on"), 4));
    auto view = openPicker(true);
    tapper_.tap(view->clearButton());
    tapper_.tap(view->multiConfirmButton());
    tapChips(*view, {"zh"});
    tapper_.tap(view->clearButton());
    EXPECT_TRUE(view->state().selectSmYmList.value().isEmpty());
    tapper_.tap(view->tab(1));
    tapper_.tap(view->combinationConfirmButton());
    // One toast per refused or clearing tap, in tap order: clearing with nothing chosen still
    // reports, as do confirming an empty choice, clearing "zh", and confirming without a syllable.
    EXPECT_EQ(toasts_,
              (QStringList{"已清除", "请勾选需要练习的单项", "已清除", "请先选择需要练习的拼音"}));
    EXPECT_TRUE(confirmed_.empty());

    // Row 23 is the first final, "a". Its syllable "a" has no initial, so the confirmed list holds
    // one item instead of two.
    tapper_.tap(view->groupRow(23));
    tapper_.tap(view->pyTapTarget(positionOfPy(*view, QStringLiteral("a"))));
    tapper_.tap(view->combinationConfirmButton());
    // The scheduler is not advanced here: unlike the dialog, the sheet calls back during the tap
    // itself.
    ASSERT_EQ(confirmed_.size(), 1u);
    EXPECT_EQ(confirmed_[0].selectType, 3);
    EXPECT_EQ(describe(confirmed_[0].list), "a 23 韵母");
}

TEST_F(SingleTrainPickerTest, TheWeakestScoredItemsCarryTheWeakTag) {
    TrainDataWithScore scores;
    scores.zh = 30;
    scores.b = 50;
    scores.iouIu = 40;
    scores.a = 90;
    // The lowest number of all, yet "ing" appears in none of the expected lists: a score of 0 does
    // not count as scored.
    scores.ing = 0;
    const struct {
        const char* name;
        std::optional<TrainDataWithScore> scores;
        std::optional<int64_t> weaknessCount;
        QStringList weak;
    } cases[] = {
        {"three weakest", scores, 3, {"zh", "iou/iu", "b"}},
        {"more asked than scored", scores, 10, {"zh", "iou/iu", "b", "a"}},
        {"none asked", scores, 0, {}},
        {"count absent", scores, std::nullopt, {}},
        {"no scores", std::nullopt, 3, {}},
    };
    for (const auto& c : cases) {
        useSingleParams(singleParams(QStringLiteral("on"), 4, c.weaknessCount));
        useScores(c.scores);
        auto view = openPicker(false);
        EXPECT_EQ(view->state().multiWeaknessPy, c.weak) << c.name;
        QStringList tagged;
        // Goes through the chips of both tables, so a tag on an item that should not have one is
        // found as well.
        for (const QStringList* table : {&TrainUtils::shengMu(), &TrainUtils::yunMu()}) {
            for (const QString& entry : *table) {
                if (view->smYmChip(entry)->weak()) {
                    tagged.append(entry);
                }
            }
        }
        // The tags were collected in table order while c.weak is in score order, so both are
        // sorted before comparing. The order itself was checked through multiWeaknessPy above.
        QStringList expected = c.weak;
        std::sort(expected.begin(), expected.end());
        std::sort(tagged.begin(), tagged.end());
        EXPECT_EQ(tagged, expected) << c.name;
    }
}

// Opens the sheet through its public function on a root navigator, which the picker fixture does
// not provide. The base class and context_ are ready before the constructor body installs the
// providers. No manual scheduler is needed because the sheet confirms without a delay.
class SingleTrainSheetTest : public RootNavigatorWindowTest {
protected:
    SingleTrainSheetTest() { installPickerProviders(); }
    TestAppContext context_;
    ControlsTapper tapper_;
};

TEST_F(SingleTrainSheetTest, TheSheetOpensOnTheRootNavigatorWithItsPagesUnderTheHead) {
    useSingleParams(singleParams(QStringLiteral("on"), 5, 2));
    TrainDataWithScore scores;
    scores.sh = 20;
    scores.ong = 35;
    useScores(scores);
    open({420, 900});
    // The callback refers to this local list, so it must be declared in the test body and outlive
    // the sheet's tap below.
    std::vector<Confirmed> heard;
    showTrainSingleBottomSheet(
        appContext().controls(),
        [&heard](int selectType, std::vector<SelectSingleContent> list, QString combinePy) {
            heard.push_back({selectType, std::move(list), std::move(combinePy)});
        },
        {item("b", 0), item("ang", 47)}, 1);
    // Runs the opening animation to its end; the heights and the picture are taken only
    // afterwards.
    animations_.advance(400);
    auto* sheet = qobject_cast<BottomModalSheet*>(topPage());
    ASSERT_NE(sheet, nullptr);
    auto* view = sheet->findChild<SingleContent*>();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    // The pages take 70 percent of the window height: 900 gives 630.
    EXPECT_EQ(view->findChild<QStackedWidget*>()->height(), qRound(900 * 0.7));
    EXPECT_EQ(view->state().selectSmYmList.value(), (QStringList{"b", "ang"}));
    // Two items have scores and the weakness count is 2, so both carry the tag.
    EXPECT_TRUE(view->smYmChip(QStringLiteral("sh"))->weak());
    EXPECT_TRUE(view->smYmChip(QStringLiteral("ong"))->weak());
    EXPECT_EQ(view->selectedLine()->displayedText(), "已选（可多选，上限5个）：声母b，韵母ang");
    ASSERT_TRUE(saveControlGrab(*window_, "single_train_sheet"));
    tapper_.tap(view->multiConfirmButton());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(describe(heard[0].list), "b 0 声母 | ang 47 韵母");
}

}  // namespace
