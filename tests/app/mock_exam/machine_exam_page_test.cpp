/*
 * Drives the mock exam home page in a shown window and checks its widgets, the calls it makes and
 * the state it stores. Two plain tests cover the static title and exam-room helpers; the others
 * share a fixture that holds the state, the recorded calls and one page at a time. A test first
 * sets provider state, online parameters and session values, then calls open(), and after that
 * alternates taps with turn() so that posted work and timers run before it looks. Page timers run
 * on one virtual clock and video on another, and each has to be advanced by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QCheckBox>
#include <QCoreApplication>
#include <QLayout>
#include <QTest>

#include <nlohmann/json.hpp>

#include "base/highlight_overlay_utils.h"
#include "common/provider/app_providers.h"
#include "config/size_extension.h"
#include "entity/ai_paper.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/vodu_vodez.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "main/app_init.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_intro_video_provider.h"
#include "page/exam/machine_exam/machine_exam_page.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_exam_sections.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "widget/text/article_widget.h"
#include "widget/text/custom_text.h"
#include "widget/text/long_text_with_ellipsis.h"
#include "widget/top_tip_banner.h"
#include "widget/video_player/exam_intro_player.h"

using SizeExtension::setWidth;

namespace {

using Json = nlohmann::ordered_json;

// Sets what the header statistics tell papers apart by; an empty region goes with the default
// papers, which are matched by testIndex.
AiPaper examPageRecord(int64_t testIndex, const QString& region, double score) {
    AiPaper paper;
    paper.testIndex = testIndex;
    paper.regionTestIndex = region;
    paper.score = score;
    return paper;
}

// Goes through LineContentEntity::fromJson, so a test writes a line as an object whose wordList
// holds one object per word.
std::vector<LineContentEntity> examPageLines(const Json& lines) {
    std::vector<LineContentEntity> made;
    for (const Json& line : lines) {
        made.push_back(LineContentEntity::fromJson(line));
    }
    return made;
}

// The chapter index counts from zero, so 11 gives paper twelve, and 2000 gives a title without a
// number. The number in a region key counts from one: "guangdong-3" is paper three, and a key
// whose tail is no number falls back to paper one. For organisation papers the chapter indexes
// titleRegion, and an index outside the list gives the plain title.
TEST(MachineExamPageText, TheTitleNamesTheLoadedPaper) {
    installProviderContainer();
    const struct {
        const char* name;
        int type;
        int chapter;
        const char* regionKey;
        QStringList titleRegion;
        const char* title;
    } cases[] = {
        {"default paper while a regional one is loaded", 0, 2000, "", {}, "vu试题"},
        {"default paper 12", 0, 11, "", {}, "vu试题十二"},
        {"regional paper without a key", 1, 2000, "", {}, "湖南·考试模拟卷一"},
        {"regional paper 3", 1, 2000, "guangdong-3", {}, "广东·考试模拟卷三"},
        {"regional paper not numbered", 1, 2000, "guangdong-x", {}, "广东·考试模拟卷一"},
        {"organisation paper", 2, 1, "", {"机构卷一", "机构卷二"}, "机构卷二"},
        {"organisation paper out of the list", 2, 2000, "", {"机构卷一"}, "vu试题"},
        {"organisation papers missing", 2, 0, "", {}, "vu试题"},
    };
    for (const auto& c : cases) {
        MachineExamModel exam;
        exam.currentChapterIndex = c.chapter;
        exam.regionTestIndex = QString::fromUtf8(c.regionKey);
        exam.titleRegion = c.titleRegion;
        // The region passed here matters when the key is empty: the case without a key takes 湖南
        // from it, while "guangdong-3" names its own region.
        EXPECT_EQ(MachineExamPage::paperTitle(c.type, exam, QStringLiteral("湖南")),
                  QString::fromUtf8(c.title))
            << c.name;
    }
}

// Without a region key the chapter passes through and no region is set. With a key the chapter is
// ignored and the key's number becomes a zero-based index, so "guangdong-3" gives 2 and
// "guangdong-x" gives 0. A region name that isn't known is handed on as it stands.
TEST(MachineExamPageText, TheExamRoomOpensForTheLoadedPaper) {
    const struct {
        int chapter;
        const char* regionKey;
        MachineExamRoomTarget target;
    } cases[] = {
        {7, "", {7, std::nullopt}},
        {2000, "guangdong-3", {2, QStringLiteral("广东")}},
        {2000, "guangdong-x", {0, QStringLiteral("广东")}},
        {2000, "nowhere-2", {1, QStringLiteral("nowhere")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MachineExamPage::examRoomTarget(c.chapter, QString::fromUtf8(c.regionKey)),
                  c.target)
            << c.regionKey;
    }
}

// The exam home over the global providers on a virtual clock, its calls recorded.
class MachineExamPageTest : public testing::Test {
protected:
    // The context owns the scheduler; the fixture keeps a plain pointer to it so that turn() can
    // move the time.
    MachineExamPageTest() : context(ownedScheduler(scheduler)) {
        // A new container for each test, so that provider state set by one test doesn't reach the
        // next.
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        // The callbacks record into the fixture instead of opening pages. They are handed over in
        // open(), so a test that wants another callback changes calls before that.
        calls.initData = [this](const QString& region) { initRegions.push_back(region); };
        calls.loadRecords = [this] { ++recordLoads; };
        calls.goTest = [this](bool fast, bool check) { tests.push_back({fast, check}); };
        calls.goSingleTest = [this](int part) { singleTests.push_back(part); };
        calls.openExamRoom = [this](int chapter, std::optional<QString> region) {
            rooms.push_back({chapter, region});
        };
        calls.showPaperSheet = [this](MachineExamPage&) { ++paperSheets; };
        calls.openPractice = [this] { ++practices; };
        // Runs for the engines the page creates, so a video that loads reports a length of 5000.
        media.engines.script = [](FakeMediaEngine& engine) { engine.durationOnLoad = 5000; };
        // The stored region is what the page passes to initData when it opens.
        sessionStore().putString(QStringLiteral("region"), QStringLiteral("湖南"));
    }
    // The page goes first, while the providers and the clock it uses still exist. The overlay is
    // removed apart from it, and the last turn lets deferred deletes run before the members are
    // destroyed.
    ~MachineExamPageTest() override {
        page.reset();
        HighlightOverlayUtils::remove();
        turn(0);
    }

    // Changes a copy of the current state and sets it as a whole, so calls build on each other: a
    // test can load the small paper and then clear one part of it.
    void useExam(const std::function<void(MachineExamModel&)>& change) {
        MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
        MachineExamModel next = exam.state();
        change(next);
        exam.setState(next);
    }
    void useRecords(std::vector<AiPaper> records) {
        MachineExamResultRecordProvider& store =
            globalProvider().readNotifier(machineExamResultRecordProvider);
        MachineExamResultRecordModel next = store.state();
        // The copied model still shares its list with the old state, so the records go into a new
        // vector instead of changing the shared one in place.
        next.machineResultList = std::make_shared<std::vector<AiPaper>>(std::move(records));
        store.setState(next);
    }
    void useParams(const std::function<void(OnlineParamModel&)>& change) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = remote.state();
        change(next);
        remote.setState(next);
    }
    // A small loaded paper: two lines of characters, one of words, a passage and two topics.
    void useSmallPaper() {
        useExam([](MachineExamModel& exam) {
            exam.currentChapterIndex = 3;
            // Three and two characters in two lines; the word grid is later expected to hold 3 + 2
            // = 5 words.
            exam.wordLine = examPageLines(
                Json::array({{{"wordList", {{{"word", "八"}}, {{"word", "坡"}}, {{"word", "谋"}}}}},
                             {{"wordList", {{{"word", "否"}}, {{"word", "得"}}}}}}));
            exam.termLine = examPageLines(
                Json::array({{{"wordList", {{{"word", "朋友"}}, {{"word", "学习"}}}}}}));
            // The passage carries a reading in brackets and an @ mark on purpose: the page has to
            // show the text without either.
            exam.showedArticle =
                QStringLiteral("照北京的老规矩(guī ju)，春节@差不多在腊月的初旬就开始了。");
            exam.topic = {QStringLiteral("1.我的家乡"), QStringLiteral("2.我喜爱的职业")};
        });
    }
    // Stores the flag that finishing or skipping the guide leaves behind. Without it the page
    // opens in its guide, and 500 ms later an overlay comes up over the controls under test.
    void finishGuideBefore() {
        sessionStore().putBool(QStringLiteral("guideMachineExamPreview"), true);
    }

    MachineExamPage& open() {
        // The new page is built before the assignment deletes the old one, so two pages exist for
        // a moment. Pointers and references into an earlier page are invalid after a second
        // open().
        page = std::make_unique<MachineExamPage>(installedMockExamServices(), calls,
                                                 media.environment());
        page->resize(432, 864);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // Runs the work the page posted while it was being built and shown.
        turn(0);
        return *page;
    }

    // Posted events run first so that timers they start are already on the clock when it advances;
    // settling afterwards lets the results of those timers arrive. This moves the page's clock,
    // not media.scheduler, and turn(0) just lets pending work finish.
    void turn(qint64 ms) {
        QCoreApplication::processEvents();
        scheduler->advance(ms);
        settleEventLoop();
    }

    // Gives null when the current page has no such child, which the tests use to check that a
    // control is absent.
    template <class T>
    T* find(const QString& name) const {
        return page->findChild<T*>(name);
    }
    // Keeps the order of findChildren, so callers can compare whole lists as well as look for one
    // text.
    QStringList texts(QWidget* inside) const {
        QStringList all;
        for (CustomText* text : inside->findChildren<CustomText*>()) {
            all.append(text->displayedText());
        }
        return all;
    }

    // One recorded openExamRoom call; region is empty for a default paper.
    struct Room {
        int chapter;
        std::optional<QString> region;
    };

    // Has to stay above context: members are initialised in the order of their declaration, so
    // further down this nullptr would overwrite the pointer that ownedScheduler() stored.
    FakeMediaScheduler* scheduler = nullptr;
    TestAppContext context;
    FakeMediaSetup media;
    ControlsTapper tapper;
    ClogTail log;
    MachineExamPageCalls calls;
    QStringList initRegions;
    int recordLoads = 0;
    // Each pair is the fast flag followed by the check flag, as goTest received them.
    std::vector<std::pair<bool, bool>> tests;
    std::vector<int> singleTests;
    std::vector<Room> rooms;
    int paperSheets = 0;
    int practices = 0;
    std::unique_ptr<MachineExamPage> page;
};

// Comparing whole lists and an exact count also catches a page that loads twice on opening.
TEST_F(MachineExamPageTest, OpeningLoadsThePaperOfTheRegionAndTheRecords) {
    finishGuideBefore();
    open();
    EXPECT_EQ(initRegions, QStringList{QStringLiteral("湖南")});
    EXPECT_EQ(recordLoads, 1);
    EXPECT_EQ(log.linesWith(QStringLiteral("guide hasShownGuide")),
              QStringList{QStringLiteral("guide hasShownGuide true")});
}

TEST_F(MachineExamPageTest, TheSectionsShowTheLoadedPaper) {
    finishGuideBefore();
    useSmallPaper();
    // The loaded paper is chapter 3, so two of the three records count: (85 + 86) / 2 = 85.5. The
    // record of chapter 4 would pull the average down if it were let in.
    useRecords({examPageRecord(3, QString(), 85), examPageRecord(3, QString(), 86),
                examPageRecord(4, QString(), 10)});
    open();
    turn(0);
    EXPECT_EQ(find<CustomText>(QStringLiteral("averageValue"))->displayedText(),
              QStringLiteral("85.5"));
    EXPECT_EQ(find<CustomText>(QStringLiteral("countValue"))->displayedText(), QStringLiteral("2"));
    // Headings are looked for among all the texts of the column, since the words, the passage and
    // the topics are in it too.
    const QStringList column = texts(page->column());
    for (const char* heading : {"一.读单音节字词", "二.读多音节词语", "三.朗读短文", "四.命题说话",
                                "100个音节，限时3.5分钟", "请在下列话题中任选一个，限时3分钟"}) {
        EXPECT_TRUE(column.contains(QString::fromUtf8(heading))) << heading;
    }
    auto* words = find<FrameSeparateWidget>(QStringLiteral("wordGrid"));
    ASSERT_TRUE(words);
    // The grid sits inside the separating frame, so it is reached through child() and not by a
    // name of its own.
    auto* grid = qobject_cast<ArticleWidget*>(words->child());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->wordList().size(), 5u);
    ASSERT_TRUE(find<FrameSeparateWidget>(QStringLiteral("termGrid")));
    auto* passage = find<LongTextWithEllipsis>(QStringLiteral("examPassage"));
    ASSERT_TRUE(passage);
    EXPECT_TRUE(passage->textView()->displayedText().contains(
        QStringLiteral("照北京的老规矩，春节差不多在腊月的初旬就开始了。")));
    EXPECT_EQ(texts(find<QWidget>(QStringLiteral("topicBox"))),
              (QStringList{QStringLiteral("1.我的家乡"), QStringLiteral("2.我喜爱的职业")}));
    // Never sat: only the legend of other learners' errors.
    EXPECT_EQ(texts(find<QWidget>(QStringLiteral("frequentErrorTabs"))),
              QStringList{QStringLiteral("普友常错的")});
    saveControlGrab(*page, QStringLiteral("machine_exam_home_records"));
}

TEST_F(MachineExamPageTest, WithoutRecordsOrCharactersTheHeaderAndFirstSectionStayEmpty) {
    finishGuideBefore();
    useSmallPaper();
    // Comes after the small paper is loaded and takes out the characters alone, so the word
    // section loses its grid while the term section keeps its own.
    useExam([](MachineExamModel& exam) { exam.wordLine.clear(); });
    open();
    // With no records there is nothing to divide by: the average shows question marks while the
    // count shows a real zero.
    EXPECT_EQ(find<CustomText>(QStringLiteral("averageValue"))->displayedText(),
              QStringLiteral("??"));
    EXPECT_EQ(find<CustomText>(QStringLiteral("countValue"))->displayedText(), QStringLiteral("0"));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("wordGrid")));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("termGrid")));
    saveControlGrab(*page, QStringLiteral("machine_exam_home_no_records"));
}

TEST_F(MachineExamPageTest, TheFrequentErrorTabsFollowTheSwitchAndTheTab) {
    finishGuideBefore();
    useSmallPaper();
    // A test count above zero is what brings the two tabs and the colour legend; at the default
    // count the page shows the legend of other learners' errors alone.
    useExam([](MachineExamModel& exam) { exam.testCount = 2; });
    open();
    turn(0);
    EXPECT_EQ(texts(find<QWidget>(QStringLiteral("frequentErrorTabs"))),
              (QStringList{QStringLiteral("普友常错"), QStringLiteral("我的常错"),
                           QStringLiteral("黄色不准"), QStringLiteral("红色读错")}));
    auto* grid = qobject_cast<ArticleWidget*>(
        find<FrameSeparateWidget>(QStringLiteral("wordGrid"))->child());
    ASSERT_TRUE(grid);

    tapper.tap(find<QWidget>(QStringLiteral("mineWrongTab")));
    turn(0);
    // The chosen tab is kept in the provider and not in the widget, so it is read back from there.
    EXPECT_EQ(globalProvider().read(machineExamProvider).currentWrongTabIndex, WrongTabIndex::mine);

    find<QCheckBox>(QStringLiteral("frequentErrorSwitch"))->setChecked(false);
    turn(0);
    EXPECT_FALSE(page->showFrequentErrors());
    // Switching off removes the tabs from the page, but the switch has to stay, or the learner
    // couldn't turn them on again.
    EXPECT_FALSE(find<QWidget>(QStringLiteral("frequentErrorTabs")));
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("frequentErrorSwitch"))->isChecked());
}

TEST_F(MachineExamPageTest, SinglePartControlsShowOnlyWhenSwitchedOnAndCallWithThePart) {
    finishGuideBefore();
    useSmallPaper();
    const struct {
        const char* name;
        // An absent parameter counts as off, the same as an explicit false.
        std::optional<bool> on;
        bool shown;
    } cases[] = {{"absent", std::nullopt, false}, {"off", false, false}, {"on", true, true}};
    // The page is opened anew for each case. The case that is on comes last, because the grab and
    // the taps after the loop need its controls.
    for (const auto& c : cases) {
        useParams([&](OnlineParamModel& params) { params.switch_exam_single_test = c.on; });
        open();
        for (int part = 0; part < 4; ++part) {
            EXPECT_EQ(find<QWidget>(QStringLiteral("singleTest%1").arg(part)) != nullptr, c.shown)
                << c.name << " " << part;
        }
    }
    saveControlGrab(*page, QStringLiteral("machine_exam_single_test"));
    // Tapped out of order, so that each control is shown to pass its own part and not a running
    // number.
    for (int part : {2, 0, 3}) {
        tapper.tap(find<QWidget>(QStringLiteral("singleTest%1").arg(part)));
    }
    EXPECT_EQ(singleTests, (std::vector<int>{2, 0, 3}));
}

TEST_F(MachineExamPageTest, TheBottomBarStartsTheChosenTest) {
    finishGuideBefore();
    useExam([](MachineExamModel& exam) { exam.regionTestIndex = QStringLiteral("guangdong-3"); });
    open();
    tapper.tap(find<QWidget>(QStringLiteral("fastTest")));
    tapper.tap(find<QWidget>(QStringLiteral("fullTest")));
    // The quick test goes out as fast without check, the full test as check without fast.
    EXPECT_EQ(tests, (std::vector<std::pair<bool, bool>>{{true, false}, {false, true}}));
    EXPECT_FALSE(find<QWidget>(QStringLiteral("examRoomTest")));

    // The switch swaps the buttons of the bar: the quick and full tests go and the exam-room test
    // takes their place, so names are looked up again after the turn.
    tapper.tap(page->switchRoomControl());
    turn(0);
    EXPECT_EQ(page->examModeIndex(), 1);
    EXPECT_FALSE(find<QWidget>(QStringLiteral("fastTest")));
    tapper.tap(find<QWidget>(QStringLiteral("examRoomTest")));
    ASSERT_EQ(rooms.size(), 1u);
    // From the key "guangdong-3": paper three is index 2, and the region is passed by its Chinese
    // name.
    EXPECT_EQ(rooms[0].chapter, 2);
    EXPECT_EQ(rooms[0].region, std::optional<QString>(QStringLiteral("广东")));

    // The paper changes while the page is open. The next tap has to send the paper loaded now,
    // chapter 6 without a region, and not the one from when the page opened.
    useExam([](MachineExamModel& exam) {
        exam.regionTestIndex.clear();
        exam.currentChapterIndex = 6;
    });
    tapper.tap(find<QWidget>(QStringLiteral("examRoomTest")));
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].chapter, 6);
    EXPECT_EQ(rooms[1].region, std::nullopt);

    tapper.tap(page->switchRoomControl());
    turn(0);
    EXPECT_TRUE(find<QWidget>(QStringLiteral("fastTest")));
    // Still the two tests from the start: switching modes back and forth begins none.
    EXPECT_EQ(tests.size(), 2u);

    tapper.tap(page->titleControl());
    EXPECT_EQ(paperSheets, 1);
}

TEST_F(MachineExamPageTest, TheExamRoomChoicePushesTheExamRoomPageOfTheLoadedPaper) {
    // A destructor does the clearing because a failed ASSERT leaves the test early. A builder left
    // in place would hold a reference to the local list of a test that has ended.
    struct BuilderRelease {
        ~BuilderRelease() {
            RealModeExamPageBuilder::set({});
            ones().clearPageNames();
        }
    } release;
    std::vector<RealModeExamPageArgs> opened;
    RealModeExamPageBuilder::set([&opened](const RealModeExamPageArgs& args) -> QWidget* {
        opened.push_back(args);
        return new QWidget();
    });
    // Without a callback the page takes its own way to the exam room, through the registered
    // builder.
    calls.openExamRoom = nullptr;
    finishGuideBefore();
    useExam([](MachineExamModel& exam) { exam.regionTestIndex = QStringLiteral("guangdong-3"); });
    open();
    tapper.tap(page->switchRoomControl());
    turn(0);
    tapper.tap(find<QWidget>(QStringLiteral("examRoomTest")));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].currentChapterIndex, 2);
    EXPECT_EQ(opened[0].region, std::optional<QString>(QStringLiteral("广东")));
    EXPECT_EQ(opened[0].taskId, std::nullopt);
    EXPECT_FALSE(opened[0].directExamination);
    EXPECT_EQ(ones().pageNames().last(), QStringLiteral("QWidget"));
}

TEST_F(MachineExamPageTest, TheAppBarLocksThePaperAndOpensPracticeButForOrganisationPapers) {
    finishGuideBefore();
    open();
    ASSERT_TRUE(page->lockControl());
    // The object name of the control tells the lock state, so it changes with the tap.
    EXPECT_EQ(page->lockControl()->objectName(), QStringLiteral("paperUnlocked"));
    tapper.tap(page->lockControl());
    turn(0);
    // Locking the paper is the same as turning random choice off in the provider.
    EXPECT_FALSE(globalProvider().read(machineExamProvider).isRandomExam);
    EXPECT_EQ(page->lockControl()->objectName(), QStringLiteral("paperLocked"));
    ASSERT_TRUE(page->practiceControl());
    tapper.tap(page->practiceControl());
    EXPECT_EQ(practices, 1);

    // Type 2 is the organisation paper. The page is opened again after the type is stored;
    // practice is then gone while the lock stays.
    sessionStore().putInt(QStringLiteral("paperType"), 2);
    open();
    EXPECT_FALSE(page->practiceControl());
    EXPECT_TRUE(page->lockControl());
}

TEST_F(MachineExamPageTest, ThePublicityPictureSitsInTheBarAndItsLoadMeasuresTheBarAgain) {
    finishGuideBefore();
    open();
    EXPECT_FALSE(find<ImageItem>(QStringLiteral("publicityBanner")));
    // The height without a picture, as the measure for the bar with one.
    const qreal plain = page->bottomHeight();

    useParams([](OnlineParamModel& params) {
        params.publicity_banner_4 = QStringLiteral("https://127.0.0.1:9/banner.png");
    });
    open();
    auto* picture = find<ImageItem>(QStringLiteral("publicityBanner"));
    ASSERT_TRUE(picture);
    // The picture fills the width of the scroller less a scaled margin of 16 on each side.
    EXPECT_EQ(picture->width(), page->scroller()->width() - 2 * qRound(setWidth(16)));
    EXPECT_GT(page->bottomBar()->height(), plain);
    // A picture that arrives later makes the bar taller again.
    const qreal measured = page->bottomHeight();
    // bottomHeight() is a kept measurement, not the live height of the bar. Growing the picture by
    // 40 and pinning the bar leaves it at the old value, and the picture's loaded signal brings it
    // up to date.
    picture->setFixedHeight(picture->height() + 40);
    QCoreApplication::processEvents();
    page->bottomBar()->pin();
    ASSERT_GT(page->bottomBar()->height(), measured);
    EXPECT_EQ(page->bottomHeight(), measured);
    emit picture->loaded();
    EXPECT_EQ(page->bottomHeight(), page->bottomBar()->height());
}

TEST_F(MachineExamPageTest, ClosingTheTipBannerMovesTheContentUp) {
    finishGuideBefore();
    open();
    const int bannerHeight = page->tipBanner()->height();
    EXPECT_GT(bannerHeight, 0);
    // The content starts where the banner ends, so closing the banner has to bring this back to 0.
    EXPECT_EQ(page->scroller()->y(), bannerHeight);
    EXPECT_EQ(page->tipBanner()->currentPage(), 0);
    turn(TopTipBanner::kSlideIntervalMs);
    EXPECT_EQ(page->tipBanner()->currentPage(), 1);
    turn(TopTipBanner::kSlideIntervalMs);
    EXPECT_EQ(page->tipBanner()->currentPage(), 2);
    // The return from page 2 to page 0 is timed by the slide and the wrap delay, so the clock
    // moves by those two and not by the interval.
    turn(TopTipBanner::kSlideMs + TopTipBanner::kWrapDelayMs);
    EXPECT_EQ(page->tipBanner()->currentPage(), 0);

    tapper.tap(find<QWidget>(QStringLiteral("topTipClose")));
    turn(0);
    EXPECT_FALSE(page->showTopTip());
    EXPECT_FALSE(page->tipBanner());
    EXPECT_EQ(page->scroller()->y(), 0);
}

TEST_F(MachineExamPageTest, TheGuideShowsItsTwoStepsOnceAndHoldsTheVideoBack) {
    // The guide flag is left unset here, and both the video and the connection are ready, so the
    // guide is what holds playback back.
    useParams([](OnlineParamModel& params) {
        params.testVideoUrlParam = JsonMap(
            Json{{"display", true}, {"examUrl", "https://content.example/video/exam_intro.mp4"}});
    });
    useExam([](MachineExamModel& exam) { exam.isWifiConnected = true; });
    open();
    EXPECT_TRUE(page->isGuiding());
    ExamIntroPlayer* player = page->introPlayer();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->objectName(), QStringLiteral("exam_intro_large"));
    // The first opening on Wi-Fi waits for the guide instead of playing at once.
    EXPECT_EQ(player->url(), QStringLiteral("https://content.example/video/exam_intro.mp4"));
    // Time on the media clock alone; the page's clock stands still, so the overlay isn't due yet
    // either.
    media.scheduler.advance(300);
    EXPECT_FALSE(player->isPlaying());

    EXPECT_FALSE(HighlightOverlayUtils::shown());
    turn(500);
    HighlightOverlayWidget* first = HighlightOverlayUtils::shown();
    ASSERT_TRUE(first);
    ASSERT_TRUE(first->guide());
    EXPECT_EQ(first->guide()->objectName(), QStringLiteral("firstGuide"));
    // The hole is given in window coordinates, so the control's corner is mapped to the window
    // before the two are compared.
    const QRect title(page->titleControl()->mapTo(page->window(), QPoint(0, 0)),
                      page->titleControl()->size());
    EXPECT_TRUE(first->hole().contains(QRectF(title)));
    saveControlGrab(*page, QStringLiteral("machine_exam_guide_first"));

    tapper.tap(first->findChild<QWidget*>(QStringLiteral("guideNext")));
    turn(0);
    EXPECT_FALSE(HighlightOverlayUtils::shown());
    // Between the steps no overlay is up, although the guide is still running; the second one
    // comes after its own delay.
    turn(MachineExamPage::kSecondGuideDelayMs);
    HighlightOverlayWidget* second = HighlightOverlayUtils::shown();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->guide()->objectName(), QStringLiteral("secondGuide"));
    const QRectF room(page->switchRoomControl()->mapTo(page->window(), QPoint(0, 0)),
                      page->switchRoomControl()->size());
    // The hole is 2 inside the switch on each side.
    EXPECT_EQ(second->hole(), room.adjusted(2, 2, -2, -2));
    EXPECT_TRUE(page->isGuiding());
    saveControlGrab(*page, QStringLiteral("machine_exam_guide_second"));

    tapper.tap(second->findChild<QWidget*>(QStringLiteral("guideDone")));
    turn(0);
    EXPECT_FALSE(HighlightOverlayUtils::shown());
    EXPECT_FALSE(page->isGuiding());
    EXPECT_TRUE(sessionStore().getBool(QStringLiteral("guideMachineExamPreview")));
    EXPECT_EQ(log.linesWith(QStringLiteral("guide 第二个")),
              QStringList{QStringLiteral("guide 第二个 知道了")});
    // Finishing the guide starts the video that was due to start.
    media.scheduler.advance(300);
    EXPECT_TRUE(page->introPlayer()->isPlaying());

    // The stored flag keeps the guide away from now on: nothing shows even after 1000 ms, twice
    // the wait that brought the first step.
    open();
    EXPECT_FALSE(page->isGuiding());
    turn(1000);
    EXPECT_FALSE(HighlightOverlayUtils::shown());
}

// Skipping stores the same flag as going through both steps, and the second step doesn't follow.
TEST_F(MachineExamPageTest, SkippingTheFirstStepFinishesTheGuide) {
    open();
    turn(500);
    HighlightOverlayWidget* first = HighlightOverlayUtils::shown();
    ASSERT_TRUE(first);
    tapper.tap(first->findChild<QWidget*>(QStringLiteral("guideSkip")));
    turn(1000);
    EXPECT_FALSE(HighlightOverlayUtils::shown());
    EXPECT_FALSE(page->isGuiding());
    EXPECT_TRUE(sessionStore().getBool(QStringLiteral("guideMachineExamPreview")));
    EXPECT_EQ(log.linesWith(QStringLiteral("guide 第一个")),
              QStringList{QStringLiteral("guide 第一个 跳过")});
}

TEST_F(MachineExamPageTest, TheVideoOpensOnlyAnHttpsAddressOnceTheConnectionIsKnown) {
    finishGuideBefore();
    const struct {
        const char* name;
        const char* url;
        std::optional<bool> wifi;
        const char* shownUrl;  // none: no video
    } cases[] = {
        {"https on Wi-Fi", "https://content.example/v.mp4", true,
         "https://content.example/v.mp4?autoplay=true"},
        {"https off Wi-Fi", "https://content.example/v.mp4?autoplay=true", false,
         "https://content.example/v.mp4?autoplay=true"},
        {"connection unknown", "https://content.example/v.mp4", std::nullopt, nullptr},
        {"plain http", "http://content.example/v.mp4", true, nullptr},
        {"no address", "", true, nullptr},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that its opening counts as a first entry, whatever the case
        // before it stored.
        sessionStore().putBool(QStringLiteral("machineExamPreviewPageEntered"), false);
        useParams([&](OnlineParamModel& params) {
            params.testVideoUrlParam = JsonMap(Json{{"display", true}, {"examUrl", c.url}});
        });
        useExam([&](MachineExamModel& exam) { exam.isWifiConnected = c.wifi; });
        // The list of engines grows over the whole test, so a case without a video is compared
        // with the count before it and not with zero.
        const size_t enginesBefore = media.engines.created.size();
        open();
        media.scheduler.advance(300);
        ExamIntroPlayer* player = page->introPlayer();
        EXPECT_EQ(player != nullptr, c.shownUrl != nullptr) << c.name;
        if (player && c.shownUrl) {
            EXPECT_EQ(player->url(), QString::fromUtf8(c.shownUrl)) << c.name;
        } else {
            EXPECT_EQ(media.engines.created.size(), enginesBefore) << c.name;
        }
    }
}

TEST_F(MachineExamPageTest, ClosingTheVideoRemovesItAndCountsTheClosing) {
    finishGuideBefore();
    // A page entered before gets the small player over the bar instead of the large one.
    sessionStore().putBool(QStringLiteral("machineExamPreviewPageEntered"), true);
    useParams([](OnlineParamModel& params) {
        params.testVideoUrlParam =
            JsonMap(Json{{"display", true}, {"examUrl", "https://content.example/v.mp4"}});
    });
    useExam([](MachineExamModel& exam) { exam.isWifiConnected = false; });
    open();
    ASSERT_TRUE(page->introPlayer());
    EXPECT_EQ(page->introPlayer()->objectName(), QStringLiteral("exam_intro_small"));
    // The last content scrolls clear of the bar and of the video over it.
    const qreal bar = page->bottomHeight();
    EXPECT_GT(bar, 0);
    EXPECT_EQ(bar, page->bottomBar()->height());
    // Held across the closing: the margin of this same layout is expected to shrink once the video
    // is gone.
    QLayout* content = page->scroller()->widget()->layout();
    EXPECT_EQ(content->contentsMargins().bottom(), qRound(bar + 56));
    // QRect::bottom() is one less than top plus height, hence the + 1. The video ends a scaled 6
    // above the bar.
    EXPECT_EQ(page->introPlayer()->geometry().bottom() + 1,
              page->scroller()->parentWidget()->height() - qRound(bar + setWidth(6)));
    page->introPlayer()->pressClose();
    turn(0);
    EXPECT_FALSE(page->introPlayer());
    EXPECT_EQ(content->contentsMargins().bottom(), qRound(bar));
    EXPECT_EQ(sessionStore().getInt(QStringLiteral("machineExamPreviewVideoCloseCount")), 1);
}

}  // namespace
