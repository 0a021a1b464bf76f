/*
 * Drives the desktop paper view page and its sections as a user would and checks what they show,
 * open and store. The page tests open a real page on papers from the local test server, tap its
 * controls, then read the recorded arguments, the toast or the exam state. That state sits in one
 * provider shared by page and test, and the region and paper type sit in the session store, so
 * both are written before a page opens. The section tests need no page or server: they fill an
 * exam model by hand and inspect the widget tree built from it. Pages must be closed and the
 * running tasks ended before the recorders are taken away.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "entity/line_content_entity.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_state.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "page/windows/exam/page/chapter_practice_desk_top_page_builder.h"
#include "page/windows/exam/page/machine_exam_desktop_page.h"
#include "page/windows/exam/widget/paper_view_action_bar.h"
#include "page/windows/exam/widget/paper_view_sections.h"
#include "page/windows/exam/widget/paper_view_test_preview.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/floating_clearance.h"
#include "support/machine_exam_standin_fixture.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/custom_text.h"
#include "widget/text/long_text_with_ellipsis.h"

namespace {

using Json = nlohmann::ordered_json;

// The failed load test scripts replies for this path and counts the requests made to it, so it has
// to match the path the page asks for character by character.
const QString kPaperViewDefaultPaperPath =
    QStringLiteral("/content/zeltest/test_machine/pc/v3/test_machine.xml");

// Gathers the text of the text views below the given widget. Visibility is judged relative to the
// window, so a tree that has not been shown yet still counts, while a part hidden inside it is
// left out. Tests that look for a missing text depend on that second half.
QStringList paperViewTexts(const QWidget* inside) {
    QStringList all;
    for (const TextView* text : inside->findChildren<TextView*>()) {
        if (text->isVisibleTo(inside->window())) {
            all << text->span().text;
        }
    }
    return all;
}

// A page that stands for what the paper view opened.
QWidget* paperViewOpenedPage(const QString& name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

// The paper view on the stand-in's papers, with the pages it opens recorded.
class MachineExamDesktopPageTest : public MachineExamStandinTest {
protected:
    // The base set-up comes first, then both page builders are replaced by recorders. A tap that
    // opens the exam room or the practice therefore ends as one more entry in a vector, which the
    // tests count and inspect. The recorders capture this fixture, so they must not stay installed
    // after it is gone.
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        RealModeExamPageBuilder::set([this](const RealModeExamPageArgs& args) -> QWidget* {
            rooms.push_back(args);
            return paperViewOpenedPage(QStringLiteral("RoomStandIn"));
        });
        ChapterPracticeDeskTopPageBuilder::set(
            [this](const ChapterPracticeDeskTopPageArgs& args) -> QWidget* {
                practices.push_back(args);
                return paperViewOpenedPage(QStringLiteral("PracticeStandIn"));
            });
    }

    void TearDown() override {
        // The order matters here. Closing the pages first ends their part in the running work, the
        // wait then lets the remaining tasks finish within 10 seconds, and after that the
        // recorders can go, since nothing is left that could still open a page through them.
        pages.clear();
        settleEventLoop();
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        RealModeExamPageBuilder::set({});
        ChapterPracticeDeskTopPageBuilder::set({});
        // Starting the exam room hides the side bar through this shared flag. It is put back so
        // that the next test does not begin with the side bar hidden.
        desktopTitleStates().showDesktopSideBarNotifier.set(true);
    }

    // Reads the notifier from the global container, so a state set here is the one the open page
    // shows, and a change made by a tap can be read back at once.
    static MachineExamProvider& exam() {
        return globalProvider().readNotifier(machineExamProvider);
    }

    // Opens a page and waits for its first load to end.
    MachineExamDesktopPage& open(MachineExamDesktopPageArgs args = {}) {
        // The services are the ones the fixture installed, so the page's loads go to the test
        // server. The page is held locally until the waits are over and handed to the fixture at
        // the end.
        auto page =
            std::make_unique<MachineExamDesktopPage>(std::move(args), installedMockExamServices());
        page->resize(1229, 708);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        MachineExamDesktopPage* shown = page.get();
        // The result is checked with EXPECT because an ASSERT returns without a value, which a
        // function that returns a reference cannot do. After a failure here the test goes on with
        // a page that is still loading.
        EXPECT_TRUE(QTest::qWaitFor([shown] { return !shown->isFirstLoading(); }, 15000));
        settleEventLoop();
        // Moving the pointer leaves the page itself where it is, so the returned reference stays
        // good until the vector is cleared. Tests that call pages.clear() must not touch the
        // reference afterwards.
        pages.push_back(std::move(page));
        return *shown;
    }

    // Lets the grids that are built a turn after showing be built.
    static void buildGrids(QWidget& page) {
        // A grid counts as built once it has a child. Hidden grids are skipped, otherwise one that
        // is not built while hidden would hold the wait until its 5 second limit. Call this before
        // grabbing a picture, or the grids may still be blank in it.
        EXPECT_TRUE(QTest::qWaitFor(
            [&page] {
                for (const FrameSeparateWidget* grid : page.findChildren<FrameSeparateWidget*>()) {
                    if (grid->isVisibleTo(&page) && !grid->child()) {
                        return false;
                    }
                }
                return true;
            },
            5000));
        settleEventLoop();
    }

    // Shared beginning of the picture names, so the grabs of this page sort together.
    static QString grabFolder() { return QStringLiteral("paper_view_"); }

    ControlsTapper tapper;
    // Arguments of the exam rooms opened so far, in order. Loops clear it per case, so that a size
    // of one proves that a single tap opened a single room.
    std::vector<RealModeExamPageArgs> rooms;
    std::vector<ChapterPracticeDeskTopPageArgs> practices;
    // Owns the open pages. Clearing it destroys them at once, which some tests use to close a page
    // in the middle of a load.
    std::vector<std::unique_ptr<MachineExamDesktopPage>> pages;
};

TEST_F(MachineExamDesktopPageTest, EachPaperIsNamedAndStartsTheExamRoomWithItsIndex) {
    // The argument order is task id, paper index, paper type and whether this is a task page. A
    // default paper reaches the exam room as its index plus 100: index 1 is the second paper and
    // starts room 101. A task page hands in 102 already raised, so it shows the third paper and
    // stays 102. A regional paper keeps its plain index 1 and carries its region instead.
    const struct {
        const char* name;
        const char* region;
        MachineExamDesktopPageArgs args;
        const char* paperName;
        MachineExamRoomStart room;
    } cases[] = {
        {"default paper 2",
         "",
         {std::nullopt, 1, std::nullopt, false},
         "vu试题二",
         {101, std::nullopt, std::nullopt}},
        {"task paper as index + 100",
         "",
         {int64_t{77}, 102, 0, true},
         "vu试题三",
         {102, std::nullopt, int64_t{77}}},
        {"task page for a paper of no task",
         "",
         {std::nullopt, 100, 0, true},
         "vu试题一",
         {100, std::nullopt, std::nullopt}},
        {"regional paper",
         "湖南",
         {std::nullopt, 1, 1, false},
         "湖南·考试模拟卷二",
         {1, QStringLiteral("湖南"), std::nullopt}},
    };
    for (const auto& c : cases) {
        // Both keys are written on every pass because the store outlives a pass. An unset paper
        // type is stored as 0, the value the default papers use.
        sessionStore().putString(PreferenceKeys::region, QString::fromUtf8(c.region));
        sessionStore().putInt(PreferenceKeys::paperType, c.args.praPaperType.value_or(0));
        rooms.clear();
        MachineExamDesktopPage& page = open(c.args);
        ASSERT_FALSE(exam().state().loadError) << c.name;
        EXPECT_EQ(page.paperNameView()->span().text, QString::fromUtf8(c.paperName)) << c.name;
        tapper.tap(page.actionBar()->examRoomButton());
        ASSERT_EQ(rooms.size(), 1u) << c.name;
        // The extra parentheses keep the macro from splitting the braced value at its commas.
        EXPECT_EQ(
            (MachineExamRoomStart{rooms[0].currentChapterIndex, rooms[0].region, rooms[0].taskId}),
            c.room)
            << c.name;
        EXPECT_FALSE(rooms[0].directExamination) << c.name;
        // The page is closed before the next case opens its own, so two pages do not react to the
        // same shared exam state.
        pages.clear();
    }
}

TEST_F(MachineExamDesktopPageTest, StartingTheExamRoomMarksItAndEmptiesTheScoreLog) {
    // The test keeps its own pointer to the registered logic, since the header and tab flags that
    // the start of an exam switches off are read from its state.
    auto mainLogic =
        std::make_shared<MainLogic>(appContext().shell(), std::make_shared<MainState>());
    appContext().controllers().putPermanent(mainLogic);
    MachineExamDesktopPage& page = open({std::nullopt, 0, std::nullopt, false});
    // The entry is pushed straight into the list the state points to, without publishing a new
    // state. The pointer copied next holds that same list.
    exam().state().scoreLogs->push_back(ScoreLog(QStringLiteral("earlier exam")));
    const auto previousLog = exam().state().scoreLogs;
    tapper.tap(page.actionBar()->examRoomButton());
    EXPECT_TRUE(exam().state().isInRealModeExam);
    EXPECT_TRUE(exam().state().scoreLogs->empty());
    // The old list still has its one entry while the state's list is empty, so the start puts a
    // new list in place and does not clear the old one. Whoever still holds the earlier log keeps
    // its content.
    EXPECT_EQ(previousLog->size(), 1u);
    EXPECT_FALSE(desktopTitleStates().showDesktopSideBarNotifier.value());
    EXPECT_FALSE(mainLogic->state().showDesktopHeader.value());
    EXPECT_FALSE(mainLogic->state().showTab.value());
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].currentChapterIndex, 100);
    // The flag lives in the shared provider and TearDown does not touch it, so it is lowered here.
    exam().markInRealModeExam(false);
}

TEST_F(MachineExamDesktopPageTest, ATaskPaperRefusesThePickerAndThePractice) {
    MachineExamDesktopPage& page = open({int64_t{9}, 101, 0, true});
    // With a task id the page has no lock control at all. The pill and the practice link do exist,
    // but they answer with a toast.
    EXPECT_EQ(page.lockControl(), nullptr);
    for (QWidget* control : {page.paperPill(), page.practiceLink()}) {
        ASSERT_NE(control, nullptr);
        tapper.tap(control);
        settleEventLoop();
        ASSERT_TRUE(toastUtils().current().has_value());
        EXPECT_EQ(toastUtils().current()->message, QStringLiteral("任务不得切换试题"));
        // The toast alone would not show that the tap was refused; the picker must stay closed
        // too.
        EXPECT_FALSE(page.tooltipController().isShown());
    }
    EXPECT_TRUE(practices.empty());
}

TEST_F(MachineExamDesktopPageTest, OutsideATaskThePillOpensThePickerAndTheLockSwitches) {
    MachineExamDesktopPage& page = open({std::nullopt, 2, std::nullopt, false});
    // The press lands on what lies under the pill's centre, as a mouse's would.
    QWidget* pill = page.paperPill();
    // childAt gives null when no child lies at the point, hence the check before the click.
    QWidget* under = pill->childAt(pill->rect().center());
    ASSERT_NE(under, nullptr);
    // The position has to be given in the coordinates of the widget that receives the click, so
    // the pill's centre is mapped into the child. Sending the event to the pill itself would not
    // show that a press on its content gets through.
    QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFrom(pill, pill->rect().center()));
    settleEventLoop();
    EXPECT_TRUE(page.tooltipController().isShown());
    // The picker is closed again before the lock is tapped, so that it does not lie over the page.
    page.tooltipController().hideTip();
    settleEventLoop();

    ASSERT_NE(page.lockControl(), nullptr);
    // The mode is compared with what it was before the tap, so the test does not depend on the
    // mode the page happens to start in.
    const bool wasRandom = exam().state().isRandomExam;
    tapper.tap(page.lockControl());
    EXPECT_NE(exam().state().isRandomExam, wasRandom);
    auto* icon = page.lockControl()->findChild<ImageItem*>();
    ASSERT_NE(icon, nullptr);
    // The icon follows the mode: the open lock stands for random papers, the closed one for a
    // locked paper.
    EXPECT_EQ(icon->source(),
              exam().state().isRandomExam
                  ? QStringLiteral("assets/image/machine_exam/actionbar_ic_lock_open.png")
                  : QStringLiteral("assets/image/machine_exam/actionbar_ic_lock.png"));
}

TEST_F(MachineExamDesktopPageTest, ThePracticeLinkOpensTheShownPaper) {
    // Unlike the exam room, the practice gets the plain index: paper 2 stays 2 and is not raised
    // by 100. A default paper goes with an empty region and version 0, a regional one with the
    // region in pinyin and its version, here "hunan" and 2.
    const struct {
        const char* name;
        const char* region;
        MachineExamDesktopPageArgs args;
        int chapterIndex;
        const char* pinyin;
        int version;
    } cases[] = {
        {"default paper", "", {std::nullopt, 2, std::nullopt, false}, 2, "", 0},
        {"regional paper", "湖南", {std::nullopt, 1, 1, false}, 1, "hunan", 2},
    };
    for (const auto& c : cases) {
        sessionStore().putString(PreferenceKeys::region, QString::fromUtf8(c.region));
        sessionStore().putInt(PreferenceKeys::paperType, c.args.praPaperType.value_or(0));
        practices.clear();
        MachineExamDesktopPage& page = open(c.args);
        ASSERT_TRUE(page.practiceLink()->isVisibleTo(&page)) << c.name;
        tapper.tap(page.practiceLink());
        // For a regional paper the version is looked up before the practice opens, so the entry
        // may arrive some turns after the tap.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !practices.empty(); }, 10000)) << c.name;
        EXPECT_EQ(practices[0].chapterIndex, c.chapterIndex) << c.name;
        EXPECT_EQ(practices[0].region, QString::fromUtf8(c.pinyin)) << c.name;
        EXPECT_EQ(practices[0].version, c.version) << c.name;
        pages.clear();
    }
}

TEST_F(MachineExamDesktopPageTest, TheFrequentErrorSwitchHidesTheTabsAndBringsBackTheLastOne) {
    MachineExamDesktopPage& page = open({std::nullopt, 0, std::nullopt, false});
    MachineExamModel sat = exam().state();
    sat.testCount = 2;
    sat.avgScore = 0;
    sat.currentWrongTabIndex = WrongTabIndex::mine;
    exam().setState(sat);
    settleEventLoop();
    EXPECT_TRUE(paperViewTexts(&page).contains(QStringLiteral("0.0")));
    ASSERT_NE(page.findChild<QWidget*>(QStringLiteral("mineWrongTab")), nullptr);
    // The grids are built before the picture is taken, so that it shows their words.
    buildGrids(page);
    saveControlGrab(page, grabFolder() + QStringLiteral("with_results"));

    auto* toggle = page.findChild<QCheckBox*>(QStringLiteral("frequentWrongSwitch"));
    ASSERT_NE(toggle, nullptr);
    // Setting the box emits its signal as a click would, so the page's handler runs.
    toggle->setChecked(false);
    settleEventLoop();
    EXPECT_FALSE(page.showFrequentWrong());
    const QStringList off = paperViewTexts(&page);
    EXPECT_FALSE(off.contains(QStringLiteral("我的常错")));
    EXPECT_FALSE(off.contains(QStringLiteral("橘色字为不准")));

    // The switch is looked up again because the page may have rebuilt its sections when the flag
    // changed, which would leave the old pointer dangling.
    toggle = page.findChild<QCheckBox*>(QStringLiteral("frequentWrongSwitch"));
    ASSERT_NE(toggle, nullptr);
    toggle->setChecked(true);
    settleEventLoop();
    QWidget* mine = page.findChild<QWidget*>(QStringLiteral("mineWrongTab"));
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->isVisibleTo(&page));
    // The chosen tab is part of the exam state and not of the tab widgets, so it outlasts their
    // removal.
    EXPECT_TRUE(mine->property("selected").toBool());
}

TEST_F(MachineExamDesktopPageTest, ANewRegionRenamesTheRegionalPaper) {
    sessionStore().putString(PreferenceKeys::region, QStringLiteral("湖南"));
    MachineExamDesktopPage& page = open({std::nullopt, 0, std::nullopt, false});
    // Type and region are stored before the event is fired, so a listener that reads the store
    // finds the new values. The page was opened on index 0, so the name must end in the first
    // paper of the new region.
    sessionStore().putInt(PreferenceKeys::paperType, 1);
    sessionStore().putString(PreferenceKeys::region, QStringLiteral("广东"));
    sessionBus().fire(EventSetRegion{QStringLiteral("广东"), QStringLiteral("guangdong")});
    settleEventLoop();
    EXPECT_EQ(page.paperNameView()->span().text, QStringLiteral("广东·考试模拟卷一"));
}

TEST_F(MachineExamDesktopPageTest, APageClosedDuringItsLoadsIsLeftAlone) {
    sessionStore().putString(PreferenceKeys::region, QStringLiteral("湖南"));
    sessionStore().putInt(PreferenceKeys::paperType, 1);
    {
        // Closed while its first paper load runs.
        auto page = std::make_unique<MachineExamDesktopPage>(
            MachineExamDesktopPageArgs{std::nullopt, 1, 1, false}, installedMockExamServices());
        page->show();
        // The helper that opens pages cannot be used for this one, as it waits for the load to
        // end. The block has to be left while the load runs, so the test first makes sure that it
        // has begun.
        ASSERT_TRUE(QTest::qWaitFor([] { return exam().state().isLoading; }, 5000));
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 15000));
    // The provider outlives the page and finishes the load on its own, so the loading flag must
    // not stay up for the next page.
    EXPECT_FALSE(exam().state().isLoading);
    {
        // Closed while the practice link looks up the regional paper's version.
        MachineExamDesktopPage& page = open({std::nullopt, 1, 1, false});
        // The lookup is begun and the page destroyed before it can answer. When the reply comes
        // there is no page left to open a practice from, so the recorder must stay empty.
        page.openPractice();
        pages.clear();
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 15000));
    EXPECT_TRUE(practices.empty());
}

TEST_F(MachineExamDesktopPageTest, TheTaskPaperIndexIsKeptOnlyForATaskWithItsId) {
    // The paper index is kept when the page is a task page and has a task id. With either one
    // missing it must be cleared, even if an index such as 101 was given.
    const struct {
        const char* name;
        MachineExamDesktopPageArgs args;
        std::optional<int> taskPaperIndex;
    } cases[] = {
        {"task with its id", {int64_t{5}, 101, 0, true}, 101},
        {"task page without a task id", {std::nullopt, 101, 0, true}, std::nullopt},
        {"exam home", {std::nullopt, std::nullopt, std::nullopt, false}, std::nullopt},
    };
    for (const auto& c : cases) {
        // An index that no case expects is put in first. A page that left the old value alone
        // would then show 42 and fail, also in the cases that expect no index.
        exam().markTaskPaperIndex(42);
        open(c.args);
        EXPECT_EQ(exam().state().taskPaperIndex, c.taskPaperIndex) << c.name;
        pages.clear();
    }
}

TEST_F(MachineExamDesktopPageTest, TheHintClosedOnceStaysClosed) {
    const QString marker = MachineExamDesktopPage::_previewHintMarker(installedMockExamServices());
    // The marker is a real file, so the test goes no further unless its path lies in the test's
    // own folder.
    ASSERT_TRUE(marker.startsWith(TestAppContext::current().folder()));
    MachineExamDesktopPage& first = open();
    ASSERT_TRUE(first.showPreviewHint());
    // The flag and the widget are separate, so both are checked: the hint is wanted, and it was
    // built.
    ASSERT_NE(first.previewHint(), nullptr);
    EXPECT_TRUE(paperViewTexts(&first).contains(MachineExamDesktopPage::kPreviewHintText));
    buildGrids(first);
    saveControlGrab(first, grabFolder() + QStringLiteral("full_with_hint"));

    tapper.tap(first.previewHint()->findChild<QWidget*>(QStringLiteral("previewHintClose")));
    settleEventLoop();
    EXPECT_FALSE(first.showPreviewHint());
    EXPECT_FALSE(paperViewTexts(&first).contains(MachineExamDesktopPage::kPreviewHintText));
    QFile written(marker);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The closing is remembered as a file holding the single character 1. It is read back from
    // disk because the next page has nothing else to go by once the first one is destroyed.
    EXPECT_EQ(written.readAll(), QByteArray("1"));
    pages.clear();

    // A new page on the same services finds the marker and does not build the hint at all.
    MachineExamDesktopPage& second = open();
    EXPECT_FALSE(second.showPreviewHint());
    EXPECT_EQ(second.previewHint(), nullptr);
}

TEST_F(MachineExamDesktopPageTest, AHintThatCannotBeSavedStaysWithAToast) {
    MachineExamDesktopPage& page = open();
    // The hint has to be up before the folder is made, or there would be no close button to tap.
    ASSERT_TRUE(page.showPreviewHint());
    // A folder put in the marker's place while the hint shows: the write fails.
    ASSERT_TRUE(
        QDir().mkpath(MachineExamDesktopPage::_previewHintMarker(installedMockExamServices())));
    tapper.tap(page.previewHint()->findChild<QWidget*>(QStringLiteral("previewHintClose")));
    settleEventLoop();
    // Closing depends on the marker being written. When that fails the hint stays, so that the
    // learner can try again, and the toast tells why.
    EXPECT_TRUE(page.showPreviewHint());
    EXPECT_TRUE(paperViewTexts(&page).contains(MachineExamDesktopPage::kPreviewHintText));
    ASSERT_TRUE(toastUtils().current().has_value());
    EXPECT_EQ(toastUtils().current()->message, QStringLiteral("保存失败，请重试"));
}

TEST_F(MachineExamDesktopPageTest, AFailedFirstLoadEndsTheLoadingAndOffersTheRetry) {
    // The file is well formed but holds no papers. One load may read it more than once, so the
    // reply is scripted 20 times to cover the first load and the retry.
    ASSERT_TRUE(server.script(StandinServer::Script(kPaperViewDefaultPaperPath)
                                  .body("<resources></resources>")
                                  .times(20)));
    // The page is made by hand because the helper returns after the load, when the loading view
    // can no longer be seen.
    auto page = std::make_unique<MachineExamDesktopPage>(MachineExamDesktopPageArgs{},
                                                         installedMockExamServices());
    page->resize(1229, 708);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    settleEventLoop();
    ASSERT_NE(page->loadView(), nullptr);
    EXPECT_EQ(page->loadView()->status(), DesktopLoadStatus::loading);
    saveControlGrab(*page, grabFolder() + QStringLiteral("loading"));

    ASSERT_TRUE(QTest::qWaitFor([&page] { return !page->isFirstLoading(); }, 15000));
    settleEventLoop();
    EXPECT_TRUE(exam().state().loadError);
    ASSERT_NE(page->loadView(), nullptr);
    EXPECT_EQ(page->loadView()->status(), DesktopLoadStatus::error);
    EXPECT_TRUE(paperViewTexts(page.get()).contains(QStringLiteral("加载失败，请点击重试")));
    ASSERT_NE(page->loadView()->retryButton(), nullptr);
    saveControlGrab(*page, grabFolder() + QStringLiteral("error"));

    // The first load has already sent requests, so the retry is recognised by the count growing
    // past this number.
    const auto readsBefore = server.requests(kPaperViewDefaultPaperPath).size();
    tapper.tap(page->loadView()->retryButton());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Both conditions are needed. The loading flag is still down just before the retry
            // begins, so it alone could end the wait too soon, and a new request alone says
            // nothing about the load having ended.
            return server.requests(kPaperViewDefaultPaperPath).size() > readsBefore &&
                   !exam().state().isLoading;
        },
        15000));
    settleEventLoop();
    ASSERT_NE(page->loadView(), nullptr);
    EXPECT_EQ(page->loadView()->status(), DesktopLoadStatus::error);
    // Handing the page over lets TearDown close it before it waits for the tasks.
    pages.push_back(std::move(page));
}

TEST_F(MachineExamDesktopPageTest, NearTheEndTheBackToTopShowsAndTakesThePaperUp) {
    MachineExamDesktopPage& page = open({std::nullopt, 0, std::nullopt, false});
    buildGrids(page);
    QScrollBar* bar = page.scrollController();
    ASSERT_NE(bar, nullptr);
    // The paper must be long enough for the near and far positions to differ, otherwise the steps
    // below would prove nothing.
    ASSERT_GT(bar->maximum(), 200);
    const struct {
        int fromEnd;
        // Distances from the end: 10 below the top is far away and hides the button, 60 and 0 show
        // it, and 300 hides it again. With a maximum of 250 the last step asks for -50, which the
        // scroll bar clamps to 0, still far enough from the end.
        bool shown;
    } steps[] = {{bar->maximum() - 10, false}, {60, true}, {0, true}, {300, false}};
    for (const auto& step : steps) {
        bar->setValue(bar->maximum() - step.fromEnd);
        EXPECT_EQ(page.showBackToTop().value(), step.shown) << step.fromEnd;
    }
    bar->setValue(bar->maximum());
    EXPECT_EQ(page.actionBar()->backToTopTarget(), 1);
    settleEventLoop();
    saveControlGrab(page, grabFolder() + QStringLiteral("scrolled_to_end"));
    tapper.tap(page.actionBar()->backToTopButton());
    // The way up may take several event loop turns, so the position is polled.
    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->value() == 0; }, 5000));
    EXPECT_FALSE(page.showBackToTop().value());
}

TEST_F(MachineExamDesktopPageTest, ThePapersEndScrollsClearOfTheBottomBarWhichPassesThePointer) {
    MachineExamDesktopPage& page = open({std::nullopt, 0, std::nullopt, false});
    for (const QSize& size : kMainWindowContentSizes) {
        const QString name = mainWindowSizeName(size);
        // Adds the window size to the message of any check that fails in this pass.
        SCOPED_TRACE(name.toStdString());
        page.resize(size);
        settleEventLoop();
        buildGrids(page);
        const QWidget* panel = page.findChild<QWidget*>(QStringLiteral("paperPanel"));
        ASSERT_NE(panel, nullptr);
        const PaperViewActionBar& bar = *page.actionBar();
        // The clearance is measured with the paper scrolled to its end. Zero means that the panel
        // just touches the button's edge, and a negative value that its last lines lie under it.
        EXPECT_GE(clearanceAtTheEnd(*page.scrollController(), *panel, *bar.examRoomButton(), page),
                  0);
        // Beside its controls the bar lets the pointer through to the paper.
        const QPoint beside = bar.mapTo(&page, QPoint(bar.width() / 8, bar.height() / 2));
        const QWidget* hit = page.childAt(beside);
        // childAt answers with the widget found at that point. It must belong to the scroll view,
        // so that the wheel and clicks reach the paper although the bar lies above it.
        EXPECT_TRUE(hit && page.scrollView()->isAncestorOf(hit));
        const QWidget* button = bar.examRoomButton();
        const QWidget* onButton =
            page.childAt(button->mapTo(&page, QPoint(button->width() / 2, button->height() / 2)));
        // The hit may be the button itself or something inside it, such as its label.
        EXPECT_TRUE(onButton == button || button->isAncestorOf(onButton));
        saveControlGrab(page, grabFolder() + QStringLiteral("end_") + name);
        // Back to the top for the second picture, which also gives the next size the same starting
        // position.
        page.scrollController()->setValue(0);
        saveControlGrab(page, grabFolder() + QStringLiteral("top_") + name);
    }
}

TEST_F(MachineExamDesktopPageTest, TheBottomBarIsEmptyWhileThePaperLoads) {
    MachineExamDesktopPage& page = open();
    ASSERT_NE(page.actionBar(), nullptr);
    EXPECT_TRUE(page.actionBar()->examRoomButton()->isVisibleTo(&page));
    // The loaded state is copied and just its loading flag raised, so the paper's data is still
    // there and hiding must follow from the flag.
    MachineExamModel loading = exam().state();
    loading.isLoading = true;
    exam().setState(loading);
    // No event loop turn lies between the state change and these checks, so the page has to react
    // within setState itself.
    EXPECT_FALSE(page.actionBar()->examRoomButton()->isVisibleTo(&page));
    EXPECT_FALSE(page.scrollView()->isVisibleTo(&page));
    ASSERT_NE(page.loadView(), nullptr);
    EXPECT_EQ(page.loadView()->status(), DesktopLoadStatus::loading);
}

// The sections over a hand-made exam state.
class PaperViewSectionsTest : public testing::Test {
protected:
    // The constructor runs anew for every test, so each one starts with a fresh provider
    // container.
    PaperViewSectionsTest() { installProviderContainer(); }

    ControlsTapper tapper;

    // Turns a JSON array into the line entities a model holds; an empty array gives no lines.
    static std::vector<LineContentEntity> lines(const Json& made) {
        std::vector<LineContentEntity> all;
        for (const Json& line : made) {
            all.push_back(LineContentEntity::fromJson(line));
        }
        return all;
    }
};

TEST_F(PaperViewSectionsTest, TheOwnAverageIsUnknownOnlyWithoutResultsAndAverage) {
    // A dash of question marks appears when both the count and the average are zero. Two tests
    // averaging 0 are a real result and read "0.0". Whole numbers get one decimal, 80 becoming
    // "80.0", and further decimals are kept, as in "72.25".
    const struct {
        double average;
        int count;
        const char* text;
    } cases[] = {
        {0, 0, "??"}, {0, 2, "0.0"}, {86.5, 3, "86.5"}, {80, 1, "80.0"}, {72.25, 4, "72.25"},
    };
    for (const auto& c : cases) {
        MachineExamModel exam;
        exam.avgScore = c.average;
        exam.testCount = c.count;
        EXPECT_EQ(PaperViewSections::averageText(exam), QString::fromUtf8(c.text)) << c.text;
    }
}

TEST_F(PaperViewSectionsTest, TheFrequentErrorTabsFollowTheResults) {
    // The own list has a tab when there are results. Without any, the tab for the others' list
    // stands alone and is selected.
    const struct {
        const char* name;
        int count;
        WrongTabIndex tab;
        bool mineShown;
        bool mineSelected;
    } cases[] = {
        {"no results", 0, WrongTabIndex::others, false, false},
        {"results, own list", 3, WrongTabIndex::mine, true, true},
        {"results, others' list", 3, WrongTabIndex::others, true, false},
    };
    for (const auto& c : cases) {
        MachineExamModel exam;
        exam.testCount = c.count;
        exam.currentWrongTabIndex = c.tab;
        std::vector<WrongTabIndex> taps;
        PaperViewSectionsInput input(exam);
        // The callback holds a reference to the list, which is declared before the widgets and so
        // outlives them.
        input.onTab = [&taps](WrongTabIndex index) { taps.push_back(index); };
        std::unique_ptr<QWidget> tabs(PaperViewSections::topInfo2(input));
        QWidget* mine = tabs->findChild<QWidget*>(QStringLiteral("mineWrongTab"));
        QWidget* others = tabs->findChild<QWidget*>(QStringLiteral("othersWrongTab"));
        ASSERT_NE(others, nullptr) << c.name;
        EXPECT_EQ(mine != nullptr, c.mineShown) << c.name;
        if (mine) {
            EXPECT_EQ(mine->property("selected").toBool(), c.mineSelected) << c.name;
        }
        // The two tabs exclude each other, so this one is selected exactly when the own tab is
        // not.
        EXPECT_EQ(others->property("selected").toBool(), !c.mineSelected) << c.name;
        const QStringList texts = paperViewTexts(tabs.get());
        EXPECT_TRUE(texts.contains(QStringLiteral("橘色字为不准"))) << c.name;
        EXPECT_TRUE(texts.contains(QStringLiteral("红色字为读错/漏读"))) << c.name;
        // Reading the texts worked on the hidden tree, but the tap is made on a shown widget.
        tabs->show();
        tapper.tap(others);
        // In two of the cases this tab is already selected, and the tap is reported all the same.
        ASSERT_EQ(taps.size(), 1u) << c.name;
        EXPECT_EQ(taps[0], WrongTabIndex::others) << c.name;
    }
}

TEST_F(PaperViewSectionsTest, ThePartsShowTheCleanPassageWholeAndEveryTopic) {
    MachineExamModel exam;
    // One line of two words is enough for the word grid. The terms stay empty, so their heading
    // must appear without a grid below it.
    exam.wordLine = lines(Json::array({{{"wordList", {{{"word", "八"}}, {{"word", "坡"}}}}}}));
    exam.termLine = {};
    QString passage = QStringLiteral("照北京的老规矩(guī ju)，春节@差不多在腊月的初旬就开始了。");
    // The passage is stretched past 400 characters so that a shortened display would be noticed.
    while (passage.size() < 400) {
        passage += QStringLiteral("腊七腊八，冻死寒鸦，这是一年里最冷的时候。");
    }
    exam.showedArticle = passage;
    exam.topic = {QStringLiteral("1.我的家乡"), QStringLiteral("2.我喜爱的职业")};
    PaperViewSectionsInput input(exam);
    std::unique_ptr<QWidget> parts(PaperViewSections::parts(input));
    const QStringList texts = paperViewTexts(parts.get());
    for (const char* heading : {"一.读单音节字词", "二.读多音节词语", "三.朗读短文", "四.命题说话",
                                "1.我的家乡", "2.我喜爱的职业"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(heading))) << heading;
    }
    EXPECT_NE(parts->findChild<QWidget*>(QStringLiteral("wordGrid")), nullptr);
    EXPECT_EQ(parts->findChild<QWidget*>(QStringLiteral("termGrid")), nullptr);
    auto* article = parts->findChild<LongTextWithEllipsis*>(QStringLiteral("paperPassage"));
    ASSERT_NE(article, nullptr);
    EXPECT_TRUE(article->isExpanded());
    // The passage is fully open and has no button to fold it.
    EXPECT_EQ(article->toggleButton(), nullptr);
    const QString shown = article->textView()->displayedText();
    EXPECT_FALSE(shown.contains(QStringLiteral("guī")));
    EXPECT_FALSE(shown.contains(u'@'));
    EXPECT_FALSE(shown.contains(QStringLiteral("......")));
    // The mark between the two halves is dropped without leaving a gap, so 春节@差不多 reads as one run
    // of text.
    EXPECT_TRUE(shown.contains(QStringLiteral("春节差不多")));
}

TEST_F(PaperViewSectionsTest, TheSwitchReportsItsNewState) {
    MachineExamModel exam;
    std::vector<bool> switched;
    PaperViewSectionsInput input(exam);
    input.showFrequentWrong = true;
    input.onShowFrequentWrong = [&switched](bool on) { switched.push_back(on); };
    std::unique_ptr<QWidget> info(PaperViewSections::topInfo(input));
    auto* toggle = info->findChild<QCheckBox*>(QStringLiteral("frequentWrongSwitch"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    toggle->setChecked(false);
    // Exactly one report is expected: taking over the starting state must not count as a switch
    // made by the learner.
    EXPECT_EQ(switched, std::vector<bool>({false}));
    EXPECT_TRUE(paperViewTexts(info.get()).contains(QStringLiteral("??")));
}

TEST_F(PaperViewSectionsTest, TheTestPreviewShowsTheTwelveStepsFourARow) {
    std::unique_ptr<QWidget> panel(PaperViewTestPreview::content());
    panel->show();
    // The cells get their final places when the panel is laid out, so the positions are compared
    // after it is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    const QStringList texts = paperViewTexts(panel.get());
    ASSERT_EQ(PaperViewTestPreview::captions().size(), 12);
    for (int step = 1; step <= 12; ++step) {
        QWidget* cell = panel->findChild<QWidget*>(QStringLiteral("previewStep%1").arg(step));
        ASSERT_NE(cell, nullptr) << step;
        // Steps are numbered from 1 and captions from 0, so step 10 has the caption at 9, which is
        // also checked by its wording below.
        EXPECT_TRUE(texts.contains(PaperViewTestPreview::captions().at(step - 1))) << step;
        // Four to a row: the fifth step starts the second row under the first.
        if (step == 5) {
            QWidget* first = panel->findChild<QWidget*>(QStringLiteral("previewStep1"));
            EXPECT_EQ(cell->x(), first->x());
            EXPECT_GT(cell->y(), first->y());
        }
    }
    EXPECT_EQ(PaperViewTestPreview::captions().at(9), QStringLiteral("第四题：命题说话-选择题目"));
    saveControlGrab(*panel, QStringLiteral("paper_view_test_preview"));
}

}  // namespace
