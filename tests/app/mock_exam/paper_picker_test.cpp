/*
 * Exercises the two paper pickers, mock exam and practice, in both of their forms: a bottom sheet
 * for mobile and a tool-tip panel for desktop. Helpers first fill the shared provider container,
 * the session store and the online parameters; a test then builds a list, sheet or panel, which
 * reads that state. Taps, tab changes and random draws write back to the same places, and the
 * checks read them there. State therefore has to be written before the widget under test is built,
 * and changes that load papers finish later, so tests wait for them. The fixtures also wait until
 * no background task is running before they take their surroundings down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/size_extension.h"
#include "entity/ai_paper.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/sheet/persistent_header.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/dialog/dialog_region_select.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "support/controls_grab.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/modal_sheet_test_fixture.h"
#include "utils/lock_service.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/bottom_machine_exam_sheet.h"
#include "widget/bottom_sheet/bottom_practise_exam_sheet.h"
#include "widget/bottom_sheet/paper_list_view.h"
#include "widget/tips/tips_widget.h"
#include "widget/tool_tips/machine_exam_chapter_tool_tips.h"
#include "widget/tool_tips/practise_exam_chapter_tool_tips.h"

namespace {

using Json = nlohmann::ordered_json;
using Kind = MachineExamPaperKind;

// Builds one result in the shape the pickers average. A type1 of 2 marks an organisation paper and
// 0 the others; a region's paper is matched by its label, such as "zhejiang-3", and not by
// testIndex.
AiPaper pickerRecord(int64_t testIndex, int64_t type1, QString label, double score) {
    AiPaper record;
    record.testIndex = testIndex;
    record.type1 = type1;
    record.regionTestIndex = std::move(label);
    record.score = score;
    return record;
}

// Default paper 3 sat twice, organisation paper 2 once (with a default-looking index too),
// the third paper of 浙江 twice and the second of 湖南 once.
void setPickerRecords() {
    // Chosen so that a wrong match changes an average. Default paper 102 averages (80 + 91) / 2 =
    // 85.5; if the 10 of type1 2 were counted as well, it would be 60.33. The regional records
    // share testIndex 2000, so the label alone separates them: 浙江's third paper averages (70 +
    // 75.25) / 2 = 72.625, shown as 72.63.
    MachineExamResultRecordModel records;
    *records.machineResultList = {
        pickerRecord(102, 0, {}, 80),
        pickerRecord(102, 0, {}, 91),
        pickerRecord(1, 2, {}, 66.5),
        pickerRecord(102, 2, {}, 10),
        pickerRecord(2000, 0, "zhejiang-3", 70),
        pickerRecord(2000, 0, "zhejiang-3", 75.25),
        pickerRecord(2000, 0, "hunan-2", 88),
    };
    // Replaces the whole record state, so a later call with other records drops these and does not
    // add to them.
    globalProvider().readNotifier(machineExamResultRecordProvider).setState(std::move(records));
}

// The exam state the pickers read: 11 default papers, 3 of 浙江, 2 of the organisation.
void setPickerExamState(int defaultCount = 11, int duXueCount = 2) {
    // Starts from a new model, so a second call in the same test also clears a region label or a
    // loaded region left by earlier steps.
    MachineExamModel exam;
    exam.defaultChapterCount = defaultCount;
    exam.regionChapterCount = 3;
    exam.cachedRegion = QStringLiteral("浙江");
    exam.duXueChapterCount = duXueCount;
    // The titles stay even when duXueCount is 0, so a test for an organisation without papers
    // depends on the count and not on an empty title list.
    exam.titleRegion = {QStringLiteral("机构卷甲"), QStringLiteral("机构卷乙")};
    // The third default paper is current. With two organisation papers this index is no row of
    // theirs, which lets a test see a highlight that leaks between kinds.
    exam.currentChapterIndex = 2;
    globalProvider().readNotifier(machineExamProvider).setState(std::move(exam));
}

// Sets the region switch of the sheet and of the panel separately, so a test can offer the region
// tab in one form and not in the other. The banner is empty unless given.
void setPickerParams(bool mobileRegion, bool desktopRegion, QString banner = {}) {
    getIt().registerLazySingleton<OnlineParamModel>(
        [] { return std::make_unique<OnlineParamModel>(OnlineParamHosts{}); });
    // The singleton is created lazily by this first get; the parameters are then written into that
    // shared instance, which the widgets read.
    OnlineParamModel& params = getIt().get<OnlineParamModel>();
    params.regionParam =
        JsonMap(Json{{"isOpen", mobileRegion ? 1 : 0}, {"listTitle", "考试模拟卷"}});
    // listTitle becomes the part after the dot in a regional row's title, as in 浙江·考试模拟卷三, and
    // tips below is the text over the organisation's list.
    params.windowsRegionParam = JsonMap(Json{{"isOpen", desktopRegion ? 1 : 0}});
    params.organizationParam = JsonMap(Json{{"title", "机构卷"}, {"tips", "本机构专属试卷"}});
    params.publicity_banner_4 = banner;
    params.machine_exam_chapter_name = QStringLiteral("26新纲考题");
}

// An organisation of 0 stands for a learner without one, for whom the pickers offer no
// organisation tab; the fixtures sign in with 7.
void signInPicker(int64_t organisation) {
    sessionStore().putObject(PreferenceKeys::userInfo,
                             Json{{"userId", "u42"}, {"duxueUserOrg", organisation}});
}

// Titles in row order, so the front entry is the first paper of the list.
std::vector<QString> rowTitles(const PaperListView& list) {
    std::vector<QString> titles;
    for (int i = 0; i < list.rowCount(); ++i) {
        titles.push_back(list.row(i)->title());
    }
    return titles;
}

// Reads the stored value raw. The -1 keeps "nothing stored" apart from 0, which is the default
// kind; the function of the same name in bottom_machine_exam_sheet fills in a kind of its own
// instead.
int storedPaperType() {
    return static_cast<int>(sessionStore().getInt(PreferenceKeys::paperType, -1));
}

// A region dialog answered at once.
std::function<QFuture<QVariant>()> answerRegion(QString name, int* asked = nullptr) {
    // The future is already finished, so the picker gets its answer without a dialog or a wait. An
    // empty name plays a learner who chose no region. The counter is held by pointer and has to
    // outlive the returned function.
    return [name, asked] {
        if (asked) {
            ++*asked;
        }
        return QtFuture::makeReadyFuture(QVariant(name));
    };
}

class PaperPickerTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the helpers after it write to the session store and
        // the provider container.
        MachineExamStandinTest::SetUp();
        signInPicker(7);
        setPickerExamState();
        setPickerRecords();
        setPickerParams(true, true);
    }
    // A tapped row's paper change goes on after the tap; it ends before the stand-in does.
    void TearDown() override {
        // EXPECT and not ASSERT: a fatal failure would return from here and skip the base class's
        // TearDown.
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        MachineExamStandinTest::TearDown();
    }
    const MachineExamModel& exam() const { return globalProvider().read(machineExamProvider); }
    // Qt's processEvents leaves deferred deletions pending when no event loop runs beneath it, so
    // they are sent by hand. Without this, findChild could still return a list or label that the
    // panel has already replaced.
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(PaperPickerTest, RowsShowTitlesAndAveragesUnderEachKindsKey) {
    // Each kind builds its key differently: a default paper is 100 + row (row 9 gives 109), a
    // regional one is the region's label with row + 1 (row 2 gives zhejiang-3), and an
    // organisation's is the bare row. Row 9 and row 10 also check the numerals 十 and 十一.
    const struct {
        Kind kind;
        QString region;
        int row;
        QString key;
        QString title;
        QString score;
    } cases[] = {
        {Kind::defaultPapers, {}, 0, "100", "vu试题一", "未测试"},
        {Kind::defaultPapers, {}, 2, "102", "vu试题三", "85.50分"},
        {Kind::defaultPapers, {}, 9, "109", "vu试题十", "未测试"},
        {Kind::defaultPapers, {}, 10, "110", "vu试题十一", "未测试"},
        {Kind::regional, "浙江", 2, "zhejiang-3", "浙江·考试模拟卷三", "72.63分"},
        {Kind::regional, "浙江", 1, "zhejiang-2", "浙江·考试模拟卷二", "未测试"},
        {Kind::organisation, {}, 1, "1", "机构卷乙", "66.50分"},
        {Kind::organisation, {}, 0, "0", "机构卷甲", "未测试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(bottom_machine_exam_sheet::paperKey(c.kind, c.row, c.region), c.key);
        bottom_machine_exam_sheet::ChapterListOptions options;
        options.isDuXue = c.kind == Kind::organisation;
        options.region = c.region;
        // The list comes back without a parent, so the test owns it and frees it at the end of
        // each round.
        std::unique_ptr<PaperListView> list(
            bottom_machine_exam_sheet::machineExamChapterList(appContext().tasks(), options));
        ASSERT_NE(list->row(c.row), nullptr);
        EXPECT_EQ(list->row(c.row)->title(), c.title);
        EXPECT_EQ(list->row(c.row)->score(), c.score);
        // Dividers stand between rows, so the last row has none. The check on the first row needs
        // a list of at least two.
        EXPECT_FALSE(list->row(list->rowCount() - 1)->hasDivider());
        EXPECT_TRUE(list->row(0)->hasDivider());
    }
}

TEST_F(PaperPickerTest, TheCurrentPaperIsHighlightedInItsOwnKindOnly) {
    bottom_machine_exam_sheet::ChapterListOptions defaults;
    std::unique_ptr<PaperListView> list(
        bottom_machine_exam_sheet::machineExamChapterList(appContext().tasks(), defaults));
    bottom_machine_exam_sheet::ChapterListOptions organisation;
    organisation.isDuXue = true;
    std::unique_ptr<PaperListView> duXue(
        bottom_machine_exam_sheet::machineExamChapterList(appContext().tasks(), organisation));
    // Both lists see currentChapterIndex 2, but only the default kind owns that paper as long as
    // the exam is not on an organisation paper.
    EXPECT_TRUE(list->row(2)->isCurrent());
    EXPECT_FALSE(list->row(1)->isCurrent());
    EXPECT_EQ(duXue->rowCount(), 2);
    EXPECT_FALSE(duXue->row(1)->isCurrent());

    // New records reach the rows at once.
    MachineExamResultRecordModel records;
    *records.machineResultList = {pickerRecord(100, 0, {}, 90)};
    // The list already exists here, so this checks that its rows follow the provider. The new
    // records replace the old: paper 100 gets its single 90, and paper 102 loses its average of
    // 85.50.
    globalProvider().readNotifier(machineExamResultRecordProvider).setState(std::move(records));
    EXPECT_EQ(list->row(0)->score(), "90.00分");
    EXPECT_EQ(list->row(2)->score(), "未测试");
}

TEST_F(PaperPickerTest, ARowTapPointsTheExamAtThePaperStoresItsKindAndFreesTheLock) {
    // An expectedIndex of -1 marks the regional case, where the tap is checked by its label and
    // not by currentChapterIndex.
    const struct {
        Kind kind;
        QString region;
        int row;
        int expectedIndex;
        QString expectedLabel;
    } cases[] = {
        {Kind::defaultPapers, {}, 4, 4, {}},
        {Kind::organisation, {}, 1, 1, {}},
        {Kind::regional, "浙江", 1, -1, "zhejiang-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The lock is set again in every round, because the tap before has already freed it.
        LockService(sessionStore()).lockDefaultChapter(9);
        int taps = 0;
        bottom_machine_exam_sheet::ChapterListOptions options;
        options.isDuXue = c.kind == Kind::organisation;
        options.region = c.region;
        options.onTap = [&taps] { ++taps; };
        std::unique_ptr<PaperListView> list(
            bottom_machine_exam_sheet::machineExamChapterList(appContext().tasks(), options));
        QTest::mouseClick(list->row(c.row), Qt::LeftButton);
        // onTap has run by the time the click returns, and so have the writes checked below; what
        // the tap loads may go on until TearDown waits for it.
        EXPECT_EQ(taps, 1);
        if (c.expectedIndex >= 0) {
            EXPECT_EQ(exam().currentChapterIndex, c.expectedIndex);
        } else {
            EXPECT_EQ(exam().regionTestIndex, c.expectedLabel);
        }
        // The stored number is the enum value itself: 0 for default papers, 1 for regional and 2
        // for the organisation's. The tabs are later opened from it.
        EXPECT_EQ(storedPaperType(), static_cast<int>(c.kind));
        EXPECT_FALSE(LockService(sessionStore()).load().isLocked);
    }
}

TEST_F(PaperPickerTest, ARandomPaperIsDrawnFromTheKindOfTheTab) {
    // The drawn row is chance × count, rounded down. Of 11 default papers, 0.5 gives 5.5 and so
    // row 5, and 0.9999 gives 10.9989 and so row 10, the last one; of 2 organisation papers, 0.7
    // gives 1.4 and so row 1.
    const struct {
        Kind kind;
        double chance;
        int expected;
    } cases[] = {
        {Kind::defaultPapers, 0.5, 5},
        {Kind::defaultPapers, 0.0, 0},
        {Kind::defaultPapers, 0.9999, 10},
        {Kind::organisation, 0.7, 1},
    };
    for (const auto& c : cases) {
        FixedRandomSource random(c.chance);
        EXPECT_TRUE(
            bottom_machine_exam_sheet::randomPaper(appContext().tasks(), c.kind, {}, random));
        EXPECT_EQ(exam().currentChapterIndex, c.expected) << c.chance;
        EXPECT_EQ(storedPaperType(), static_cast<int>(c.kind));
    }
    // The same rule over the 3 papers of 浙江: 0.5 × 3 = 1.5 gives row 1, whose label is counted
    // from one, hence zhejiang-2.
    FixedRandomSource random(0.5);
    EXPECT_TRUE(bottom_machine_exam_sheet::randomPaper(appContext().tasks(), Kind::regional, "浙江",
                                                       random));
    EXPECT_EQ(exam().regionTestIndex, "zhejiang-2");
}

TEST_F(PaperPickerTest, ARandomPaperOfAKindWithoutPapersDoesNothing) {
    // The organisation is still signed in and its titles are still set; the count of 0 alone makes
    // the kind empty.
    setPickerExamState(11, 0);
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    LockService(sessionStore()).lockDefaultChapter(3);
    FixedRandomSource random(0.5);
    // A draw that finds nothing reports false and has no side effects, so the current paper, the
    // stored kind and the lock all have to stay as they were set above.
    EXPECT_FALSE(bottom_machine_exam_sheet::randomPaper(appContext().tasks(), Kind::organisation,
                                                        {}, random));
    EXPECT_EQ(exam().currentChapterIndex, 2);
    EXPECT_EQ(storedPaperType(), 0);
    EXPECT_TRUE(LockService(sessionStore()).load().isLocked);

    int taps = 0;
    sessionStore().putInt(PreferenceKeys::paperType, 2);
    // With the desktop region tab off and two organisation papers, a stored 2 would open tab 1.
    // Here the count of 0 sends it to tab 0.
    setPickerParams(true, false);
    MachineExamChapterToolTips panel(appContext().tasks(), [&taps] { ++taps; }, {&random, {}});
    // Organisation papers gone: the stored kind falls back to the default tab.
    EXPECT_EQ(panel.paperTabIndex().value(), 0);
    // Now the default kind is empty too, so the panel's own random button has nothing to draw and
    // must not call its close callback.
    setPickerExamState(0, 0);
    panel.randomPaper();
    EXPECT_EQ(taps, 0);
}

// Checks initialRow case by case and then that a shown list really scrolls to that row.
TEST_F(PaperPickerTest, TheListOpensScrolledToTheCurrentPaper) {
    // A default or organisation row counts only if isDuXuePaper agrees with the kind and the index
    // lies in the list; otherwise row 0 is used. For a region the number after the dash, less one,
    // is the row: zhejiang-3 gives 2, zhejiang-9 is held to the last row, 2, while a label without
    // a number or of another region gives 0.
    const struct {
        Kind kind;
        QString regionTestIndex;
        int currentChapterIndex;
        bool isDuXuePaper;
        int expected;
    } cases[] = {
        {Kind::defaultPapers, {}, 9, false, 9},
        {Kind::defaultPapers, {}, 9, true, 0},
        {Kind::defaultPapers, {}, 2000, false, 0},
        {Kind::organisation, {}, 1, true, 1},
        {Kind::organisation, {}, 1, false, 0},
        {Kind::regional, "zhejiang-3", 2000, false, 2},
        {Kind::regional, "zhejiang-x", 2000, false, 0},
        {Kind::regional, "zhejiang-9", 2000, false, 2},
        {Kind::regional, "hunan-2", 2000, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.regionTestIndex.toStdString() + " " + std::to_string(c.expected));
        // A copy of the current state, so the paper counts and the cached region from the set-up
        // remain while the three tested fields change.
        MachineExamModel state = exam();
        state.regionTestIndex = c.regionTestIndex;
        state.currentChapterIndex = c.currentChapterIndex;
        state.isDuXuePaper = c.isDuXuePaper;
        globalProvider().readNotifier(machineExamProvider).setState(std::move(state));
        EXPECT_EQ(bottom_machine_exam_sheet::initialRow(
                      c.kind, c.kind == Kind::regional ? QStringLiteral("浙江") : QString()),
                  c.expected);
    }

    // The last case left the index at 2000, which would open the list at the top, so the tenth
    // paper is made current again.
    MachineExamModel state = exam();
    state.currentChapterIndex = 9;
    state.isDuXuePaper = false;
    globalProvider().readNotifier(machineExamProvider).setState(std::move(state));
    bottom_machine_exam_sheet::ChapterListOptions options;
    // Without the animation the scroll bar is at its final value once the list is laid out, and
    // can be read directly.
    options.animateInitialScroll = false;
    std::unique_ptr<PaperListView> list(
        bottom_machine_exam_sheet::machineExamChapterList(appContext().tasks(), options));
    // Low enough that eleven rows do not fit; otherwise there would be nothing to scroll.
    list->resize(273, 200);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    settle();
    QScrollBar* bar = list->scrollArea()->verticalScrollBar();
    EXPECT_GT(bar->value(), 0);
    // A row near the end cannot reach the top edge, since the bar stops at its maximum; the
    // smaller of the two is the right position.
    EXPECT_EQ(bar->value(), std::min(list->row(9)->y(), bar->maximum()));
}

TEST_F(PaperPickerTest, TheStoredKindOpensItsOwnTabOrElseTheDefaultOne) {
    // The sheet's position equals the stored kind even where the region tab is off. The panel
    // counts only the tabs it has, so for {2, 7, false} the sheet is at 2 and the panel at 1. A
    // stored organisation kind without an organisation, and unknown values such as 7 and -1, fall
    // back to 0.
    const struct {
        int stored;
        int organisation;
        bool regionTab;
        int mobile;
        int desktop;
    } cases[] = {
        {0, 7, true, 0, 0},  {1, 7, true, 1, 1}, {2, 7, true, 2, 2},
        {2, 7, false, 2, 1}, {2, 0, true, 0, 0}, {2, 0, false, 0, 0},
        {1, 7, false, 1, 0}, {7, 7, true, 0, 0}, {-1, 7, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " " + std::to_string(c.organisation) + " " +
                     std::to_string(c.regionTab));
        signInPicker(c.organisation);
        setPickerParams(c.regionTab, c.regionTab);
        sessionStore().putInt(PreferenceKeys::paperType, c.stored);
        // Sheet and panel are built anew in each round, after the sign-in, the switches and the
        // stored kind, because they pick their first tab while being constructed.
        MachineExamSheetState sheet(appContext().tasks(), {});
        EXPECT_EQ(sheet.tabPosition().value(), c.mobile);
        EXPECT_EQ(sheet.scoreTabController().index(), c.mobile);
        MachineExamChapterToolTips panel(appContext().tasks(), {});
        EXPECT_EQ(panel.paperTabIndex().value(), c.desktop);
        EXPECT_EQ(panel.tabController().index(), c.desktop);
        // One tab for the default papers, plus one each for an organisation and the region
        // feature: {2, 7, false} gives 1 + 1 + 0 = 2.
        EXPECT_EQ(panel.tabController().length(),
                  1 + (c.organisation > 0 ? 1 : 0) + (c.regionTab ? 1 : 0));
    }
    // Without a stored kind the organisation's papers come first.
    sessionStore().remove(PreferenceKeys::paperType);
    signInPicker(7);
    // Here the picker's own function is asked, which resolves a missing value; the helper in this
    // file would return -1.
    EXPECT_EQ(bottom_machine_exam_sheet::storedPaperType(), 2);
    signInPicker(0);
    EXPECT_EQ(bottom_machine_exam_sheet::storedPaperType(), 0);
}

TEST_F(PaperPickerTest, TheLeadingHeightsFollowTheTabTheBannerAndTheTip) {
    // Here type is a tab position and not a paper kind: with the region tab off, position 1 of the
    // panel is the organisation's, so it has the same 120 as position 2 with the tab on. The
    // default tab stays at 49 and 66 whatever the banner, and a region tab whose tip is switched
    // off falls back to those same heights.
    const struct {
        bool region;
        QString banner;
        bool tip;
        int type;
        qreal mobile;
        qreal desktop;
    } cases[] = {
        {true, {}, true, 0, 49, 66},   {true, {}, true, 1, 105, 106},
        {true, {}, false, 1, 49, 66},  {true, "https://content.example/b.png", true, 2, 135, 120},
        {false, {}, true, 1, 65, 120}, {false, "https://content.example/b.png", true, 0, 49, 66},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        setPickerParams(c.region, c.region, c.banner);
        sessionStore().putBool(PreferenceKeys::regionPaperTip, c.tip);
        MachineExamSheetState sheet(appContext().tasks(), {});
        EXPECT_EQ(sheet.calcBodyLeadingHeight(c.type), c.mobile);
        MachineExamChapterToolTips panel(appContext().tasks(), {});
        EXPECT_EQ(panel.calcBodyLeadingHeight(c.type), c.desktop);
    }
}

TEST_F(PaperPickerTest, ARegionChangeThatLoadsNoPapersLeavesTheKindAndThePaper) {
    // The region's file is answered with a document that holds no papers, so the request itself
    // succeeds and only the content is empty. The answer is scripted for four requests, so a
    // repeated load still finds no papers.
    ASSERT_TRUE(server.script(
        StandinServer::Script(
            QStringLiteral("/content/regionMachineTest/new251209/guangdong/v1/xml/guangdong.xml"))
            .body("<resources></resources>")
            .times(4)));
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    MachineExamChapterToolTips panel(appContext().tasks(), {},
                                     {nullptr, answerRegion(QStringLiteral("广东"))});
    panel._selectRegion();
    // The region answer is ready at once, so the panel is already loading when _selectRegion
    // returns; the result then arrives through the event loop.
    EXPECT_TRUE(panel.isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isLoading(); }, 10000));
    ASSERT_TRUE(toastUtils().current().has_value());
    EXPECT_EQ(toastUtils().current()->message, "地区试卷加载失败，请重试");
    // A failed change must leave no half-made state: the kind, the current paper, the region label
    // and the tab are still those from before the choice.
    EXPECT_EQ(storedPaperType(), 0);
    EXPECT_EQ(exam().currentChapterIndex, 2);
    EXPECT_TRUE(exam().regionTestIndex.isEmpty());
    EXPECT_EQ(panel.paperTabIndex().value(), 0);
}

TEST_F(PaperPickerTest, ARegionWithPapersBecomesTheRegionTabAndItsFirstPaper) {
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    int closes = 0;
    MachineExamChapterToolTips panel(appContext().tasks(), [&closes] { ++closes; },
                                     {nullptr, answerRegion(QStringLiteral("湖南"))});
    // The session has no region yet and the exam state has 浙江 cached, so 湖南 has to be loaded
    // before the tab can move.
    panel._selectRegion();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isLoading(); }, 10000));
    EXPECT_EQ(storedPaperType(), 1);
    // A successful change selects a paper by itself, the first of the new region, and stores the
    // regional kind with it.
    EXPECT_EQ(exam().regionTestIndex, "hunan-1");
    EXPECT_EQ(exam().cachedRegion, "湖南");
    EXPECT_EQ(panel.region().value(), "湖南");
    EXPECT_EQ(panel.paperTabIndex().value(), 1);
    // The panel stays open after a region change.
    EXPECT_EQ(closes, 0);
    // Looked up after the load, because the list on show belongs to the new region.
    auto* list = panel.findChild<PaperListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowTitles(*list).front(), "湖南·考试模拟卷一");
    EXPECT_TRUE(list->row(0)->isCurrent());
}

TEST_F(PaperPickerTest, TheRegionTabWithoutARegionAsksForOneAndKeepsTheTab) {
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    int asked = 0;
    MachineExamChapterToolTips panel(appContext().tasks(), {},
                                     {nullptr, answerRegion(QString(), &asked)});
    // No region is stored, so moving to tab 1 has to ask for one. The empty answer is ready at
    // once, so the question and the return to tab 0 are both over when setIndex returns.
    panel.tabController().setIndex(1);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(panel.tabController().index(), 0);
    EXPECT_EQ(panel.paperTabIndex().value(), 0);

    MachineExamSheetState sheet(appContext().tasks(), {nullptr, answerRegion(QString(), &asked)});
    sheet.scoreTabController().setIndex(1);
    // The counter is shared with the panel above, so 2 means that each form asked exactly once.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(sheet.scoreTabController().index(), 0);
    EXPECT_EQ(sheet.tabPosition().value(), 0);
}

TEST_F(PaperPickerTest, TheRegionTabLoadsItsRegionsListBeforeItOpens) {
    // The learner's region differs from the cached 浙江, so the tab must not open on the cached
    // list; its position changes only after 湖南 has been loaded.
    sessionStore().putString(PreferenceKeys::region, QStringLiteral("湖南"));
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    MachineExamSheetState sheet(appContext().tasks(), {});
    sheet.scoreTabController().setIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.tabPosition().value() == 1; }, 10000));
    EXPECT_EQ(exam().cachedRegion, "湖南");
    // The sheet scales its leading height with setWidth, while the panel below uses its 106
    // unscaled.
    EXPECT_EQ(sheet.leadingHeight().value(),
              SizeExtension::setWidth(sheet.calcBodyLeadingHeight(1)));

    // The desktop panel shows the spinner while the region's list loads.
    setPickerExamState();
    MachineExamChapterToolTips panel(appContext().tasks(), {});
    panel.tabController().setIndex(1);
    EXPECT_TRUE(panel.isLoading());
    EXPECT_EQ(panel.paperTabIndex().value(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isLoading(); }, 10000));
    // The list replaces the spinner through queued work and deferred deletion, so both are run
    // before the children are searched.
    settle();
    EXPECT_EQ(panel.paperTabIndex().value(), 1);
    EXPECT_EQ(panel.leadingHeight().value(), 106);
    auto* list = panel.findChild<PaperListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->row(0)->title(), "湖南·考试模拟卷一");
}

TEST_F(PaperPickerTest, TheRegionChipLoadsTheChosenRegionsListAndFreesTheLock) {
    LockService(sessionStore()).lockDefaultChapter(4);
    MachineExamSheetState sheet(appContext().tasks(),
                                {nullptr, answerRegion(QStringLiteral("湖南"))});
    // Region and list change together here, so the wait is on the sheet's region and the checks on
    // the exam state follow it.
    sheet.tapRegionChip();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet.region().value() == "湖南"; }, 10000));
    EXPECT_FALSE(LockService(sessionStore()).load().isLocked);
    EXPECT_EQ(exam().cachedRegion, "湖南");
    // The number of papers comes from the served file, so only its presence is checked.
    EXPECT_GT(exam().regionChapterCount, 0);
    // Without a region before, only the list is loaded: the exam keeps its paper.
    EXPECT_EQ(exam().currentChapterIndex, 2);
    EXPECT_TRUE(exam().regionTestIndex.isEmpty());
}

TEST_F(PaperPickerTest, AnEmptyRegionEventMovesTheDesktopPanelOffTheRegionTab) {
    sessionStore().putString(PreferenceKeys::region, QStringLiteral("浙江"));
    // 浙江 is also the cached region, so the panel opens on the region tab directly, without a load
    // to wait for.
    sessionStore().putInt(PreferenceKeys::paperType, 1);
    MachineExamChapterToolTips panel(appContext().tasks(), {});
    ASSERT_EQ(panel.paperTabIndex().value(), 1);
    // An empty region event means that the region was cleared. The region tab would then have
    // nothing to list, so the panel moves to the default one.
    sessionBus().fire(EventSetRegion{QString(), QString()});
    settle();
    EXPECT_EQ(panel.paperTabIndex().value(), 0);
    EXPECT_TRUE(panel.region().value().isEmpty());
}

TEST_F(PaperPickerTest, WithoutDefaultPapersThePanelReloadsOnceByItself) {
    // A default count of 0 makes the panel start a reload during construction, which is why it is
    // loading before any event has run.
    setPickerExamState(0, 0);
    MachineExamChapterToolTips panel(appContext().tasks(), {});
    EXPECT_TRUE(panel.isLoading());
    EXPECT_NE(panel.findChild<QLabel*>("machineTipsLoading"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isLoading(); }, 10000));
    settle();
    // The 3 comes from the served paper file and replaces the count in the provider, so it differs
    // from the 11 of the set-up.
    EXPECT_EQ(exam().defaultChapterCount, 3);
    auto* list = panel.findChild<PaperListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 3);
}

TEST_F(PaperPickerTest, AFailedReloadOffersTheRetry) {
    // Scripted for the first reload: it gets a file without papers, while the retry further down
    // gets the usual one with 3.
    ASSERT_TRUE(
        server.script(StandinServer::Script(
                          QStringLiteral("/content/zeltest/test_machine/pc/v3/test_machine.xml"))
                          .body("<resources></resources>")));
    setPickerExamState(0, 0);
    MachineExamChapterToolTips panel(appContext().tasks(), {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isLoading(); }, 10000));
    settle();
    // The failure message and its retry label take the place of the list, so no list may remain
    // among the panel's children.
    EXPECT_EQ(panel.findChild<PaperListView*>(), nullptr);
    auto* failed = panel.findChild<QLabel*>("machineTipsFailed");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->text(), "试题加载失败");
    auto* retry = panel.findChild<QLabel*>("machineTipsRetry");
    ASSERT_NE(retry, nullptr);

    // The retry reads the paper file again.
    QTest::mouseClick(retry, Qt::LeftButton);
    EXPECT_TRUE(panel.isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel.isLoading(); }, 10000));
    settle();
    EXPECT_EQ(exam().defaultChapterCount, 3);
    ASSERT_NE(panel.findChild<PaperListView*>(), nullptr);
}

// ---- practice ----

class PractisePickerTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        setPickerRecords();
        // Five papers with the second one current. Practice has a provider of its own and shares
        // only the result records with the mock exam, so no exam state is set here.
        setPractice(5, 1);
    }
    // Starts from a new model, so fields not set here, such as loadError, return to their
    // defaults.
    static void setPractice(int count, int current) {
        ChapterPracticeModel practice;
        practice.chapterCount = count;
        practice.currentChapterIndex = current;
        globalProvider().readNotifier(chapterPracticeProvider).setState(std::move(practice));
    }
    // Reads the provider at each call; call it again after a tap or a draw to see the change.
    static const ChapterPracticeModel& practice() {
        return globalProvider().read(chapterPracticeProvider);
    }
};

TEST_F(PractisePickerTest, RowsAreTitledAndScoredByTheRegionOrTheDefaultSet) {
    // Practice names a region by its key, hunan, where the mock exam uses 湖南. The key goes into
    // the paper key as it is and is translated for the title; an unknown one such as atlantis is
    // shown unchanged. An empty region means the default set, with keys from 100.
    const struct {
        QString region;
        int row;
        QString key;
        QString title;
        QString score;
    } cases[] = {
        {{}, 2, "102", "vu试题三", "85.50分"},
        {{}, 0, "100", "vu试题一", "未测试"},
        {"hunan", 1, "hunan-2", "湖南·考试模拟卷二", "88.00分"},
        {"atlantis", 0, "atlantis-1", "atlantis·考试模拟卷一", "未测试"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        EXPECT_EQ(bottom_practise_exam_sheet::paperKey(c.row, c.region), c.key);
        std::unique_ptr<PaperListView> list(
            bottom_practise_exam_sheet::machineExamChapterList(appContext().tasks(), c.region));
        EXPECT_EQ(list->rowCount(), 5);
        EXPECT_EQ(list->row(c.row)->title(), c.title);
        EXPECT_EQ(list->row(c.row)->score(), c.score);
        // The current row depends on the index alone, so row 1 is marked whatever region the
        // titles come from.
        EXPECT_TRUE(list->row(1)->isCurrent());
    }
}

TEST_F(PractisePickerTest, ARandomPaperIsDrawnAndTheDesktopPanelClosesAfterIt) {
    FixedRandomSource random(0.5);
    int closes = 0;
    PractiseExamChapterToolTips panel(
        appContext().tasks(), [&closes] { ++closes; }, {}, &random);
    panel.randomPaper();
    // 0.5 × 5 = 2.5 gives row 2. The index changes at once, but the panel closes only when the
    // paper has been loaded, hence the wait for the callback.
    EXPECT_EQ(practice().currentChapterIndex, 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return closes == 1; }, 10000));
    EXPECT_EQ(practice().currentChapterIndex, 2);
    EXPECT_FALSE(practice().loadError);

    // A row tap closes it as well.
    QTest::mouseClick(panel.list()->row(1), Qt::LeftButton);
    // No wait here: the tap calls the close callback before the click returns, unlike the draw
    // above.
    EXPECT_EQ(closes, 2);
    EXPECT_EQ(practice().currentChapterIndex, 1);
    EXPECT_TRUE(panel.list()->row(1)->isCurrent());
}

TEST_F(PractisePickerTest, ARandomPaperWithoutPapersDoesNothing) {
    setPractice(0, 0);
    FixedRandomSource random(0.5);
    int closes = 0;
    PractiseExamChapterToolTips panel(
        appContext().tasks(), [&closes] { ++closes; }, {}, &random);
    panel.randomPaper();
    // Gives a queued close the chance to run, so that the 0 below means none was made and not that
    // it was still to come.
    QCoreApplication::processEvents();
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(practice().currentChapterIndex, 0);
    EXPECT_EQ(panel.list()->rowCount(), 0);
}

// ---- the forms as a learner sees them ----

// A panel shown on white, as inside its tip bubble.
void showOnWhite(QWidget& panel) {
    // A widget paints its palette's Window colour only with this flag set; without it the white
    // would not be sure to appear in the grabbed image.
    panel.setAutoFillBackground(true);
    QPalette white = panel.palette();
    white.setColor(QPalette::Window, Qt::white);
    panel.setPalette(white);
    panel.show();
    // ASSERT needs a function that returns void, and on failure it leaves this helper, not the
    // test that called it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QCoreApplication::processEvents();
}

class PaperPickerSheetTest : public RootNavigatorWindowTest {
protected:
    PaperPickerSheetTest() {
        // The container has to be in place before the helpers below, which write their state into
        // it. context_ is a member and so already exists when this body runs.
        installProviderContainer();
        signInPicker(7);
        setPickerExamState();
        setPickerRecords();
    }
    ~PaperPickerSheetTest() override {
        // A destructor's body runs before the members are destroyed, so the tasks end while
        // context_ is still there. ASSERT cannot be used in a destructor, hence EXPECT.
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }
    // Moves the animations on by 300 so that the sheet has opened. The result is null if the top
    // page is not a bottom sheet, which the callers check first.
    BottomModalSheet* openedSheet() {
        animations_.advance(300);
        return qobject_cast<BottomModalSheet*>(topPage());
    }
    TestAppContext context_;
};

TEST_F(PaperPickerSheetTest, TheMockExamSheetShowsTheRegionChipTabsTipAndList) {
    // Parameters, region and stored kind come before the sheet is shown, so it opens directly on
    // the tab of 浙江, which is also the cached region.
    setPickerParams(true, true, QStringLiteral("https://content.example/banner.png"));
    sessionStore().putString(PreferenceKeys::region, QStringLiteral("浙江"));
    sessionStore().putInt(PreferenceKeys::paperType, 1);
    open({400, 800});
    // A chance of 0.0 draws the first row whatever the count, which the draw at the end of this
    // test relies on.
    FixedRandomSource random(0.0);
    showMachineExamBottomSheet(appContext().tasks(), basePage(), {&random, {}});
    BottomModalSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    // 704 is 0.88 × 800, the height of the window; the practice sheet gets the same share.
    EXPECT_EQ(sheet->height(), 704);
    auto* chip = sheet->findChild<QLabel*>("machineExamRegionChip");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->text(), "浙江省");
    auto* tip = sheet->findChild<QLabel*>("machineExamPaperTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->text().startsWith("针对浙江考生定制专属试卷"));
    auto* state = sheet->findChild<MachineExamSheetState*>();
    ASSERT_NE(state, nullptr);
    // With the banner the region tab's leading part is 145 before scaling, against the 105
    // expected for that tab without one in the heights test. The widget's height is whole pixels,
    // so the scaled value is rounded.
    EXPECT_EQ(sheet->bodyLeading()->height(), qRound(SizeExtension::setWidth(145)));
    auto* list = sheet->findChild<PaperListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->row(0)->title(), "浙江·考试模拟卷一");
    ASSERT_TRUE(saveControlGrab(*window_, "machine_exam_sheet"));

    // A row tap keeps the sheet open.
    QTest::mouseClick(list->row(1), Qt::LeftButton);
    EXPECT_EQ(globalProvider().read(machineExamProvider).regionTestIndex, "zhejiang-2");
    EXPECT_EQ(topPage(), sheet);

    // The organisation tab lists the organisation's papers under its tip.
    state->tapTab(2);
    // Changing the tab replaces the list. Its old widget goes by deferred deletion, and events
    // posted meanwhile lay out the new one, so both are run before the search.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    // The earlier pointer belongs to the region's list, which the tab change replaced, so it must
    // not be used any more.
    list = sheet->findChild<PaperListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->row(0)->title(), "机构卷甲");
    EXPECT_EQ(sheet->findChild<QLabel*>("machineExamPaperTip")->text(), "本机构专属试卷");
    state->randomPaper();
    // 0.0 × 2 = 0 gives the first organisation paper, and the stored kind moves to 2 with it.
    EXPECT_EQ(globalProvider().read(machineExamProvider).currentChapterIndex, 0);
    EXPECT_EQ(storedPaperType(), 2);
    EXPECT_EQ(topPage(), sheet);
    ASSERT_TRUE(saveControlGrab(*window_, "machine_exam_sheet_organisation"));
}

TEST_F(PaperPickerSheetTest, WithoutTheRegionFeatureTheSheetShowsNoChipNorTabs) {
    // With the region feature off the tabs are hidden although the learner has an organisation
    // with two papers.
    setPickerParams(false, false);
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    open({400, 800});
    showMachineExamBottomSheet(appContext().tasks(), basePage());
    BottomModalSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>("machineExamRegionChip"), nullptr);
    auto* tabs = sheet->findChild<TabBarWidget*>("machineExamTabs");
    ASSERT_NE(tabs, nullptr);
    // The tab bar exists but is hidden. isVisibleTo asks about the sheet's own subtree, so the
    // answer does not depend on whether the window is on screen.
    EXPECT_FALSE(tabs->isVisibleTo(sheet));
    auto* list = sheet->findChild<PaperListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 11);
}

TEST_F(PaperPickerSheetTest, WithoutARegionBothFormsOpenTheRegionDialog) {
    setPickerParams(true, true);
    // No region is stored and no ready answer is passed to the forms, so tab 1 has to open the
    // dialog itself.
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    open({1000, 768});
    // Advances the animations before searching, so a dialog that is opening has come up and one
    // that is closing is done.
    const auto regionDialog = [this] {
        animations_.advance(500);
        return window_->findChild<DialogRegionSelect*>();
    };
    MachineExamChapterToolTips panel(appContext().tasks(), {});
    panel.tapTab(1);
    DialogRegionSelect* dialog = regionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(panel.paperTabIndex().value(), 0);
    dialog->dismiss();
    animations_.advance(500);
    // A dismissed dialog is still a child until its deferred deletion has run; without this the
    // next search could find the old one and take it for new.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(panel.isLoading());
    EXPECT_EQ(regionDialog(), nullptr);

    MachineExamSheetState sheet(appContext().tasks(), {});
    sheet.tapTab(1);
    dialog = regionDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(sheet.tabPosition().value(), 0);
    dialog->dismiss();
    animations_.advance(500);
}

TEST_F(PaperPickerSheetTest, TheDesktopPanelsAsShown) {
    setPickerParams(true, true);
    // The same region as the cached one, so the region tab below opens with no load and processing
    // events once is enough.
    sessionStore().putString(PreferenceKeys::region, QStringLiteral("浙江"));
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    MachineExamChapterToolTips panel(appContext().tasks(), {});
    showOnWhite(panel);
    auto* link = panel.findChild<QLabel*>("machineTipsRegionLink");
    ASSERT_NE(link, nullptr);
    // The panel shows the bare region name with an arrow, where the sheet's chip adds 省.
    EXPECT_EQ(link->text(), "浙江 ›");
    ASSERT_TRUE(saveControlGrab(panel, "machine_exam_chapter_tool_tips"));
    // The cached region's tab opens at once, under its tip.
    panel.tabController().setIndex(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel.paperTabIndex().value(), 1);
    ASSERT_TRUE(saveControlGrab(panel, "machine_exam_chapter_tool_tips_region"));
    panel.tabController().setIndex(2);
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(panel, "machine_exam_chapter_tool_tips_organisation"));

    ChapterPracticeModel practice;
    practice.chapterCount = 4;
    practice.currentChapterIndex = 2;
    // Set before the practice panel is built, since its list takes its rows and the current paper
    // from this state.
    globalProvider().readNotifier(chapterPracticeProvider).setState(std::move(practice));
    PractiseExamChapterToolTips practise(appContext().tasks(), {}, QStringLiteral("hunan"));
    showOnWhite(practise);
    EXPECT_EQ(practise.list()->row(3)->title(), "湖南·考试模拟卷四");
    ASSERT_TRUE(saveControlGrab(practise, "practise_exam_chapter_tool_tips"));
}

// Opened over a page, the panel's list shows its papers on the panel's white, not the page.
TEST_F(PaperPickerSheetTest, TheDesktopPanelCoversThePageUnderItsList) {
    setPickerParams(true, false);
    sessionStore().putInt(PreferenceKeys::paperType, 0);
    QWidget page;
    page.resize(600, 700);
    QPalette red = page.palette();
    // Red stands for the page, so any spot that the panel leaves unpainted shows up as pure red in
    // the grabbed image.
    red.setColor(QPalette::Window, Qt::red);
    page.setPalette(red);
    page.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&page);
    TipController controller;
    auto* tips =
        new TipsWidget(new QLabel(QStringLiteral("更换")),
                       new MachineExamChapterToolTips(appContext().tasks(), {}), controller, {});
    column->addWidget(tips, 0, Qt::AlignHCenter | Qt::AlignTop);
    column->addStretch(1);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    controller.showTip();
    // Jumps to the end of the fade, so the pixel read below is the fully shown panel and not a
    // blend with the page.
    tips->fade().setCurrentTime(tips->fade().duration());
    QCoreApplication::processEvents();
    auto* list = page.findChild<PaperListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 11);
    const QImage shown = page.grab().toImage();
    // A point in the middle of the list, 4 pixels above its lower edge. It is mapped to the page
    // because the grabbed image uses the page's coordinates.
    const QPoint below = list->mapTo(&page, QPoint(list->width() / 2, list->height() - 4));
    EXPECT_NE(shown.pixelColor(below), QColor(Qt::red));
    EXPECT_TRUE(saveControlGrab(page, "machine_exam_chapter_tool_tips_over_page"));
    // Escape sent to the page has to close the tip through the same controller that opened it.
    QTest::keyClick(&page, Qt::Key_Escape);
    EXPECT_FALSE(controller.isShown());
}

TEST_F(PaperPickerSheetTest, ThePracticeSheetListsTheSetAndStaysOpenAfterAChoice) {
    ChapterPracticeModel practice;
    practice.chapterCount = 6;
    practice.currentChapterIndex = 0;
    globalProvider().readNotifier(chapterPracticeProvider).setState(std::move(practice));
    open({400, 800});
    // The empty region selects the default set, so row 2 has key 102 and shows the same 85.50
    // average as in the mock exam.
    showPractiseExamBottomSheet(appContext().tasks(), basePage(), {});
    BottomModalSheet* sheet = openedSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->height(), 704);
    auto* list = sheet->findChild<PaperListView*>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->rowCount(), 6);
    EXPECT_EQ(list->row(2)->score(), "85.50分");
    QTest::mouseClick(list->row(3), Qt::LeftButton);
    EXPECT_EQ(globalProvider().read(chapterPracticeProvider).currentChapterIndex, 3);
    // The same list is checked after the tap: it stays on screen and moves its highlight from row
    // 0 to row 3.
    EXPECT_TRUE(list->row(3)->isCurrent());
    EXPECT_EQ(topPage(), sheet);
    ASSERT_TRUE(saveControlGrab(*window_, "practise_exam_sheet"));
}

}  // namespace
