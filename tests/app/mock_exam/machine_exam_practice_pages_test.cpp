/*
 * Tests the practice pages around the mock exam: the weak-sound video practice, the practice of
 * one paper, the regional paper list and its introduction. The weak-sound tests run on a virtual
 * media clock, so they advance it past start, refresh and hide delays. The chapter and regional
 * tests build on MachineExamStandinTest and load through the app's tasks, so their open() waits in
 * real time until the provider is filled and no task is running. Pages that a tap would open are
 * replaced by builders that record their arguments and return plain widgets, and these static
 * builders are reset when the test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QPromise>
#include <QScrollBar>
#include <QTest>

#include "common/provider/app_providers.h"
#include "config/size_extension.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "framework/vodu_vodez.h"
#include "lib_base/widgets/image_item.h"
#include "main/app_init.h"
#include "new/base/page_builders/machine_test_page_builder.h"
#include "page/exam/machine_exam/area_paper/area_paper_intro_page.h"
#include "page/exam/machine_exam/area_paper/area_paper_page.h"
#include "page/exam/machine_exam/area_paper/area_paper_provider.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practice_page.h"
#include "page/exam/machine_exam/chapter_practise/chapter_practise_provider.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page_builder.h"
#include "page/exam/machine_exam/weakness_word/machine_exam_weakness_word_practice.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/machine_exam_standin_fixture.h"
#include "widget/audio_player/compare/correct_audio_player.h"
#include "widget/text/custom_text.h"

namespace {

QStringList practiceTexts(const QWidget& inside) {
    QStringList all;
    for (CustomText* text : inside.findChildren<CustomText*>()) {
        // Visibility is judged relative to the given widget, so a text counts as shown even if the
        // window itself isn't, and texts in hidden parts are left out.
        if (text->isVisibleTo(&inside)) {
            all.append(text->displayedText());
        }
    }
    return all;
}

// Turns the event loop until deferred deletes and posted work have run.
void practiceTurn() {
    settleEventLoop();
}

// A finished task may still have posted its result, so the loop turns once more after the count
// reaches zero. On a timeout the expectation fails but the test goes on.
void waitForPracticeTasks() {
    EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    practiceTurn();
}

// ---- weak-sound practice ----

TEST(WeakSoundPracticePaths, ItemsBecomeTheirVideoAndModelAudio) {
    // The video comes from the content host and the model audio from the bundled assets. A
    // precomposed ü becomes v in both, so "lü" gives lv.mp4 and lv.mp3; with the combining mark
    // the audio name alone changes. An item with path or query characters gives an empty string
    // for both, so it can't name a file elsewhere.
    const QString videos = serviceSettings().contentBase + QStringLiteral("zel/voice/common/");
    const struct {
        const char* name;
        QString item;
        QString video;
        QString audio;
    } cases[] = {
        {"an initial", QStringLiteral("zh"), videos + "zh.mp4",
         QStringLiteral("assets/audio/compare_course/raw/zh.mp3")},
        {"a precomposed ü", QStringLiteral("lü"), videos + "lv.mp4",
         QStringLiteral("assets/audio/compare_course/raw/lv.mp3")},
        {"u with a combining diaeresis keeps it in the video only", QStringLiteral("lu\u0308"),
         videos + QStringLiteral("lu\u0308.mp4"),
         QStringLiteral("assets/audio/compare_course/raw/lv.mp3")},
        {"an item that would leave the folder", QStringLiteral("../zh"), QString(), QString()},
        {"an item that would add a query", QStringLiteral("zh?x=1"), QString(), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MachineExamWeaknessWordPractice::videoPathOf(c.item), c.video) << c.name;
        EXPECT_EQ(MachineExamWeaknessWordPractice::audioPathOf(c.item), c.audio) << c.name;
    }
}

class WeakSoundPracticeTest : public testing::Test {
protected:
    WeakSoundPracticeTest() { installProviderContainer(); }
    ~WeakSoundPracticeTest() override {
        // A held load ends first, so that no player waits on it when the page goes.
        for (const QPointer<FakeMediaEngine>& engine : setup.engines.created) {
            // The list holds guarded pointers, and an engine may already have been deleted with
            // its player.
            if (engine && engine->loadMode == FakeMediaEngine::LoadMode::hold) {
                // False ends the load as failed.
                engine->finishLoad(false);
            }
        }
        page.reset();
        practiceTurn();
    }

    // The compare player shares the media clock with the video, so one advance() moves both.
    // Toasts are dropped.
    CompareAudioServices services() {
        CompareAudioServices made;
        made.toast = [](const QString&) {};
        made.scheduler = &setup.scheduler;
        made.tasks = &appContext().tasks();
        return made;
    }

    // Each letter gets a tab, counted from zero. On return the first letter's video is playing and
    // the controls are shown, with their hide timer running.
    MachineExamWeaknessWordPractice& open(QStringList letters) {
        page = std::make_unique<MachineExamWeaknessWordPractice>(std::move(letters),
                                                                 setup.environment(), services());
        page->resize(432, 768);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // The video is ready, and the page's refresh has seen it.
        advance(WeaknessWordPracticeVideoPlayer::startDelayMs);
        advance(MachineExamWeaknessWordPractice::kRefreshMs);
        return *page;
    }

    void advance(qint64 ms) {
        setup.scheduler.advance(ms);
        practiceTurn();
    }

    // What the compare player's model pronunciation plays.
    QString modelAudio() const {
        // Empty when the player has no address yet, so a comparison fails plainly instead of
        // reading an empty optional.
        return page->compareAudioPlayer()->correctPlayer()->player()->audioUrl().value_or(
            QString());
    }

    FakeMediaEngine* videoEngine() const {
        // Searches from the newest engine back. Deleted engines, engines that never loaded and
        // those that last loaded something other than an mp4 are passed over, since the compare
        // player's audio may use engines from the same list. Null means that no video was loaded.
        for (auto it = setup.engines.created.rbegin(); it != setup.engines.created.rend(); ++it) {
            if (*it && !(*it)->loads.empty() &&
                (*it)->loads.back().location.endsWith(QStringLiteral(".mp4"))) {
                return it->data();
            }
        }
        return nullptr;
    }

    // Declared before page, whose players use its clock and engines and so must not outlive it.
    FakeMediaSetup setup;
    ControlsTapper tapper;
    std::unique_ptr<MachineExamWeaknessWordPractice> page;
};

TEST_F(WeakSoundPracticeTest, EachTabSwitchesTheVideoAndTheModelPronunciation) {
    open({QStringLiteral("zh"), QStringLiteral("lü")});
    ASSERT_NE(videoEngine(), nullptr);
    EXPECT_EQ(videoEngine()->loads.back().location,
              MachineExamWeaknessWordPractice::videoPathOf(QStringLiteral("zh")));
    EXPECT_EQ(modelAudio(), QStringLiteral("assets/audio/compare_course/raw/zh.mp3"));
    EXPECT_EQ(page->currentIndex(), 0);
    EXPECT_TRUE(page->controlsShown());
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("weak_sound_practice")));

    tapper.tap(page->findChild<QWidget*>(QStringLiteral("weakSoundTab1")));
    // The new tab starts its video after the same delay as the first one, so the engine is checked
    // after that time.
    advance(WeaknessWordPracticeVideoPlayer::startDelayMs);
    EXPECT_EQ(page->currentIndex(), 1);
    // The address has v for ü, as the path test expects: "lü" loads lv.mp4.
    EXPECT_EQ(page->videoPlayer()->url(),
              serviceSettings().contentBase + "zel/voice/common/lv.mp4");
    ASSERT_NE(videoEngine(), nullptr);
    EXPECT_EQ(videoEngine()->loads.back().location,
              serviceSettings().contentBase + "zel/voice/common/lv.mp4");
    EXPECT_EQ(modelAudio(), QStringLiteral("assets/audio/compare_course/raw/lv.mp3"));
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("weak_sound_practice_second_tab")));
}

TEST_F(WeakSoundPracticeTest, TheControlsHideFiveSecondsAfterOpeningAndATapBringsThemBack) {
    open({QStringLiteral("zh")});
    ASSERT_TRUE(page->videoPlayer()->controller());
    EXPECT_TRUE(page->videoPlayer()->controller()->value().isPlaying);
    QWidget* play = page->findChild<QWidget*>(QStringLiteral("weakSoundPlay"));
    EXPECT_TRUE(play->isVisible());
    // The hide timer counts from the opening; the video plays on while the play control
    // disappears.
    advance(MachineExamWeaknessWordPractice::kControlsHideMs);
    EXPECT_FALSE(page->controlsShown());
    EXPECT_FALSE(play->isVisible());
    // The tabs and the compare player stay while the video is ready.
    EXPECT_TRUE(page->compareAudioPlayer()->isVisible());

    // Bringing the controls back starts the timer again, so they hide a second time after the same
    // delay.
    page->changeControlsVisibility();
    EXPECT_TRUE(page->controlsShown());
    advance(MachineExamWeaknessWordPractice::kControlsHideMs);
    EXPECT_FALSE(page->controlsShown());
}

TEST_F(WeakSoundPracticeTest, PlayingTheModelPronunciationPausesAPlayingVideo) {
    open({QStringLiteral("zh")});
    // The controls are hidden first, so that their return can be seen to come from the pause.
    page->changeControlsVisibility();
    ASSERT_FALSE(page->controlsShown());
    page->pauseVideoIfPlaying();
    advance(0);
    EXPECT_TRUE(page->controlsShown());
    // Looks at what reached the engine, not just at the state of the page.
    EXPECT_TRUE(videoEngine()->calls.contains(QStringLiteral("pause")));
    // Paused already: nothing more happens, and the controls stay without a hide timer.
    page->pauseVideoIfPlaying();
    advance(MachineExamWeaknessWordPractice::kControlsHideMs);
    EXPECT_TRUE(page->controlsShown());
}

TEST_F(WeakSoundPracticeTest, BeforeTheVideoIsReadyOnlyTheTopBandShows) {
    // Set before the page is built so that its video engine holds the load open. The page then
    // stays in the state before ready; the fixture's destructor ends the load.
    setup.engines.script = [](FakeMediaEngine& engine) {
        engine.loadMode = FakeMediaEngine::LoadMode::hold;
    };
    page = std::make_unique<MachineExamWeaknessWordPractice>(QStringList{QStringLiteral("zh")},
                                                             setup.environment(), services());
    page->resize(432, 768);
    page->show();
    advance(WeaknessWordPracticeVideoPlayer::startDelayMs);
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("weakSoundPlay"))->isVisible());
    EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("weakSoundPanel"))->isVisible());
    // The way back has to stay reachable even when the video never becomes ready.
    EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("weakSoundBack"))->isVisible());
}

// ---- chapter practice ----

class ChapterPracticePageTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        setupServiceLocator(getIt());
        // The tests and the exam room open through static builders. These record the arguments and
        // return an empty widget, so no real test starts.
        MachineTestPageBuilder::set([this](const MachineTestPageArgs& args) {
            tests.push_back(args);
            return new QWidget;
        });
        RealModeExamPageBuilder::set([this](const RealModeExamPageArgs& args) {
            rooms.push_back(args);
            return new QWidget;
        });
    }
    void TearDown() override {
        // The page goes before the wait, so that it starts no further tasks. The builders are
        // cleared last because they hold a pointer to this fixture, which running tasks might
        // still reach.
        page.reset();
        waitForPracticeTasks();
        MachineTestPageBuilder::set({});
        RealModeExamPageBuilder::set({});
        ones().clearPageNames();
    }

    ChapterPracticePage& open(ChapterPracticePageArgs args) {
        page = std::make_unique<ChapterPracticePage>(std::move(args), installedMockExamServices(),
                                                     media.environment());
        page->resize(432, 864);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        // Waits until the paper itself has arrived, both words and topics, since no running task
        // could also mean that loading hasn't begun.
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                const ChapterPracticeModel& paper = globalProvider().read(chapterPracticeProvider);
                return !paper.wordLine.empty() && !paper.topic.isEmpty();
            },
            10000));
        waitForPracticeTasks();
        return *page;
    }

    // The widget type defaults to QWidget, for checks that ask just whether a control is there;
    // null means it isn't.
    template <class T = QWidget>
    T* find(const QString& name) const {
        return page->findChild<T*>(name);
    }

    FakeMediaSetup media;
    ControlsTapper tapper;
    std::vector<MachineTestPageArgs> tests;
    std::vector<RealModeExamPageArgs> rooms;
    std::unique_ptr<ChapterPracticePage> page;
};

TEST_F(ChapterPracticePageTest, ADefaultPaperShowsItsPartsAndStartsAFastTest) {
    ChapterPracticePageArgs args;
    // The index counts from zero, while the title and the file name count from one: index 1 is
    // paper two and reads 2.mp3.
    args.chapterIndex = 1;
    open(args);
    EXPECT_EQ(page->pageTitle(), QStringLiteral("vu试题二"));
    // The version is part of the folder name, so it is read from the exam provider instead of
    // being fixed here.
    const int version = globalProvider().read(machineExamProvider).testMachineVersion;
    EXPECT_EQ(page->modelReadingUrl(),
              serviceSettings().contentBase +
                  QStringLiteral("zeltest/test_machine/v%1/2.mp3").arg(version));
    EXPECT_NE(find(QStringLiteral("wordGrid")), nullptr);
    EXPECT_NE(find(QStringLiteral("topicBox")), nullptr);
    EXPECT_NE(find(QStringLiteral("frequentErrorTabs")), nullptr);
    // The label names what a tap would do: it offers to close the frequent errors while they are
    // shown.
    EXPECT_TRUE(practiceTexts(*page).contains(QStringLiteral("关闭常错")));
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("chapter_practice")));

    // Starting a test runs through tasks before the builder is called, so each tap is followed by
    // the wait.
    tapper.tap(find(QStringLiteral("fastTest")));
    waitForPracticeTasks();
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_TRUE(tests[0].machineIsFastExam);

    tapper.tap(find(QStringLiteral("fullTest")));
    waitForPracticeTasks();
    ASSERT_EQ(tests.size(), 2u);
    EXPECT_FALSE(tests[1].machineIsFastExam);
}

TEST_F(ChapterPracticePageTest, TheExamRoomTestLoadsTheDefaultPaperIntoTheExamHome) {
    ChapterPracticePageArgs args;
    args.chapterIndex = 2;
    open(args);
    tapper.tap(find(QStringLiteral("switchTestMode")));
    practiceTurn();
    EXPECT_EQ(find(QStringLiteral("fastTest")), nullptr);
    tapper.tap(find(QStringLiteral("realModeTest")));
    waitForPracticeTasks();
    ASSERT_EQ(rooms.size(), 1u);
    // Practice index 2 reaches the exam room as 102, not as the index the practice page was opened
    // with.
    EXPECT_EQ(rooms[0].currentChapterIndex, 102);
    // An optional equals a plain value when it holds one, so the region is set here but empty; an
    // unset region would fail this check.
    EXPECT_EQ(rooms[0].region, QString());
    EXPECT_FALSE(rooms[0].taskId.has_value());
    EXPECT_FALSE(rooms[0].directExamination);
    // The fallback of -1 tells a stored 0, the default papers, from a type that was never written.
    EXPECT_EQ(sessionStore().getInt(QStringLiteral("paperType"), -1), 0);

    // Twice back to the quick and full tests.
    tapper.tap(find(QStringLiteral("switchTestMode")));
    practiceTurn();
    EXPECT_NE(find(QStringLiteral("fastTest")), nullptr);
}

TEST_F(ChapterPracticePageTest, ARegionalPaperIsTitledAndReadFromItsSet) {
    ChapterPracticePageArgs args;
    // Index 2 gives paper three in the title and 3.mp3 in the address; the region and its version
    // pick the folder, here hunan/v2.
    args.chapterIndex = 2;
    args.provincePinyin = QStringLiteral("hunan");
    args.version = 2;
    open(args);
    EXPECT_EQ(page->pageTitle(), QStringLiteral("湖南省·考试模拟卷三"));
    EXPECT_EQ(page->modelReadingUrl(),
              serviceSettings().contentBase +
                  QStringLiteral("regionMachineTest/new251209/hunan/v2/voice/3.mp3"));
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("chapter_practice_regional")));
}

TEST_F(ChapterPracticePageTest, TurningFrequentErrorsOffHidesTheirViewsAndIsKept) {
    ChapterPracticePageArgs args;
    args.chapterIndex = 0;
    open(args);
    tapper.tap(find(QStringLiteral("openErrorsAction")));
    practiceTurn();
    EXPECT_FALSE(page->practiseState().openErrors);
    // The fallback is true, so this passes just when false was really stored and not when the key
    // is missing.
    EXPECT_FALSE(sessionStore().getBool(QStringLiteral("openIncorrect"), true));
    EXPECT_EQ(find(QStringLiteral("frequentErrorTabs")), nullptr);
    EXPECT_TRUE(practiceTexts(*page).contains(QStringLiteral("开启常错")));
}

// ---- regional paper pages ----

class AreaPaperPageTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        setupServiceLocator(getIt());
        // The built-in texts of the regional page, without the pictures of the content host.
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel params = remote.state();
        params.regionParam = JsonMap(nlohmann::ordered_json{
            {"studyTitle", "结合考纲，集结难点\\n练好区域卷，就克服了发音顽疾！"},
            {"studyLeftTitle", "地区考卷"},
            {"studyRightTitle", "考试要点"},
            {"hiddenIntroduce", 1},
            {"listTitle", "考试模拟卷"}});
        remote.setState(params);
    }
    // Same order as for the chapter page: the page first, then the tasks, then the builder that a
    // test may have set.
    void TearDown() override {
        page.reset();
        waitForPracticeTasks();
        ChapterPracticePageBuilder::set({});
        ones().clearPageNames();
    }

    AreaPaperProvider& areas() { return globalProvider().readNotifier(areaPaperProvider); }

    // Replaces the whole list. The page loads records of its own when it opens, which would
    // overwrite these, so a test calls this after open().
    void useRecords(std::vector<AiPaper> records) {
        MachineExamResultRecordProvider& store =
            globalProvider().readNotifier(machineExamResultRecordProvider);
        MachineExamResultRecordModel next = store.state();
        next.machineResultList = std::make_shared<std::vector<AiPaper>>(std::move(records));
        store.setState(next);
    }

    AreaPaperPage& open(const QString& region) {
        // Stands in for the region picker. The answer is read from nextRegion at the moment of the
        // tap, so a test sets it beforehand; an empty one means the picker was closed without a
        // choice.
        page = std::make_unique<AreaPaperPage>(region, installedMockExamServices(), [this] {
            QPromise<QVariant> promise;
            promise.start();
            promise.addResult(QVariant(nextRegion));
            // The promise is a local and goes when the lambda returns. Unfinished, it would cancel
            // its future and the page would get no answer.
            promise.finish();
            return promise.future();
        });
        page->resize(432, 864);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return !areas().state().regionList->empty(); }, 10000));
        waitForPracticeTasks();
        return *page;
    }

    // Gives the cards in the order of findChildren, so a test can compare the whole list at once.
    QStringList cardTitles() const {
        QStringList titles;
        for (CustomText* text : page->findChildren<CustomText*>(QStringLiteral("examCardTitle"))) {
            titles.append(text->displayedText());
        }
        return titles;
    }

    template <class T = QWidget>
    T* find(const QString& name) const {
        return page->findChild<T*>(name);
    }

    ControlsTapper tapper;
    QString nextRegion;
    std::unique_ptr<AreaPaperPage> page;
};

TEST_F(AreaPaperPageTest, ChangeRegionSelectsTheNamedSetOrTheFirstAndKeepsTheTab) {
    QCoro::waitFor(areas().initData(QStringLiteral("湖南")));
    // Moves off the first tab, so that a change of region that resets the tab would show.
    areas().changeTabIndex(1);
    const struct {
        const char* region;
        // There is no set for 西藏, so it falls back to the first one, 湖南. Running 广东 before it
        // makes the fallback visible, as the selection has to change.
        const char* shown;
    } cases[] = {{"广东", "广东"}, {"西藏", "湖南"}};
    for (const auto& c : cases) {
        QCoro::waitFor(areas().changeRegion(QString::fromUtf8(c.region)));
        EXPECT_EQ(areas().state().currentRegionData.province, QString::fromUtf8(c.shown))
            << c.region;
        EXPECT_EQ(areas().state().currentTabIndex, 1) << c.region;
        EXPECT_FALSE(areas().state().isLoading);
        EXPECT_FALSE(areas().state().loadError);
    }
}

// initData isn't called, so there is no set to choose and none to fall back on.
TEST(AreaPaperProviderAlone, ChangeRegionWithoutSetsEndsInALoadError) {
    installProviderContainer();
    AreaPaperProvider& areas = globalProvider().readNotifier(areaPaperProvider);
    std::vector<bool> loading;
    const int64_t listener =
        areas.addListener([&loading](const AreaPaperModel&, const AreaPaperModel& next) {
            loading.push_back(next.isLoading);
        });
    QCoro::waitFor(areas.changeRegion(QStringLiteral("湖南")));
    EXPECT_TRUE(areas.state().loadError);
    EXPECT_FALSE(areas.state().isLoading);
    // Exactly one state change, straight to the error; a passing loading state would add a true
    // before it.
    EXPECT_EQ(loading, std::vector<bool>{false});
    // The listener writes to a local vector, so it is removed before that vector goes.
    areas.removeListener(listener);
}

TEST_F(AreaPaperPageTest, ThePapersShowTheLearnersAverageAndCount) {
    auto record = [](const char* key, double score) {
        AiPaper paper;
        paper.regionTestIndex = QString::fromUtf8(key);
        paper.score = score;
        return paper;
    };
    open(QStringLiteral("湖南"));
    // After the page's own refresh from the service.
    useRecords({record("hunan-2", 80), record("hunan-2", 85), record("hunan-2", 90),
                record("guangdong-2", 40)});
    practiceTurn();
    EXPECT_EQ(cardTitles(),
              (QStringList{"湖南·考试模拟卷一", "湖南·考试模拟卷二", "湖南·考试模拟卷三"}));
    QWidget* second = find(QStringLiteral("examCard1"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->findChild<CustomText*>(QStringLiteral("examCardAverage"))->displayedText(),
              QStringLiteral("85.00"));
    EXPECT_EQ(second->findChild<CustomText*>(QStringLiteral("examCardCount"))->displayedText(),
              QStringLiteral("3"));
    // A paper without records shows a dash for both values, not a zero.
    QWidget* first = find(QStringLiteral("examCard0"));
    EXPECT_EQ(first->findChild<CustomText*>(QStringLiteral("examCardAverage"))->displayedText(),
              QStringLiteral("-"));
    EXPECT_EQ(first->findChild<CustomText*>(QStringLiteral("examCardCount"))->displayedText(),
              QStringLiteral("-"));
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("area_paper_page")));
}

TEST_F(AreaPaperPageTest, TheTabsAndTheRegionChipChangeWhatIsShown) {
    std::vector<ChapterPracticePageArgs> practice;
    ChapterPracticePageBuilder::set([&practice](const ChapterPracticePageArgs& args) {
        practice.push_back(args);
        return new QWidget;
    });
    open(QStringLiteral("湖南"));
    tapper.tap(find(QStringLiteral("areaTab1")));
    practiceTurn();
    EXPECT_EQ(areas().state().currentTabIndex, 1);
    // The bar with the paper actions belongs to the first tab, so the second tab is shown without
    // it.
    EXPECT_EQ(find(QStringLiteral("areaPaperBottom")), nullptr);
    EXPECT_NE(find(QStringLiteral("problemCard3")), nullptr);
    EXPECT_TRUE(practiceTexts(*page).contains(QStringLiteral("-定位发音问题，事半功倍-")));
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("area_paper_page_problems")));

    // Back to the first tab, because the paper cards and the random choice are used below.
    tapper.tap(find(QStringLiteral("areaTab0")));
    nextRegion = QStringLiteral("广东");
    tapper.tap(find(QStringLiteral("regionChip")));
    waitForPracticeTasks();
    EXPECT_EQ(page->region(), QStringLiteral("广东"));
    // The chip adds the province suffix, while region() keeps the short name.
    EXPECT_EQ(find<CustomText>(QStringLiteral("regionChipName"))->displayedText(),
              QStringLiteral("广东省"));
    EXPECT_EQ(cardTitles(), (QStringList{"广东·考试模拟卷一", "广东·考试模拟卷二"}));

    tapper.tap(find(QStringLiteral("randomPaper")));
    tapper.tap(find(QStringLiteral("practisePaper1")));
    ASSERT_EQ(practice.size(), 2u);
    // A random paper goes out without an index, leaving the choice to the page that opens; a
    // chosen card sends its own zero-based index.
    EXPECT_FALSE(practice[0].chapterIndex.has_value());
    EXPECT_EQ(practice[0].provincePinyin, QStringLiteral("guangdong"));
    EXPECT_EQ(practice[0].version, 1);
    EXPECT_EQ(practice[1].chapterIndex, 1);

    // Closed without a choice: nothing changes.
    nextRegion.clear();
    tapper.tap(find(QStringLiteral("regionChip")));
    waitForPracticeTasks();
    EXPECT_EQ(page->region(), QStringLiteral("广东"));
}

TEST_F(AreaPaperPageTest, OpeningTheIntroductionOnceShowsTheSmallPreviewAfterwards) {
    open(QStringLiteral("湖南"));
    EXPECT_FALSE(page->introWatched());
    EXPECT_NE(find(QStringLiteral("introPreviewBig")), nullptr);
    ASSERT_NE(find(QStringLiteral("introHint")), nullptr);
    // Measured with the large preview, to compare with the position once the small one has taken
    // its place.
    const qreal bigTop = page->contentTop();
    tapper.tap(find(QStringLiteral("introHint")));
    practiceTurn();
    EXPECT_TRUE(sessionStore().getBool(QStringLiteral("hasWatchIntro"), false));
    EXPECT_TRUE(page->introWatched());
    EXPECT_LT(page->contentTop(), bigTop);
    // The two previews replace each other: with the small one the hint goes and a tap area takes
    // over.
    EXPECT_NE(find(QStringLiteral("introPreviewSmall")), nullptr);
    EXPECT_NE(find(QStringLiteral("introTapArea")), nullptr);
    EXPECT_EQ(find(QStringLiteral("introHint")), nullptr);
}

TEST_F(AreaPaperPageTest, ScrollingHidesTheHintAndScrollingBackShowsIt) {
    open(QStringLiteral("湖南"));
    QScrollBar* bar = page->scrollView()->verticalScrollBar();
    // A scroll bar limits setValue() to its maximum, so with less content the value set next would
    // never be reached and the test would show nothing.
    ASSERT_GT(bar->maximum(), qRound(SizeExtension::setWidth(30)));
    bar->setValue(qRound(SizeExtension::setWidth(30)));
    practiceTurn();
    EXPECT_FALSE(page->hintShown());
    // Shown again at a scaled 20 and hidden at 30, so the switch lies between these two positions.
    bar->setValue(qRound(SizeExtension::setWidth(20)));
    practiceTurn();
    EXPECT_TRUE(page->hintShown());
}

TEST(AreaPaperIntroPageView, ShowsTheFivePicturesAndGoesBack) {
    installProviderContainer();
    AreaPaperIntroPage page;
    page.resize(432, 864);
    page.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&page));
    practiceTurn();
    // The pictures are named from 1 to 5. A single turn of the loop is enough for them to be
    // ready.
    for (int n = 1; n <= 5; ++n) {
        auto* picture = page.findChild<ImageItem*>(QStringLiteral("introPicture%1").arg(n));
        ASSERT_NE(picture, nullptr) << n;
        EXPECT_EQ(picture->state(), ImageItem::State::ready) << n;
    }
    EXPECT_NE(page.findChild<QWidget*>(QStringLiteral("backToPractice")), nullptr);
    EXPECT_TRUE(saveControlGrab(page, QStringLiteral("area_paper_intro_page")));
}

}  // namespace
