#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/back_button.h"
#include "main/app_init.h"
#include "new/pages/main/main_logic.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_paper.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "page/windows/exam/page/chapter_practice_desk_top_page.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/test_navigation.h"
#include "widget/bottom_sheet/paper_list_view.h"
#include "widget/text/custom_text.h"
#include "widget/tool_tips/practise_exam_chapter_tool_tips.h"

namespace {

using DeskTopPractiseState = chapter_practice_desk_top::ChapterPractiseState;

// An empty region with version 0 stands for a default paper. The index counts from zero, so 2 is
// the paper shown as number three.
ChapterPracticeDeskTopPageArgs deskPracticeArgs(int chapterIndex, QString region = QString(),
                                                int version = 0) {
    ChapterPracticeDeskTopPageArgs args;
    args.chapterIndex = chapterIndex;
    args.region = std::move(region);
    args.version = version;
    return args;
}

// The status the stand-in answers for `url`, read over loopback.
int deskPracticeStatusOf(const QString& url) {
    QNetworkAccessManager network;
    // Declared after `network`, so the reply is destroyed before the manager that made it.
    std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(url))));
    EXPECT_TRUE(QTest::qWaitFor([&reply] { return reply->isFinished(); }, 10000));
    // Without an HTTP answer the attribute is invalid and toInt gives 0, which fails a comparison
    // with 200.
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Default papers reach the exam with 100 added to their index, so 4 becomes 104 with type 0.
// Regional papers keep their index and get type 1. The region key is also translated twice:
// guangdong becomes 广东省 in the paper's name but the short 广东 for the exam, while a key without a
// translation passes through unchanged in both places.
TEST(ChapterPracticePaperTest, PapersAreNamedAndGivenToTheExamRoomByTheirKind) {
    const struct {
        const char* name;
        QString region;
        int chapterIndex;
        QString paperName;
        std::optional<QString> examRegion;
        int examIndex;
        int praPaperType;
        QString roomRegion;
    } cases[] = {
        {"a default paper", QString(), 4, QStringLiteral("vu试题五"), std::nullopt, 104, 0,
         QString()},
        {"a regional paper", QStringLiteral("guangdong"), 0, QStringLiteral("广东省·考试模拟卷一"),
         QStringLiteral("广东"), 0, 1, QStringLiteral("广东")},
        {"a municipality keeps its short name", QStringLiteral("beijing"), 11,
         QStringLiteral("北京·考试模拟卷十二"), QStringLiteral("北京"), 11, 1,
         QStringLiteral("北京")},
        {"a key the tables lack stays as it is", QStringLiteral("atlantis"), 1,
         QStringLiteral("atlantis·考试模拟卷二"), QStringLiteral("atlantis"), 1, 1,
         QStringLiteral("atlantis")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chapter_practice_paper::paperName(c.region, c.chapterIndex), c.paperName);
        const chapter_practice_paper::ExamRoomStart start =
            chapter_practice_paper::examRoomStart(c.region, c.chapterIndex);
        EXPECT_EQ(start.region, c.examRegion);
        EXPECT_EQ(start.options.chapterIndex, c.examIndex);
        EXPECT_EQ(start.options.praPaperType, c.praPaperType);
        EXPECT_FALSE(start.options.fromTaskPage);
        EXPECT_EQ(start.room.currentChapterIndex, c.examIndex);
        // For a default paper this is an empty string, whereas `start.region` above is not set at
        // all.
        EXPECT_EQ(start.room.region, c.roomRegion);
        EXPECT_FALSE(start.room.taskId.has_value());
        EXPECT_FALSE(start.room.directExamination);
    }
}

// Holds one page at a time together with the fakes it runs on. Tests go through open(), which
// returns the state of the new page; that reference is good until `page` is reset.
class ChapterPracticeDeskTopPageTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        setupServiceLocator(getIt());
        // The registry gets the same MainLogic the tests keep, so they can see the header and tab
        // changes made through it.
        appContext().controllers().putPermanent(mainLogic);
        // Stands in for the real exam room: it records the arguments and returns a blank widget,
        // so a test can count the rooms opened and look at what each was given. It captures
        // `this`, which is why TearDown replaces it.
        RealModeExamPageBuilder::set([this](const RealModeExamPageArgs& args) {
            rooms.push_back(args);
            return new QWidget;
        });
    }
    void TearDown() override {
        // The page goes first, while its media fakes and the room builder still exist, and the
        // tasks still running are then waited for before the globals are reset.
        page.reset();
        waitForDeskPracticeTasks();
        RealModeExamPageBuilder::set({});
        ones().clearPageNames();
        // Opening an exam room hides the side bar through global state, which would otherwise
        // carry over into the next test.
        desktopTitleStates().showDesktopSideBarNotifier.set(true);
    }

    // Opens the page and waits until its paper is on show.
    DeskTopPractiseState& open(ChapterPracticeDeskTopPageArgs args, bool waitForPaper = true) {
        page = std::make_unique<ChapterPracticeDeskTopPage>(
            std::move(args), installedMockExamServices(), media.environment());
        page->resize(1228, 768);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // A paper set that fails to load never fills these fields, so its test passes false and
        // waits for the error itself.
        if (waitForPaper) {
            EXPECT_TRUE(QTest::qWaitFor(
                [] {
                    const ChapterPracticeModel& paper =
                        globalProvider().read(chapterPracticeProvider);
                    // A paper left in the provider by an earlier page could satisfy this at once;
                    // the task wait that follows also covers the load this page started.
                    return !paper.wordLine.empty() && !paper.topic.isEmpty();
                },
                10000));
        }
        waitForDeskPracticeTasks();
        return *page->state();
    }

    // Runs the loads and the players' media steps out.
    void waitForDeskPracticeTasks() {
        EXPECT_TRUE(QTest::qWaitFor(
            [this] {
                // Media time is simulated and moves on by 200 with each poll here. A task waiting
                // for a media step could not finish otherwise, and the running count would not
                // reach zero.
                media.scheduler.advance(200);
                return appContext().tasks().running() == 0;
            },
            10000));
        // Lets through what the last task left in the event queue, such as rebuilt widgets.
        settleEventLoop();
    }

    template <class T = QWidget>
    T* find(const QString& name) const {
        return page->findChild<T*>(name);
    }

    QString shownPaperName() const {
        auto* name = find<CustomText>(QStringLiteral("paperName"));
        // A page without the label gives an empty string, so a comparison fails with a message
        // instead of crashing.
        return name ? name->displayedText() : QString();
    }

    // The texts on show, in the page's order.
    QStringList shownTexts() const {
        QStringList all;
        for (CustomText* text : page->findChildren<CustomText*>()) {
            // Asks about visibility relative to the page, so a text inside a hidden section is
            // left out.
            if (text->isVisibleTo(page.get())) {
                all.append(text->displayedText());
            }
        }
        return all;
    }

    void startRoom() {
        tapper.tap(find(QStringLiteral("realModeTest")));
        waitForDeskPracticeTasks();
    }

    // This is the global provider the page itself works with, not a copy, so a state read here is
    // what the page has loaded.
    static ChapterPractiseProvider& practice() {
        return globalProvider().readNotifier(chapterPracticeProvider);
    }
    static MachineExamProvider& exam() {
        return globalProvider().readNotifier(machineExamProvider);
    }

    FakeMediaSetup media;
    ControlsTapper tapper;
    std::shared_ptr<MainLogic> mainLogic =
        std::make_shared<MainLogic>(appContext().shell(), std::make_shared<MainState>());
    std::vector<RealModeExamPageArgs> rooms;
    // Declared last so that it is destroyed first, before the media fakes it was built with.
    std::unique_ptr<ChapterPracticeDeskTopPage> page;
};

// Index 2 leads to 3.mp3 for both kinds of paper. The folder differs: a default paper uses the
// paper version held by the exam, a regional one its region key and the version from its own
// arguments, here hunan/v2.
TEST_F(ChapterPracticeDeskTopPageTest, TheModelReadingComesFromTheContentHostForEachKindOfPaper) {
    const QString host = serviceSettings().contentBase;
    const struct {
        const char* name;
        ChapterPracticeDeskTopPageArgs args;
        QString paperName;
        // Filled with the exam's paper version for a default paper.
        QString reading;
        QString grab;
    } cases[] = {
        {"a default paper", deskPracticeArgs(2), QStringLiteral("vu试题三"),
         host + QStringLiteral("zeltest/test_machine/pc/v%1/3.mp3"),
         QStringLiteral("chapter_practice_desk_default")},
        {"a regional paper", deskPracticeArgs(2, QStringLiteral("hunan"), 2),
         QStringLiteral("湖南省·考试模拟卷三"),
         host + QStringLiteral("regionMachineTest/new251209/hunan/v2/voice/3.mp3"),
         QStringLiteral("chapter_practice_desk_regional")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeskTopPractiseState& state = open(c.args);
        QString reading = c.reading;
        // Filled in after open(), when the exam state holds the version the page used. The
        // regional address has no placeholder, and QString::arg would warn about that.
        if (reading.contains(QStringLiteral("%1"))) {
            reading = reading.arg(exam().state().testMachineVersion);
        }
        EXPECT_EQ(state.modelAudioUrl().toStdString(), reading.toStdString());
        EXPECT_EQ(shownPaperName(), c.paperName);
        ASSERT_NE(state.modelAudioPlayer(), nullptr);
        EXPECT_EQ(state.modelAudioPlayer()->audioUrl().value_or(QString()), reading);
        // The stand-in content host serves what the page plays.
        EXPECT_EQ(deskPracticeStatusOf(reading), 200) << reading.toStdString();
        EXPECT_NE(find(QStringLiteral("wordGrid")), nullptr);
        ASSERT_NE(find(QStringLiteral("termGrid")), nullptr);
        EXPECT_TRUE(saveControlGrab(*page, c.grab));
        EXPECT_TRUE(saveControlGrab(*find(QStringLiteral("termGrid")), c.grab + "_words"));
        // Closed before the next case, so that two pages never work on the shared providers at the
        // same time.
        page.reset();
        waitForDeskPracticeTasks();
    }
}

TEST_F(ChapterPracticeDeskTopPageTest, TheSwitchFollowsThePreferenceAfterTheFirstFrameAndIsKept) {
    const struct {
        const char* name;
        std::optional<bool> stored;
        bool shown;
    } cases[] = {
        {"nothing stored", std::nullopt, true},
        {"stored on", true, true},
        {"stored off", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The store outlives each case, and the tap below writes to it, so the previous case's
        // value has to go first.
        sessionStore().remove(QStringLiteral("openIncorrectDesktop"));
        if (c.stored) {
            sessionStore().putBool(QStringLiteral("openIncorrectDesktop"), *c.stored);
        }
        DeskTopPractiseState& state = open(deskPracticeArgs(0));
        EXPECT_EQ(state.showFrequentWrong(), c.shown);
        // The tabs are created with the switch on and are absent, not merely hidden, with it off.
        EXPECT_EQ(find(QStringLiteral("frequentErrorTabs")) != nullptr, c.shown);

        tapper.tap(find(QStringLiteral("frequentWrongSwitch")));
        settleEventLoop();
        EXPECT_EQ(state.showFrequentWrong(), !c.shown);
        // The fallback is the opposite of the expected value, so a preference that was never
        // written fails the check instead of passing by default.
        EXPECT_EQ(sessionStore().getBool(QStringLiteral("openIncorrectDesktop"), c.shown),
                  !c.shown);
        EXPECT_EQ(find(QStringLiteral("frequentErrorTabs")) != nullptr, !c.shown);
        page.reset();
        waitForDeskPracticeTasks();
    }
}

TEST_F(ChapterPracticeDeskTopPageTest, ThePickerChangesThePaperOnShowAndClosesItsTip) {
    DeskTopPractiseState& state = open(deskPracticeArgs(0));
    tapper.tap(find(QStringLiteral("paperPill")));
    settleEventLoop();
    ASSERT_TRUE(state.tooltipController().isShown());
    PractiseExamChapterToolTips* picker = nullptr;
    // The picker is looked up among all the application's widgets instead of the page's children,
    // and has to be visible, so a closed one is not picked up by mistake.
    for (QWidget* view : QApplication::allWidgets()) {
        if (auto* found = qobject_cast<PractiseExamChapterToolTips*>(view);
            found && found->isVisible()) {
            picker = found;
        }
    }
    ASSERT_NE(picker, nullptr);
    ASSERT_GT(picker->list()->rowCount(), 2);
    // Row 2 is the third paper, hence index 2, the name ending in 三 and the model reading 3.mp3
    // below.
    tapper.tap(picker->list()->row(2));
    waitForDeskPracticeTasks();
    EXPECT_EQ(practice().state().currentChapterIndex, 2);
    EXPECT_EQ(shownPaperName(), QStringLiteral("vu试题三"));
    EXPECT_FALSE(state.tooltipController().isShown());
    EXPECT_TRUE(state.modelAudioUrl().endsWith(QStringLiteral("/3.mp3")));
}

TEST_F(ChapterPracticeDeskTopPageTest, WithResultsOnThePaperTheTabsChooseWhoseErrorsAreMarked) {
    open(deskPracticeArgs(0));
    EXPECT_EQ(find(QStringLiteral("mineWrongTab")), nullptr);
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("普友常错的")));

    MachineExamModel tested = exam().state();
    // The page decides on the test count in the exam state, so changing a copy and publishing it
    // is enough; no results need to be recorded. With a count of 0 the page shows the common
    // errors without a tab for one's own.
    tested.testCount = 2;
    exam().setState(std::move(tested));
    settleEventLoop();
    ASSERT_NE(find(QStringLiteral("mineWrongTab")), nullptr);
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("橘色字为不准")));
    EXPECT_TRUE(shownTexts().contains(QStringLiteral("红色字为读错")));
    EXPECT_FALSE(shownTexts().contains(QStringLiteral("普友常错的")));

    tapper.tap(find(QStringLiteral("mineWrongTab")));
    settleEventLoop();
    EXPECT_EQ(practice().state().currentWrongTabIndex, WrongTabIndex::mine);
    // Lets the work started by the change of tab finish, so that the saved picture shows a settled
    // page.
    waitForDeskPracticeTasks();
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("chapter_practice_desk_tabs")));
    tapper.tap(find(QStringLiteral("othersWrongTab")));
    settleEventLoop();
    EXPECT_EQ(practice().state().currentWrongTabIndex, WrongTabIndex::others);
}

TEST_F(ChapterPracticeDeskTopPageTest,
       ClosingForgetsTheRegionalSetAndTheNextPracticeStartsFromTheDefault) {
    open(deskPracticeArgs(1, QStringLiteral("hunan"), 2));
    ASSERT_EQ(practice().state().region, QStringLiteral("hunan"));
    ASSERT_EQ(practice().state().version, 2);

    page.reset();
    // Checked before the event loop runs again: the set has to be forgotten while the page is
    // being destroyed, not by a later task. Otherwise a page opened straight afterwards could
    // still find the hunan set.
    EXPECT_EQ(practice().state().region, QString());
    EXPECT_EQ(practice().state().version, 0);
    EXPECT_EQ(practice().state().currentRegionXmlUrl, QString());
    waitForDeskPracticeTasks();

    DeskTopPractiseState& next = open(deskPracticeArgs(0));
    EXPECT_EQ(practice().state().region, QString());
    EXPECT_EQ(shownPaperName(), QStringLiteral("vu试题一"));
    EXPECT_TRUE(next.modelAudioUrl().contains(QStringLiteral("zeltest/test_machine/pc/v")));
}

TEST_F(ChapterPracticeDeskTopPageTest, OpenedByItsArgumentsTheBackButtonClosesItAndForgetsTheSet) {
    ASSERT_TRUE(ChapterPracticeDeskTopPageBuilder::isSet());
    // The page is now built by the route and not by open(), so the builder has to hand it the fake
    // media. The lambda captures `this` and must be replaced before the fixture goes away.
    ChapterPracticeDeskTopPageBuilder::set([this](const ChapterPracticeDeskTopPageArgs& args) {
        return new ChapterPracticeDeskTopPage(args, installedMockExamServices(),
                                              media.environment());
    });
    NavigatorKey key;
    Navigator::Options options;
    options.key = &key;
    options.onGenerateRoute = [](const RouteSettings& settings) {
        return std::make_unique<Route>(settings, new QWidget());
    };
    options.initialRoute = QStringLiteral("/");
    auto navigator = std::make_unique<Navigator>(options);
    navigator->resize(1228, 768);
    // The source refers to the local `key`, so it is cleared at the end of the test, before the
    // key goes out of scope.
    testNavigation().setCurrentDesktopNavigatorSource([&key] { return &key; });
    navigator->show();
    ones().to(
        ChapterPracticeDeskTopPageBuilder::pageOf(deskPracticeArgs(1, QStringLiteral("hunan"), 2),
                                                  QStringLiteral("ChapterPracticeDeskTopPage")));
    settleEventLoop();
    // One route is the blank initial page, the other the practice page just pushed.
    ASSERT_EQ(navigator->routes().size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([] { return !practice().state().wordLine.empty(); }, 10000));
    waitForDeskPracticeTasks();
    ASSERT_EQ(practice().state().region, QStringLiteral("hunan"));

    auto* shown = qobject_cast<ChapterPracticeDeskTopPage*>(navigator->routes().last()->page());
    ASSERT_NE(shown, nullptr);
    auto* back = shown->findChild<BackButton*>();
    ASSERT_NE(back, nullptr);
    // Leaving by the back button has to forget the set just as destroying the page directly does;
    // one route then remains.
    tapper.tap(back);
    settleEventLoop();
    waitForDeskPracticeTasks();
    EXPECT_EQ(navigator->routes().size(), 1);
    EXPECT_EQ(practice().state().region, QString());
    EXPECT_EQ(practice().state().version, 0);

    navigator.reset();
    testNavigation().setCurrentDesktopNavigatorSource({});
    // The replacement captures nothing, so it stays valid after this fixture is gone.
    ChapterPracticeDeskTopPageBuilder::set([](const ChapterPracticeDeskTopPageArgs& args) {
        return new ChapterPracticeDeskTopPage(args, installedMockExamServices());
    });
}

// Index 1 of the default set opens room 101 with an empty region. Index 2 of hunan keeps its
// index, gets the short region name 湖南, and the exam labels it hunan-3, counting from one.
TEST_F(ChapterPracticeDeskTopPageTest, TheExamRoomOpensOnThePractisedPaperWithTheHeaderHidden) {
    const struct {
        const char* name;
        ChapterPracticeDeskTopPageArgs args;
        int roomIndex;
        QString roomRegion;
        // What the exam then holds.
        int examPaperType;
        QString examRegionTestIndex;
    } cases[] = {
        {"a default paper", deskPracticeArgs(1), 101, QString(), 0, QString()},
        {"a regional paper", deskPracticeArgs(2, QStringLiteral("hunan"), 2), 2,
         QStringLiteral("湖南"), 1, QStringLiteral("hunan-3")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        rooms.clear();
        // The previous case ended with the header hidden and the exam marked as running. Both are
        // reset so that the checks below see what this case's tap did.
        mainLogic->hindTab(false);
        exam().markInRealModeExam(false);
        open(c.args);
        startRoom();
        ASSERT_EQ(rooms.size(), 1u);
        EXPECT_EQ(rooms[0].currentChapterIndex, c.roomIndex);
        // The fallback tells a region that was never set from one that is set but empty, as a
        // default paper needs.
        EXPECT_EQ(rooms[0].region.value_or(QStringLiteral("none")), c.roomRegion);
        EXPECT_FALSE(rooms[0].taskId.has_value());
        EXPECT_FALSE(rooms[0].directExamination);
        EXPECT_FALSE(exam().state().loadError);
        EXPECT_EQ(exam().state().paperType, c.examPaperType);
        EXPECT_EQ(exam().state().regionTestIndex, c.examRegionTestIndex);
        EXPECT_TRUE(exam().state().isInRealModeExam);
        EXPECT_FALSE(mainLogic->state().showDesktopHeader.value());
        EXPECT_FALSE(mainLogic->state().showTab.value());
        EXPECT_FALSE(desktopTitleStates().showDesktopSideBarNotifier.value());
        page.reset();
        waitForDeskPracticeTasks();
        desktopTitleStates().showDesktopSideBarNotifier.set(true);
    }
}

TEST_F(ChapterPracticeDeskTopPageTest, AFailedExamLoadOpensNoExamRoomAndLeavesTheWindowAsItWas) {
    open(deskPracticeArgs(3));
    // A fresh exam has to ask for its paper version again, which the service now refuses.
    exam().setState(MachineExamModel{});
    ASSERT_TRUE(server.script(
        StandinServer::Script(QStringLiteral("/nuvoPay/scores/pc/testMachineVersion.do"))
            .status(500)
            .times(50)));
    startRoom();
    EXPECT_TRUE(exam().state().loadError);
    // The room, the exam mark and the hidden header all depend on a successful load, so none of
    // them may have changed here.
    EXPECT_TRUE(rooms.empty());
    EXPECT_FALSE(exam().state().isInRealModeExam);
    EXPECT_TRUE(mainLogic->state().showDesktopHeader.value());
    EXPECT_TRUE(desktopTitleStates().showDesktopSideBarNotifier.value());
}

TEST_F(ChapterPracticeDeskTopPageTest, APaperSetThatCannotBeReadLeavesThePartsEmpty) {
    // The stand-in holds no paper file of this regional set.
    DeskTopPractiseState& state = open(deskPracticeArgs(0, QStringLiteral("guangdong"), 1), false);
    EXPECT_TRUE(QTest::qWaitFor([] { return practice().state().loadError; }, 10000));
    settleEventLoop();
    EXPECT_EQ(find(QStringLiteral("wordGrid")), nullptr);
    EXPECT_NE(find(QStringLiteral("topicBox")), nullptr);
    // The name is made from the region key and the index, so it is right even though no paper was
    // read.
    EXPECT_EQ(shownPaperName(), QStringLiteral("广东省·考试模拟卷一"));
    EXPECT_NE(state.modelAudioPlayer(), nullptr);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("chapter_practice_desk_error")));
}

}  // namespace
