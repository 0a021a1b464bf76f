/*
 * Walks four learning flows through the main window, from an opening page to a result page, and
 * saves an image of the window at each stage. The fixture puts the main window on a root navigator
 * under the dialog overlay and hands its scoring engine to the pages. A flow queues the score an
 * attempt will get, presses the page's own controls, and lets drive or pass move time on until the
 * next state is reached. Helpers that return nothing stop at a failed ASSERT, so a flow asks
 * HasFatalFailure after calling them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "motion_wait.h"
#include "new/dialog/dialog_earn_mission_points.h"
#include "new/route/root_navigation.h"
#include "new/route/route_names.h"
#include "normal_exam/training_tab_walk_fixture.h"
#include "page/exam/basic_train/basic_train_result_desktop_page.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "page/exam/basic_train/widget/basic_train_desktop_run_card.h"
#include "page/exam/basic_train/widget/basic_train_result_card.h"
#include "page/exam/basic_train/widget/basic_train_test_action_area.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "page/sentence_800/sentence_learning/widgets/submit_button.h"
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "page/windows/practice/page/basic_train/basic_train_test_desktop_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_desktop_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_chapter_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_result_desk_top_page.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_desk_top_page.h"
#include "page/windows/practice/page/practice_tab/practice_tab_tiles.h"
#include "support/basic_train_word_store.h"
#include "support/courses_services_fixture.h"
#include "support/shown_texts.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "utils/date_time_utils.h"
#include "widget/bottom_sheet/train_setup_bottom_bar.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/controls_state.h"
#include "widget/dialog/desktop_dialog/train_setting_dialog.h"
#include "widget/test_progress_bar/test_progress_bar.h"

namespace {

using sentence800::SentencePracticeType;

const QString kDailySentences = QStringLiteral("/zelTestDuxue/commonSentence/dailyList");

// The training's card of a basic-run page: its progress, words and action area.
BasicTrainDesktopRunCard* walkRunCard(BasicTrainTestDesktopPage& page) {
    return page.findChild<BasicTrainDesktopRunCard*>();
}

// The stand-in's common sentences of these numbers, each marked mastered or not.
nlohmann::json seededSentences(const std::vector<std::pair<const char*, bool>>& picked) {
    // The result follows the order of `picked`, not that of the file, because the file's sentences
    // are searched anew for each number.
    QFile file(QStringLiteral(SONARA_TEST_SOURCE_DIR
                              "/../standins/services/data/records/common_sentences.json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const nlohmann::json seed = nlohmann::json::parse(file.readAll().toStdString());
    nlohmann::json sentences = nlohmann::json::array();
    for (const auto& [number, mastered] : picked) {
        // The sentence is a copy, so setting its mark leaves the parsed seed as it was.
        for (nlohmann::json sentence : seed["sentences"]) {
            if (sentence["sentenceNumber"] == number) {
                sentence["mastered"] = mastered;
                sentences.push_back(sentence);
            }
        }
    }
    // A number the file lacks adds nothing: three picked with one unknown would give 2 against 3
    // here.
    EXPECT_EQ(sentences.size(), picked.size());
    return sentences;
}

// The screens no desktop path reaches, opened by their route names on the main window's tab and
// walked as a learner would, every step grabbed: a basic training run, a passage test, a round
// of common sentences and a tongue-twister course. The engine stand-in scores every recording.
class RouteWalk : public TrainingTabWalkTest {
protected:
    void SetUp() override {
        TrainingTabWalkTest::SetUp();
        // A failed ASSERT in the base's SetUp returns from that function alone, so this one has to
        // stop by itself.
        if (HasFatalFailure()) {
            return;
        }
        ASSERT_TRUE(home.isValid());
        basic_train_word_store::seed();
        // These counts sit in the application's state, not in the fixture, so what an earlier test
        // left there is dropped.
        appContext().controls().state.trainSettingDialog().wordCounts.reset();
        testPreferences().putBool(PreferenceKeys::basicTrainIntroTipShowed, true);
        trainRun().setEngine(engine);
        // The run takes its time from nowMs, so the length of a reading is set by the test and not
        // by how long the machine took.
        trainRun().setClock([this] { return nowMs; });
        RklTestServices rkl = composeRklTestServices();
        rkl.engine = engine;
        // The timed twister page is registered anew with services that carry this fixture's
        // engine. This has to happen before a flow opens that page.
        registerRklTestAiDeskTopPage(testCoursesServices(), rkl);
    }

    void TearDown() override {
        TrainingTabWalkTest::TearDown();
        // Puts default services back, since the registration outlives the test and would otherwise
        // still hold this fixture's engine.
        registerRklTestAiDeskTopPage(testCoursesServices(), composeRklTestServices());
        // The navigator is a child of the overlay's window; deleting it here takes it out of that
        // window first, so it is not deleted twice. It is null when no main window was opened, and
        // deleting null does nothing. The closed routes are released after it.
        delete root;
        releaseClosedRoutes();
    }

    // As the program shows it: the main window on the root navigator, which also holds the
    // pop-up dialogs.
    MainWinPage* openMainWindow() override {
        // The navigator is given the overlay's window as parent, so one grab of that window holds
        // pages and dialogs alike.
        root = RootNavigation::build(testNavigation(), RouteNames::kMainWin, RoutePage::tables(),
                                     &overlay.window);
        root->setGeometry(overlay.window.rect());
        root->show();
        // Qt stacks a new child above its older siblings, so without this the navigator would
        // cover the dialogs.
        overlay.overlay->raise();
        MainWinPage* page = nullptr;
        // The page can exist before its content stack does, and callers need both. A timeout is
        // recorded as a failure, but the function still returns what it found, which may be null.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            page = root->findChild<MainWinPage*>();
            return page && page->contentStack() != nullptr;
        }));
        return page;
    }

    // The provider is shared by the whole program, so the run seen here is the one the pages work
    // on.
    static BasicTrainTestProvider& trainRun() {
        return globalProvider().readNotifier(basicTrainTestProvider);
    }
    static const BasicTrainTestModel& trainModel() { return trainRun().state(); }

    // The window as the learner sees it once the push's transition is over.
    void grabStep(const QString& name) {
        // The order matters: the route's transition ends first, then the overlay's shows, and only
        // then is the image taken. A failed save is recorded but does not stop the walk.
        waitForTransitions();
        overlay.settleShows();
        EXPECT_TRUE(saveControlGrab(overlay.window, name));
    }

    // Lets the page's loads end, the clock moving on, for at most `limitMs` of it.
    void settleLoads(qint64 limitMs = 5000) {
        // The result of drive is dropped on purpose of the limit: loads still running after
        // `limitMs` do not fail the test here.
        drive([] { return appContext().tasks().running() == 0; }, limitMs);
    }

    // The tags of the dialogs shown and not closing.
    QStringList shownDialogTags() const {
        QStringList tags;
        for (const DialogOverlay::DialogInfo& info : overlay.overlay->dialogs()) {
            // A dialog that is on its way out is still listed, so it has to be skipped for the
            // list to mean what remains open.
            if (!info.closing) {
                tags << info.tag;
            }
        }
        return tags;
    }

    template <class Dialog>
    Dialog* newestDialog() const {
        // Looks at the last dialog alone. With none open, or with another type on top, the result
        // is null, so callers poll this until their dialog has come.
        const QList<DialogOverlay::DialogInfo> dialogs = overlay.overlay->dialogs();
        return dialogs.isEmpty() ? nullptr : qobject_cast<Dialog*>(dialogs.last().content);
    }

    // One reading of the group on screen, every character at `score`: the press, the
    // preparation, fifteen seconds of reading and the press that ends it.
    void readGroup(BasicTrainTestDesktopPage& page, int score) {
        // The score is queued before the press, so that it is there when the engine is asked to
        // score the recording.
        engine->attempts.push_back(PinnedScoreTrainEngine::uniform(score));
        tapper.tap(walkRunCard(page)->actionArea()->button());
        // The first press starts a preparation; time spent in it is not part of the reading, so
        // the reading begins once the state is `processing`.
        ASSERT_TRUE(
            drive([] { return trainModel().currentTrainState == TrainStatus::processing; }, 10000));
        // Two times have to move: nowMs is what the run reads as its clock, and pass drives the
        // time of the page. The clock gets 15001 ms against 15000 ms, so by the clock the reading
        // is just over fifteen seconds.
        nowMs += 15001;
        pass(15000);
        // The button is looked up again and not kept from the first press, so no pointer has to
        // outlast the state changes in between.
        tapper.tap(walkRunCard(page)->actionArea()->button());
        // Ends on whatever follows the analysis, be it a score or a failed attempt; a caller that
        // needs `finished` checks it itself.
        ASSERT_TRUE(drive([] {
            const TrainStatus status = trainModel().currentTrainState;
            return status != TrainStatus::processing && status != TrainStatus::analyzing;
        }));
    }

    // The points award a first test earns, grabbed as `grabName` and taken.
    void acceptPointsAward(const QString& grabName) {
        DialogEarnMissionPoints* award = nullptr;
        // The child alone is not enough, as a closing dialog can still be found; its tag is listed
        // only while it is not closing.
        ASSERT_TRUE(drive([&] {
            award = overlay.overlay->findChild<DialogEarnMissionPoints*>();
            return award != nullptr && shownDialogTags().contains(DialogEarnMissionPoints::kTag);
        }));
        EXPECT_EQ(award->points(), 1);
        grabStep(grabName);
        tapAndSettle(award->acceptButton());
        // The overlay has to be empty before the caller goes on, or its next image would show the
        // award over the result.
        ASSERT_TRUE(drive([this] { return shownDialogTags().isEmpty(); }));
        overlay.settleShows();
    }

    // Marks the sentence on screen as mastered and confirms it; the question is grabbed as
    // `grabName` when one is given.
    void markMastered(SentenceLearningPage& page, const QString& grabName = {}) {
        // Kept from before the tap, because moving on is recognised below by the index having
        // changed.
        const int index = page.currentIndex();
        tapAndSettle(page.masteredChip());
        SentenceConfirmDialog* dialog = nullptr;
        ASSERT_TRUE(drive(
            [&] {
                return (dialog = overlay.window.findChild<SentenceConfirmDialog*>()) != nullptr;
            },
            3000));
        // The confirm button is pressed only after the dialog has come to rest, so the tap meets
        // it where it stays.
        EXPECT_TRUE(waitForShownStill(*dialog));
        if (!grabName.isEmpty()) {
            grabStep(grabName);
        }
        // A QPointer turns null when its object is destroyed, which is how the next wait learns
        // that the dialog is gone.
        const QPointer<SentenceConfirmDialog> watched(dialog);
        tapAndSettle(dialog->confirmButton()->tapArea());
        ASSERT_TRUE(drive([&] { return !watched; }, 3000));
        // Either outcome ends the wait: normally the page moves to another sentence, but after the
        // last open one the index may stay, and then the round counts as fully tested.
        ASSERT_TRUE(drive(
            [&] { return page.currentIndex() != index || page._allSentencesTested(); }, 3000));
    }

    // Null until openMainWindow has run; TearDown deletes it.
    Navigator* root = nullptr;
    // Milliseconds. The start is fixed and the value grows only in readGroup, by 15001 for each
    // group read.
    int64_t nowMs = 1'765'800'000'000;
    // The sentence pages keep their choices in the learner's home folder.
    QTemporaryDir home;
    // Members are built in the order they are declared, so `home` has to stay above this line,
    // which reads its path. Both exist before SetUp runs.
    ScopedEnvironment homeVariable{"HOME", home.path().toUtf8()};
};

TEST_F(RouteWalk, ABasicTrainingRunFromThePracticeTabEndsOnItsResult) {
    PracticeWindowsPage* tab = openTrainingTab();
    ASSERT_NE(tab, nullptr);
    // The tiles arrive after the page itself, and at(0) below needs at least one.
    ASSERT_TRUE(drive([tab] { return !tab->trainTiles().isEmpty(); }));
    const QStringList texts = textsUnder(tab);
    for (const char* text : {"推荐学习", "基础训练", "训练记录"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    }
    settleLoads();
    grabStep(QStringLiteral("routes-01-practice-tab"));

    // Scrolled down to the basic training's tiles.
    PracticeTrainTile* all = tab->trainTiles().at(0);
    ASSERT_EQ(all->item().type, BasicTrainType::all);
    auto* scroll = qobject_cast<QScrollArea*>(tab->contentView());
    ASSERT_NE(scroll, nullptr);
    // The margin of 200 keeps some room above and below the tile. A tile scrolled out of view has
    // an empty visible region, which the next check rules out before it is tapped.
    scroll->ensureWidgetVisible(all, 0, 200);
    EXPECT_FALSE(all->visibleRegion().isEmpty());
    grabStep(QStringLiteral("routes-02-basic-train-tiles"));
    tapAndSettle(all->tapArea());
    DialogContent* setup = nullptr;
    // The dialog opens before a run can be started from it, so the wait goes on until its start
    // button is enabled.
    ASSERT_TRUE(drive([&] {
        setup = newestDialog<DialogContent>();
        return setup && setup->bottomBar() && setup->bottomBar()->isStartEnabled();
    }));
    EXPECT_TRUE(overlay.openTags().contains(QStringLiteral("train_setting_dialog")));
    EXPECT_EQ(setup->title(), QStringLiteral("综合训练"));
    grabStep(QStringLiteral("routes-03-basic-train-setup"));

    tapAndSettle(setup->bottomBar()->startButton());
    QPointer<BasicTrainTestDesktopPage> test = waitForPage<BasicTrainTestDesktopPage>();
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(drive([] { return trainModel().audioPrepared; }));
    EXPECT_EQ(shownDialogTags(), QStringList()) << "the setup dialog closed";
    EXPECT_EQ(test->title(), QStringLiteral("综合训练"));
    // Read after the audio is prepared, when the run is set up. With no groups the loop below
    // would read nothing and the result would never come, hence the check that follows.
    const int groups = trainModel().subCount;
    ASSERT_GT(groups, 0);
    EXPECT_EQ(walkRunCard(*test)->progressText(), QStringLiteral("练习进度 1/%1").arg(groups));
    ASSERT_NE(walkRunCard(*test)->wordArea(), nullptr);
    grabStep(QStringLiteral("routes-04-basic-train-test"));

    for (int group = 0; group < groups; ++group) {
        SCOPED_TRACE(group);
        // Nothing is pressed to reach the next group: the run moves on by itself. All three
        // conditions are needed, since a new index with audio or state still behind would make the
        // press in readGroup come too early.
        ASSERT_TRUE(drive([group] {
            return trainModel().currentSubIndex == group && trainModel().audioPrepared &&
                   trainModel().currentTrainState == TrainStatus::notStart;
        }));
        readGroup(*test, 90);
        ASSERT_FALSE(HasFatalFailure());
        // Looked at for the first group only, as one scored image is enough and the end of the
        // last group takes the page away.
        if (group == 0) {
            ASSERT_EQ(trainModel().currentTrainState, TrainStatus::finished);
            EXPECT_TRUE(
                shownTexts(walkRunCard(*test)->actionArea()->bottomLine()).startsWith("总体得分"));
            grabStep(QStringLiteral("routes-05-basic-train-scored"));
        }
    }

    // The last group's pass replaces the test page with the run's result.
    BasicTrainResultDesktopPage* result = waitForPage<BasicTrainResultDesktopPage>();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(test.isNull()) << "the result replaced the test";
    ASSERT_TRUE(drive([result] { return result->scoreCard() != nullptr; }));
    settleLoads();
    EXPECT_EQ(result->args().trainAiPaper.overCount, groups);
    // The card shows a rounded text. The tolerance is half a unit of the second decimal: 89.996
    // shown as 90.00 is off by 0.004 and passes, while 89.99 is off by 0.006 and fails.
    EXPECT_NEAR(result->scoreCard()->scoreText().toDouble(), result->args().trainAiPaper.score,
                0.005);
    EXPECT_EQ(result->wordSections().size(), 3);
    grabStep(QStringLiteral("routes-06-basic-train-result"));
    for (const QSize& size : {QSize(1229, 768), QSize(1280, 800), QSize(1440, 900)}) {
        const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        overlay.window.resize(size);
        // The navigator was sized by hand when it was opened, so it has to be fitted to the window
        // by hand after each resize.
        root->setGeometry(overlay.window.rect());
        settleLoads();
        grabStep(QStringLiteral("routes-06-basic-train-result-") + name);
        QScrollBar* words = result->scrollView()->verticalScrollBar();
        // The maximum is read after the resize and the loads, because the scroll range depends on
        // both the window's size and the content.
        words->setValue(words->maximum());
        grabStep(QStringLiteral("routes-06-basic-train-result-words-") + name);
        // Back to the top, so that the next size's first image again shows the page from its
        // start.
        words->setValue(0);
    }
}

TEST_F(RouteWalk, APassageOfTheNormalExamCourseIsReadTestedAndScored) {
    NormalExamChapterState* chapter = openCourseChapters(QStringLiteral("朗读短文"));
    ASSERT_NE(chapter, nullptr);
    settleLoads();
    grabStep(QStringLiteral("routes-07-passage-chapters"));

    openLesson(*chapter, 0);
    ASSERT_FALSE(HasFatalFailure());
    ArticleReadingDeskTopPage* reading = waitForPassageReading();
    // HasFailure also counts failed EXPECTs. A helper that returns a value cannot use a plain
    // ASSERT, so HasFatalFailure could miss its failure.
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(textsUnder(reading).contains(QStringLiteral("作品1号"))) << "the first lesson";
    settleLoads();
    grabStep(QStringLiteral("routes-08-passage-reading"));

    QPointer<ArticleReadingTestDesktopPage> test = startPassageTest(*reading);
    ASSERT_FALSE(HasFailure());
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(92));
    // The preparation is counted in seconds and pass takes milliseconds. The test has to begin by
    // itself when it runs out, without a press.
    pass(ArticleReadingTestDesktopPage::kPrepareSeconds * 1000);
    ASSERT_TRUE(test->progressBar()->testing());
    pass(5000);
    grabStep(QStringLiteral("routes-09-passage-test"));
    // With the five seconds before the image this makes fifteen seconds of reading.
    pass(10000);
    test->progressBar()->submit();

    NormalExamResultDeskTopPage* result = waitForPassageResult();
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(test.isNull()) << "the result replaced the test";
    // A lower bound and not the queued 92, so the check does not depend on how the paper weighs
    // its characters. The title is then compared with the one that belongs to the score actually
    // reached.
    EXPECT_GT(result->args().aiPaper->score, 80);
    EXPECT_EQ(result->shownTitle(),
              NormalExamResultDeskTopPage::titleText(result->args().aiPaper->score));
    // The award lies over the result, so it is taken before the result's own image is made.
    acceptPointsAward(QStringLiteral("routes-10-passage-points"));
    ASSERT_FALSE(HasFatalFailure());
    grabStep(QStringLiteral("routes-11-passage-result"));
}

TEST_F(RouteWalk, ADailySentenceRoundFromItsHomeIsSubmittedToItsResult) {
    // Today's round: two sentences to learn and one that arrives mastered.
    const nlohmann::json daily = {
        {"roundId", "round_123_20261215"},
        {"level", "二级甲等"},
        {"allManuallyMastered", false},
        {"sentences", seededSentences({{"1", false}, {"2", false}, {"4", true}})}};
    const nlohmann::json reply = {{"success", true}, {"code", 200}, {"msg", "ok"}, {"data", daily}};
    // The answer has to be in place before the page is opened, as the page asks for the list while
    // loading.
    ASSERT_TRUE(server().script(StandinServer::Script(kDailySentences)
                                    .body(QByteArray::fromStdString(reply.dump()))
                                    .times(5)));

    SentencePracticePage* sentenceHome =
        openByRoute<SentencePracticePage>(QStringLiteral("/tab5/sentence800"));
    ASSERT_NE(sentenceHome, nullptr);
    ASSERT_TRUE(drive([sentenceHome] {
        return !sentenceHome->isLoading() && sentenceHome->startButton() != nullptr;
    }));
    EXPECT_EQ(sentenceHome->selectedTabIndex(), 0) << "the daily tab of a learner with a level";
    EXPECT_EQ(sentenceHome->dailyData().sentences.size(), 3u);
    EXPECT_EQ(sentenceHome->startButton()->title(), QStringLiteral("开始练习"));
    settleLoads();
    grabStep(QStringLiteral("routes-12-sentence-home"));

    tapAndSettle(sentenceHome->startButton()->tapArea());
    QPointer<SentenceLearningPage> learning = waitForPage<SentenceLearningPage>();
    ASSERT_NE(learning, nullptr);
    EXPECT_EQ(learning->round().practiceType, SentencePracticeType::daily);
    // The count covers the whole round, with the sentence that arrived mastered: three in all, not
    // two.
    EXPECT_EQ(learning->progressText(), QStringLiteral("练习进度：1/3"));
    settleLoads();
    grabStep(QStringLiteral("routes-13-sentence-learning"));

    // Each sentence not yet mastered is marked so; the round can then be submitted. (The page
    // the home opens reads on the context's engine, which no stand-in scores here.)
    markMastered(*learning, QStringLiteral("routes-14-sentence-mark"));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(learning->progressText(), QStringLiteral("练习进度：2/3")) << "a mark moves on";
    markMastered(*learning);
    ASSERT_FALSE(HasFatalFailure());
    // Two marks suffice for three sentences because number 4 came in mastered.
    ASSERT_TRUE(learning->_allSentencesTested());
    tapAndSettle(learning->submitButton()->tapArea());

    PracticeResultPage* result = nullptr;
    // Being shown is not enough here: the page loads its detail afterwards, and the checks below
    // read that detail.
    ASSERT_TRUE(drive([&] {
        result = shown<PracticeResultPage>();
        return result && result->isVisible() && !result->isLoadingDetail();
    }));
    EXPECT_TRUE(learning.isNull()) << "the result replaced the round";
    EXPECT_EQ(result->practiceType(), std::optional(SentencePracticeType::daily));
    EXPECT_EQ(result->roundId(), std::optional(QStringLiteral("round_123_20261215")));
    EXPECT_EQ(result->masteredCount(), QStringLiteral("2"));
    EXPECT_EQ(result->sentences().size(), 3u);
    settleLoads();
    grabStep(QStringLiteral("routes-15-sentence-result"));
}

TEST_F(RouteWalk, TheTongueTwisterCourseCardLeadsToAStudiedAndTimedTwister) {
    PracticeWindowsPage* tab = openTrainingTab();
    ASSERT_NE(tab, nullptr);
    QWidget* go = nullptr;
    ASSERT_TRUE(
        drive([&] { return (go = courseCardGo(*tab, QStringLiteral("绕口令"))) != nullptr; }));
    tapAndSettle(go);
    RklChapterPageState* catalogue = waitForPage<RklChapterPageState>();
    ASSERT_NE(catalogue, nullptr);
    ASSERT_TRUE(drive([catalogue] { return !catalogue->courseItems().isEmpty(); }));
    EXPECT_EQ(catalogue->chapters().size(), 8u);
    // The condition is never true, so this runs the full 1000 ms; its result is ignored because
    // nothing is being awaited but the page's settling.
    drive([] { return false; }, 1000);
    grabStep(QStringLiteral("routes-16-rkl-catalogue"));

    // Taken before the tap, so the study page's content can be compared with the entry that was
    // pressed. The shared pointer keeps the entry alive whatever becomes of the catalogue.
    const std::shared_ptr<RklContent> content = catalogue->categories().front()->rkls.front();
    tapAndSettle(catalogue->courseItems().front());
    DetailsDesktopPage* study = waitForPage<DetailsDesktopPage>();
    ASSERT_NE(study, nullptr);
    _DetailsDesktopPage& details = *study->state();
    ASSERT_TRUE(drive([&details] { return !details.lines().empty(); }));
    EXPECT_EQ(details.contentId(), content->contentId);
    drive([] { return false; }, 1000);
    grabStep(QStringLiteral("routes-17-rkl-study"));

    // "计时训练" times a reading of the twister.
    tapAndSettle(details.testButton());
    _RklTestAiPage* test = waitForPage<_RklTestAiPage>();
    ASSERT_NE(test, nullptr);
    // The text to read is loaded after the page appears, and the timing starts only once it is
    // there.
    ASSERT_TRUE(drive([test] { return !test->refText().isEmpty(); }));
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(90));
    test->tapAction();
    pass(3000);
    // The time shown is exactly what pass let go by: 3000 ms read as no minutes, three seconds and
    // no hundredths.
    EXPECT_EQ(test->timeText(), QStringLiteral("00:03.00"));
    grabStep(QStringLiteral("routes-18-rkl-test"));
    // The second press ends the reading. The image taken in between must add nothing to the time,
    // as the result is held to the same 3000 ms.
    test->tapAction();

    RklResultDeskTopPage* result = nullptr;
    // The paper is an optional that is filled later than the page is shown; the checks that follow
    // need it present.
    ASSERT_TRUE(drive([&] {
        result = shown<RklResultDeskTopPage>();
        return result && result->isVisible() && result->paper().has_value();
    }));
    EXPECT_TRUE(result->args().fromTest);
    EXPECT_EQ(result->shownTime(), DateTimeUtils::getRklTestTimeByPaper(3000));
    EXPECT_FALSE(result->dyeWordGroups().empty());
    acceptPointsAward(QStringLiteral("routes-19-rkl-points"));
    ASSERT_FALSE(HasFatalFailure());
    grabStep(QStringLiteral("routes-20-rkl-result"));
}

}  // namespace
