#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QGuiApplication>
#include <QProgressBar>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "database/dye_word_pin_dao.h"
#include "database/train_ai_paper_dao.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "lib_base/dialog_builder/base_dialog_builder.h"
#include "main/app_init.h"
#include "motion_wait.h"
#include "page/exam/basic_train/training_services.h"
#include "page/exam/intensive_train/intensive_train_test/intensive_train_test_page.h"
#include "page/exam/intensive_train/intensive_train_test/widget/intensive_train_widgets.h"
#include "service/online_args/online_param_provider.h"
#include "support/audio_test_fakes.h"
#include "support/basic_train_word_store.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/exam_home_fixture.h"
#include "support/pinned_score_train_engine.h"
#include "utils/file_utils.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/bottom_sheet/bottom_train_feedback_sheet.h"
#include "widget/progress_bar/basic_train_test_painters.h"
#include "widget/text/custom_text.h"

namespace {

using Attempt = PinnedScoreTrainEngine::Attempt;

// The paper, its marks, the cached word queue and the database lookups all use this one id, so a
// change here reaches them all.
constexpr char kStoredPaperId[] = "123_1765900000000";

std::vector<TestWord> threeWords() {
    return {storeWord("出生", "chū,shēng"), storeWord("认真", "rèn,zhēn"),
            storeWord("学习", "xué,xí")};
}

// A run stored unfinished after `overCount` words.
TrainAiPaper storedPaper(int64_t overCount) {
    TrainAiPaper paper;
    paper.id = QString::fromLatin1(kStoredPaperId);
    paper.trainType = 2;
    paper.wordType = 0;
    paper.overCount = overCount;
    paper.localState = 1;
    return paper;
}

// The stored mark of a word; `sub` -1 for a word never read.
DyeWordPin storedMark(const TestWord& word, int64_t sub) {
    DyeWordPin mark = DyeWordPin::fromTestWord(word);
    mark.paperId = QString::fromLatin1(kStoredPaperId);
    mark.sub = sub;
    // Colours, score and correctness are filled in only for a word that was read. With -1 the mark
    // holds no more than what fromTestWord gave it, the paper id and the sub.
    if (sub >= 0) {
        mark.dye = QStringLiteral("00");
        mark.pinDye = QStringLiteral("000,000");
        mark.score = 90;
        mark.correct = 1;
    }
    return mark;
}

// The texts of the text views under `root`, joined by "|".
QString textsUnder(const QWidget* root) {
    // A null root gives an empty string, so a missing widget shows up as a text mismatch in the
    // calling test and not as a crash.
    return root ? examHomeTexts(root).join(u'|') : QString();
}

// The phone-layout page over the global run on a phone-sized test window, with the engine
// stand-in's pinned scores, the players on fake engines and one virtual clock for the run's
// steps, the players, the rings and their animations.
class IntensiveTrainPageTest : public ExamHomeStandinTest {
protected:
    // The order counts: the base fixture, the file paths and the service locator come first,
    // because the steps and the page are built from the training services. The run gets its
    // engine, scheduler and clock before any page exists.
    void SetUp() override {
        ExamHomeStandinTest::SetUp();
        FileUtils::initFileLocalPath();
        setupServiceLocator(getIt());
        // The metrics name the same 432 by 864 size that the window and the page get below. If the
        // two differed, the layout would be computed for one size and drawn at another.
        SizeConfig::instance().setMetricsSource([] {
            return WindowMetrics{QSizeF(432, 864), 1.0};
        });
        window.window.resize(432, 864);
        window.page->setGeometry(0, 0, 432, 864);
        basic_train_word_store::seed();

        run().setEngine(engine);
        run().setScheduler(&media.scheduler);
        // The clock reads the same scheduler that runs the timers, so a time the run measures and
        // a timer it waits for move together. The lambda captures the fixture, which is why
        // TearDown has to clear it.
        run().setClock([this] { return media.scheduler.nowMs(); });
        // Starts from the application's own steps and replaces just three: the cue makes no sound,
        // and leaving the page or showing the result only counts a call. The page therefore stays
        // alive after a "leave", and a test can go on using it.
        IntensiveTrainSteps steps = applicationIntensiveTrainSteps(trainingServices());
        steps.playCue = [] {};
        steps.leavePage = [this] { ++leaves; };
        steps.showResult = [this](std::shared_ptr<TrainAiPaper>, std::optional<int64_t>) {
            ++results;
        };
        run().setSteps(steps);
        // Stands in for the consult sheet: it records the offer and keeps the close callback. The
        // sheet counts as open until a test calls closeConsult, so the paused state in between can
        // be checked at leisure.
        sheets.showConsultTeacher = [this](AdTrainAddTeacherEntity entry,
                                           std::function<void()> onClose) {
            consulted.push_back(entry);
            closeConsult = std::move(onClose);
        };
    }

    // The page goes first, while the engine, scheduler and clock it works with are still in place.
    // Only then is the global run disconnected from them, since it would otherwise keep pointers
    // and lambdas into a destroyed fixture. The application steps are put back for whichever test
    // follows.
    void TearDown() override {
        closeDialogs();
        page.reset();
        // The loads of the page's players end once their owners are gone.
        advance(0);
        settle();
        run().setEngine(nullptr);
        run().setScheduler(nullptr);
        run().setClock({});
        run().setSteps(applicationIntensiveTrainSteps(trainingServices()));
        ExamHomeStandinTest::TearDown();
    }

    // The run is a notifier in the global provider, so its state carries over from one page to the
    // next within a test. Each call looks it up afresh and nothing is owned here.
    static IntensiveTrainTestProvider& run() {
        return globalProvider().readNotifier(intensiveTrainTestProvider);
    }
    static const IntensiveTrainTestModel& model() { return run().state(); }

    // A run continued at its word `overCount` (every word before it read once).
    IntensiveTrainTestPageArgs resumed(int64_t overCount,
                                       std::vector<TestWord> words = threeWords()) {
        // With overCount 1 and the three default words the marks get the subs 0, -1 and -1: the
        // first word was read at position 0 and the run goes on at index 1. With 0 all three are
        // unread.
        IntensiveTrainTestPageArgs args;
        // The queue is a shared vector that the run goes on using and extending, so a test that
        // keeps this pointer sees the words added later.
        args.wordsList = std::make_shared<std::vector<TestWord>>(words);
        args.resumeTrainAiPaper = storedPaper(overCount);
        for (size_t i = 0; i < words.size(); ++i) {
            args.resumeDyeWordPins.push_back(storedMark(
                words[i], static_cast<int64_t>(i) < overCount ? static_cast<int64_t>(i) : -1));
        }
        return args;
    }

    IntensiveTrainTestPage& open(IntensiveTrainTestPageArgs args, bool vsResult = false) {
        // The old page is destroyed and its remaining work run off before the new one is built.
        // Both would otherwise act on the same global run, and the end of the old page could
        // overwrite the start of the new.
        page.reset();
        advance(0);
        settle();
        // Set before the page is constructed, so the run already has this setting when it starts.
        // With true, a good reading leads to the comparison of the two audios (vsAudio), as the
        // minimise test uses it.
        run().mutableState().vsResult = vsResult;
        page = std::make_unique<IntensiveTrainTestPage>(trainingServices(), std::move(args),
                                                        media.environment(), sheets, window.page);
        page->setGeometry(window.page->rect());
        page->show();
        // The run is ready once its dyeList is filled, which may come after the constructor
        // returns. The wait uses real time, up to 5 seconds, and not the virtual clock.
        EXPECT_TRUE(QTest::qWaitFor([] { return !model().dyeList.isEmpty(); }, 5000));
        settle();
        return *page;
    }

    // Works off pending shows and events without touching media.scheduler, so no ring, timer or
    // player moves on. Use advance for those; advance(0) runs what is already due at the present
    // moment.
    void settle() {
        window.settleShows();
        settleEventLoop();
    }

    // The page's clock moves on; a player's load may still be waiting when it returns.
    void advance(qint64 ms) {
        advanceAndSettle(media.scheduler, ms);
        window.settle();
    }

    static FakeMediaEngine* engineOf(MicAudioPlayer* player) {
        // Gives null both for a missing player and for one whose selected engine is not the fake,
        // so callers need one check only.
        return player ? dynamic_cast<FakeMediaEngine*>(&player->selectedAudioPlayer()) : nullptr;
    }

    // The player under `key` plays its audio to the end (a new player takes 500 ms to load).
    void playToEnd(IntensiveTrainPlayerKey key) {
        // 600 ms takes a new player past its 500 ms load. The load may still end a little later in
        // real time, so the wait below looks for the "play" call before the audio is completed.
        advance(600);
        FakeMediaEngine* fake = engineOf(page->player(key));
        ASSERT_NE(fake, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([fake] { return fake->calls.contains("play"); }, 3000));
        fake->complete();
        settle();
    }

    // From the model audio to the running recording.
    void startRecording() {
        // Walks through the fixed order of a word: model audio, preparing for 1000 ms, count-in
        // for 1500 ms, recording. Each stage is asserted, so a changed duration fails at its own
        // step. An ASSERT here ends only this helper, not the test that called it.
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
        playToEnd(sampleAudioKey);
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::preparing);
        advance(1000);
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::preRecording);
        advance(1500);
        ASSERT_EQ(model().currentTrainStatus, TrainStatus::recording);
    }

    // The recording stopped by a tap on its ring, and its evaluation.
    void stopByTap() {
        QWidget* ring = page->actionButton(QStringLiteral("recording"));
        ASSERT_NE(ring, nullptr);
        tapper.tap(ring);
        // With a gate set the evaluation cannot end until the test finishes the gate, so waiting
        // for the end of analyzing would just run into the timeout. The helper returns with the
        // run still evaluating.
        if (engine->gate) {
            return;
        }
        ASSERT_TRUE(QTest::qWaitFor(
            [] { return model().currentTrainStatus != TrainStatus::analyzing; }, 10000));
        settle();
    }

    void read(Attempt attempt) {
        // The score is queued before the recording starts, so it is there when the evaluation asks
        // for it.
        engine->attempts.push_back(std::move(attempt));
        startRecording();
        stopByTap();
    }

    // The run's state with the current word in `status`.
    void show(TrainStatus status, int64_t wrongExtent = 0) {
        (*model().wordsList)[static_cast<size_t>(model().currentWordIndex)].wrongExtent =
            wrongExtent;
        // The word's error count is written in place through the shared list, before the new state
        // is set. Whatever redraws on setState then finds the status and the count already
        // matching.
        IntensiveTrainTestModel next = model().copyWith();
        next.currentTrainStatus = status;
        run().setState(std::move(next));
        settle();
    }

    void offerConsultation(std::optional<int64_t> show) {
        // Three situations can be set: nullopt removes the entry, 0 leaves an entry that is
        // switched off, and 1 offers the teacher. The change goes through setState on a copy, so
        // watchers of the parameters hear of it.
        OnlineParamProvider& params = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = params.state();
        if (show) {
            AdTrainAddTeacherEntity entry;
            entry.title = QStringLiteral("添加老师");
            entry.show = *show;
            next.ad_train_add_teacher = entry;
        } else {
            next.ad_train_add_teacher.reset();
        }
        params.setState(std::move(next));
    }

    void grab(const QString& name) {
        window.settleShows();
        EXPECT_TRUE(saveControlGrab(window.window, name));
    }

    FakeMediaSetup media;
    ControlsTapper tapper;
    std::shared_ptr<PinnedScoreTrainEngine> engine = std::make_shared<PinnedScoreTrainEngine>();
    // The application's own sheets, of which SetUp replaces only the consult one. The report sheet
    // is the real one, and its test finds its widget in the overlay.
    IntensiveTrainTestPageSheets sheets =
        IntensiveTrainTestPageSheets::application(trainingServices());
    std::vector<AdTrainAddTeacherEntity> consulted;
    std::function<void()> closeConsult;
    int leaves = 0;
    int results = 0;
    // Declared last, so it would be destroyed before the media, engine and sheets it was built
    // with, even if a test left it standing.
    std::unique_ptr<IntensiveTrainTestPage> page;
};

TEST_F(IntensiveTrainPageTest, AContinuedRunGoesOnInThePagesQueueAndIsStoredAgainWhenThePageGoes) {
    IntensiveTrainTestPageArgs args = resumed(1);
    args.taskId = 77;
    // Keeps the pointer, not a copy of the words, so that the test can compare identities and
    // later see the run add to this very vector.
    const std::shared_ptr<std::vector<TestWord>> queue = args.wordsList;
    IntensiveTrainTestPage& shown = open(args);

    EXPECT_EQ(model().wordsList.get(), queue.get()) << "the run's queue is the page's";
    ASSERT_TRUE(model().trainAiPaper);
    EXPECT_EQ(model().trainAiPaper->id, QString::fromLatin1(kStoredPaperId));
    EXPECT_EQ(model().taskId, std::optional<int64_t>(77));
    EXPECT_EQ(model().dyeWordPinList->size(), 1u) << "the unread words' marks stay out";
    // One entry for the one word already read; it is empty because the stored mark was given no
    // audio.
    EXPECT_EQ(*model().allAudioUrls, QStringList{QString()});
    EXPECT_EQ(model().currentWordIndex, 1);
    EXPECT_EQ(model().currentWord().word, QStringLiteral("认真"));
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio);
    EXPECT_EQ(shown.progressText(), QStringLiteral("2/3"));
    // The bar counts in thousandths: word 2 of 3 gives 666.7, rounded to 667.
    EXPECT_EQ(shown.progressBar()->value(), 667);
    ASSERT_NE(shown.player(sampleAudioKey), nullptr);
    grab(QStringLiteral("intensive_mobile_playing_sample"));

    // Read without a flaw: queued once more, and the page counts it.
    read(PinnedScoreTrainEngine::uniform(95));
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::successResult);
    EXPECT_EQ(engine->references.size(), 1);
    // The flawless word is queued again at the end, so three words become four. The position stays
    // at 2 and only the total changes, from "2/3" to "2/4".
    EXPECT_EQ(queue->size(), 4u);
    EXPECT_EQ(shown.progressText(), QStringLiteral("2/4"));
    ASSERT_NE(shown.resultRing(), nullptr);
    EXPECT_EQ(shown.resultRing()->seconds(), IntensiveTrainTestPage::kResultRingSeconds);
    grab(QStringLiteral("intensive_mobile_success_result"));

    // Leaving stores the run unfinished again, with its whole queue for the next continuation.
    page.reset();
    settle();
    const std::vector<TrainAiPaper> stored =
        TrainAiPaperDao(appContext().database())
            .getTrainAiPaperById(QString::fromLatin1(kStoredPaperId));
    ASSERT_EQ(stored.size(), 1u);
    // The continued run had one word done and has now read a second, hence 2. The cached queue has
    // to hold the repeated word too, or the next continuation would come up one word short.
    EXPECT_EQ(stored.front().overCount, 2);
    EXPECT_EQ(stored.front().localState, 1);
    const std::optional<std::vector<TestWord>> cached =
        IntensiveTrainTestProvider::getCachedWordsList(QString::fromLatin1(kStoredPaperId));
    ASSERT_TRUE(cached.has_value());
    ASSERT_EQ(cached->size(), 4u);

    // Continued again from the store: the cached queue at the paper's count.
    IntensiveTrainTestPageArgs again;
    // Builds the arguments only from what was stored, as a later start would. Count 2 with four
    // cached words leads to index 2, which is "学习", and to the text "3/4".
    again.wordsList = std::make_shared<std::vector<TestWord>>(*cached);
    again.resumeTrainAiPaper = stored.front();
    again.resumeDyeWordPins = DyeWordPinDao(appContext().database())
                                  .getDyeWordPinListByAiPaper(QString::fromLatin1(kStoredPaperId));
    IntensiveTrainTestPage& continued = open(again);
    EXPECT_EQ(model().currentWordIndex, 2);
    EXPECT_EQ(model().currentWord().word, QStringLiteral("学习"));
    EXPECT_EQ(model().dyeWordPinList->size(), 2u);
    EXPECT_EQ(continued.progressText(), QStringLiteral("3/4"));
    EXPECT_FALSE(
        IntensiveTrainTestProvider::getCachedWordsList(QString::fromLatin1(kStoredPaperId)))
        << "a continuation takes its queue out of the cache";
}

// Each case brings the run to one status, plays a list of window events and compares the outcome.
// Losing the focus must change nothing, while minimising or hiding must end a recording exactly
// once, however many such events come together.
TEST_F(IntensiveTrainPageTest, OnlyAMinimisedOrHiddenWindowDropsTheRecordingAndRestartsTheWord) {
    enum class Event { inactive, active, minimise, restore, hide, show, applicationHidden };
    struct Case {
        const char* name;
        TrainStatus at;
        std::vector<Event> events;
        int stops;
        TrainStatus after;
        size_t marks;
        bool recordingOpen;
    };
    const Case cases[] = {
        {"focus moves to another program",
         TrainStatus::recording,
         {Event::inactive, Event::active},
         0,
         TrainStatus::recording,
         0,
         true},
        {"minimised and restored",
         TrainStatus::recording,
         {Event::minimise, Event::restore},
         1,
         TrainStatus::playingSampleAudio,
         0,
         false},
        {"hidden and shown",
         TrainStatus::recording,
         {Event::hide, Event::show},
         1,
         TrainStatus::playingSampleAudio,
         0,
         false},
        {"minimised, then the application hidden as well",
         TrainStatus::recording,
         {Event::minimise, Event::applicationHidden, Event::restore},
         1,
         TrainStatus::playingSampleAudio,
         0,
         false},
        {"focus away, minimised, focus back, restored",
         TrainStatus::recording,
         {Event::inactive, Event::minimise, Event::active, Event::restore},
         1,
         TrainStatus::playingSampleAudio,
         0,
         false},
        {"minimised while evaluating",
         TrainStatus::analyzing,
         {Event::minimise, Event::restore},
         1,
         TrainStatus::playingSampleAudio,
         0,
         false},
        {"minimised while comparing",
         TrainStatus::vsAudio,
         {Event::minimise, Event::restore},
         1,
         TrainStatus::vsAudio,
         1,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(resumed(1), c.at == TrainStatus::vsAudio);
        // Reset after open, not before: the first case ends with its recording still running, and
        // open closes that page, which stops the recording and would count towards this case.
        engine->stops = 0;
        engine->attempts.push_back(PinnedScoreTrainEngine::uniform(95));
        startRecording();
        if (c.at == TrainStatus::analyzing) {
            // The gate must be in place before the tap, since stopByTap hands the recording to the
            // evaluation. It holds the run in analyzing while the window is minimised.
            engine->gate = std::make_shared<QPromise<void>>();
            engine->gate->start();
        }
        if (c.at != TrainStatus::recording) {
            stopByTap();
        }
        ASSERT_EQ(model().currentTrainStatus, c.at);
        if (c.at != TrainStatus::recording) {
            grab(QStringLiteral("intensive_mobile_") + trainStatusName(c.at).section(u'.', -1));
        }
        for (Event event : c.events) {
            switch (event) {
                case Event::inactive:
                    // Only the signal is raised; the real application state stays as it was. The
                    // page must therefore react to the signal and the window events.
                    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
                    break;
                case Event::active:
                    emit qGuiApp->applicationStateChanged(Qt::ApplicationActive);
                    break;
                case Event::applicationHidden:
                    emit qGuiApp->applicationStateChanged(Qt::ApplicationHidden);
                    break;
                case Event::minimise:
                    window.window.showMinimized();
                    break;
                case Event::restore:
                    window.window.showNormal();
                    break;
                case Event::hide:
                    window.window.hide();
                    break;
                case Event::show:
                    window.window.show();
                    break;
            }
            settle();
            if (engine->gate) {
                // The evaluation the pause overtook ends now; its result is dropped.
                engine->gate->finish();
                engine->gate.reset();
                settle();
            }
        }
        advance(0);
        // In the analyzing and comparing cases the one stop comes from the tap itself, so the
        // later minimise must not add a second.
        EXPECT_EQ(engine->stops, c.stops);
        EXPECT_EQ(model().currentTrainStatus, c.after);
        // The 1 is the mark of the word read before the continuation. Only the comparing case adds
        // another, because its evaluation had ended before the window was minimised.
        EXPECT_EQ(model().dyeWordPinList->size(), 1 + c.marks);
        EXPECT_EQ(run().isRecordingActive(), c.recordingOpen);
        if (c.after == TrainStatus::playingSampleAudio) {
            // The word starts again from its model audio.
            ASSERT_NE(page->player(sampleAudioKey), nullptr);
            playToEnd(sampleAudioKey);
            EXPECT_EQ(model().currentTrainStatus, TrainStatus::preparing);
        }
        // Leaves the window in its normal state, so the next case does not begin on a minimised or
        // hidden one.
        window.window.showNormal();
        settle();
    }
}

TEST_F(IntensiveTrainPageTest, TheReportSheetPausesTheRunUntilItClosesAndDropsARecording) {
    IntensiveTrainTestPage& shown = open(resumed(0));
    // A reading is queued although it should never become a mark: the sheet opens while the
    // recording runs, and the mark list has to stay empty.
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(95));
    startRecording();
    ASSERT_NE(shown.errorReportButton(), nullptr);
    tapper.tap(shown.errorReportButton());
    settle();
    EXPECT_FALSE(model().training);
    EXPECT_EQ(engine->stops, 1);
    EXPECT_TRUE(model().dyeWordPinList->empty()) << "the recording was dropped";
    EXPECT_TRUE(window.openTags().contains(QStringLiteral("train_feedback_bottom_sheet")));
    const auto sheetsShown = window.overlay->findChildren<TrainFeedbackWidget*>();
    ASSERT_EQ(sheetsShown.size(), 1);
    EXPECT_EQ(sheetsShown.front()->feedWord(), QStringLiteral("出生(chū,shēng)"));
    // The control names what a tap would do, so it reads "继续训练" while the run is paused and "暂停训练"
    // once it goes on.
    EXPECT_EQ(textsUnder(shown.pauseControl()), QStringLiteral("继续训练"));

    dismissTrainFeedbackBottomSheet();
    settle();
    EXPECT_TRUE(model().training);
    EXPECT_EQ(model().currentTrainStatus, TrainStatus::playingSampleAudio)
        << "the word starts again";
    EXPECT_EQ(textsUnder(shown.pauseControl()), QStringLiteral("暂停训练"));
}

TEST_F(IntensiveTrainPageTest, RepeatedErrorsOfferTheConsultSheetWhichPausesTheRunWhileOpen) {
    struct Case {
        const char* name;
        std::optional<int64_t> show;
        int64_t wrongExtent;
        QString tip;
        bool link;
    };
    // The link needs both an offer with show 1 and four errors in a row. At three errors the
    // general tip appears even though the offer is on, and at four without an offer only the count
    // is shown.
    const Case cases[] = {
        {"no offer", std::nullopt, 4, "连续读错|4|次", false},
        {"offer switched off", 0, 4, "连续读错|4|次", false},
        {"offer on, three errors", 1, 3, "测试分数过低，可以再测一次哦~ ", false},
        {"offer on", 1, 4, "连续读错|4|次|,想提升可以|咨询老师", true},
    };
    IntensiveTrainTestPage& shown = open(resumed(1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offerConsultation(c.show);
        // Goes through another status first, so that every case enters errorResult anew with its
        // own offer and count. The default argument also puts the error count back to 0.
        show(TrainStatus::playingSampleAudio);
        show(TrainStatus::errorResult, c.wrongExtent);
        EXPECT_EQ(textsUnder(shown.actionArea()->findChild<QWidget*>(QStringLiteral("errorTip"))),
                  c.tip);
        EXPECT_EQ(shown.consultLink() != nullptr, c.link);
        EXPECT_EQ(shown.consultArrow() != nullptr, c.link);
        ASSERT_NE(shown.actionButton(QStringLiteral("再测一次")), nullptr);
        ASSERT_NE(shown.resultRing(), nullptr);
        EXPECT_EQ(shown.resultRing()->seconds(), 4);
    }
    // The last case offers the link.
    grab(QStringLiteral("intensive_mobile_error_result"));

    // The link and the arrow both open the sheet with the run paused; closing it goes on, with a
    // fresh result ring.
    for (const char* control : {"link", "arrow"}) {
        SCOPED_TRACE(control);
        // Half of the ring's 4 seconds: its value should be near 0.5, and the check for more than
        // 0.4 makes sure it had really moved before the pause.
        advance(2000);
        // A QPointer turns null when its object is deleted. That lets the test prove below that
        // the ring was replaced and not merely set back to zero.
        QPointer<CircularProgressBar> ring = shown.resultRing();
        ASSERT_TRUE(ring);
        EXPECT_GT(ring->value(), 0.4);
        const size_t before = consulted.size();
        tapper.tap(QString::fromLatin1(control) == "link" ? shown.consultLink()
                                                          : shown.consultArrow());
        settle();
        ASSERT_EQ(consulted.size(), before + 1);
        EXPECT_EQ(consulted.back().show, std::optional<int64_t>(1));
        EXPECT_FALSE(model().training);
        ASSERT_TRUE(closeConsult);
        closeConsult();
        settle();
        EXPECT_TRUE(model().training);
        EXPECT_EQ(model().currentTrainStatus, TrainStatus::errorResult);
        ASSERT_NE(shown.resultRing(), nullptr);
        EXPECT_FALSE(ring) << "pausing and going on drew a new ring";
        EXPECT_DOUBLE_EQ(shown.resultRing()->value(), 0.0);
    }
}

TEST_F(IntensiveTrainPageTest, BackWhileRecordingOnlyToastsElseTheQuitQuestionHoldsTheRun) {
    struct Case {
        const char* name;
        int64_t overCount;
        TrainStatus status;
        bool toast;
        QString leave;
    };
    // The count-in already counts as recording, so back gives only the toast there. The leaving
    // button depends on progress: "退出" when no word is done, "稍后继续" when there is something to
    // continue. The toast cases never reach the question, so their label is empty.
    const Case cases[] = {
        {"count-in", 0, TrainStatus::preRecording, true, ""},
        {"recording", 0, TrainStatus::recording, true, ""},
        {"first word", 0, TrainStatus::playingSampleAudio, false, "退出"},
        {"a later word", 1, TrainStatus::successResult, false, "稍后继续"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        leaves = 0;
        IntensiveTrainTestPage& shown = open(resumed(c.overCount));
        // Cleared once the page is open, because opening it closes the previous case's page, whose
        // recording may still have been running.
        engine->stops = 0;
        if (c.status == TrainStatus::preRecording || c.status == TrainStatus::recording) {
            // Stops part-way through the steps of startRecording: 1000 ms after the audio the
            // count-in runs, and a further 1500 ms brings the recording. No score is queued, since
            // nothing here gets as far as an evaluation.
            playToEnd(sampleAudioKey);
            advance(1000);
            if (c.status == TrainStatus::recording) {
                advance(1500);
            }
        } else if (c.status != TrainStatus::playingSampleAudio) {
            show(c.status);
        }
        ASSERT_EQ(model().currentTrainStatus, c.status);
        shown.onBack();
        settle();
        if (c.toast) {
            EXPECT_EQ(toasts, QStringList{QStringLiteral("录音中")});
            EXPECT_FALSE(window.overlay->hasOpenDialog());
            EXPECT_TRUE(model().training);
            EXPECT_EQ(engine->stops, 0);
            EXPECT_TRUE(run().isRecordingActive()) << "the recording goes on";
            continue;
        }
        auto* question = qobject_cast<BaseDialogBuilder*>(newestDialog());
        ASSERT_NE(question, nullptr);
        const QString texts = textsUnder(question);
        EXPECT_TRUE(texts.contains(QStringLiteral("确定退出强化训练吗?"))) << texts.toStdString();
        EXPECT_TRUE(texts.contains(c.leave)) << texts.toStdString();
        EXPECT_FALSE(model().training) << "the run waits while the question is open";
        if (c.overCount > 0) {
            grab(QStringLiteral("intensive_mobile_quit_question"));
        }

        // "继续训练" goes on; the leaving button leaves.
        tapper.tap(question->confirmButton());
        EXPECT_TRUE(waitForStillApp());
        settle();
        EXPECT_TRUE(model().training);
        EXPECT_EQ(leaves, 0);
        shown.onBack();
        settle();
        question = qobject_cast<BaseDialogBuilder*>(newestDialog());
        ASSERT_NE(question, nullptr);
        tapper.tap(question->cancelButton());
        EXPECT_TRUE(waitForStillApp());
        settle();
        // Exactly one: the first answer must not have left, and the second must leave once. The
        // replaced step only counts, so the page is still there.
        EXPECT_EQ(leaves, 1);
    }
}

TEST_F(IntensiveTrainPageTest, TheCountInFillsItsRingAndTheRecordingRingPulsesOnThePagesClock) {
    IntensiveTrainTestPage& shown = open(resumed(0));
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(40));
    playToEnd(sampleAudioKey);
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::preparing);
    grab(QStringLiteral("intensive_mobile_preparing"));
    advance(1000);
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::preRecording);
    ASSERT_NE(shown.recordingRing(), nullptr);
    EXPECT_TRUE(shown.prepareAnimation().isAnimating());
    EXPECT_DOUBLE_EQ(shown.recordingRing()->painter().progress(), 0.0);
    EXPECT_EQ(textsUnder(shown.actionArea()), QStringLiteral("准备录音"));
    // Half of the 1500 ms count-in, so the ring should stand at 0.5; the tolerance of 0.02 leaves
    // room for the size of the clock's steps.
    advance(750);
    EXPECT_NEAR(shown.recordingRing()->painter().progress(), 0.5, 0.02);
    // rgb() leaves the opacity out, so this compares the hue alone. The opacity is checked on its
    // own once the ring pulses.
    EXPECT_EQ(shown.recordingRing()->painter().color().rgb(), QColor::fromRgba(0xFFFF5259).rgb());
    grab(QStringLiteral("intensive_mobile_pre_recording"));

    advance(750);
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::recording);
    EXPECT_FALSE(shown.prepareAnimation().isAnimating());
    EXPECT_TRUE(shown.processingAnimation().isAnimating());
    ASSERT_NE(shown.recordingRing(), nullptr);
    EXPECT_DOUBLE_EQ(shown.recordingRing()->painter().progress(), 1.0);
    EXPECT_NEAR(shown.recordingRing()->painter().color().alphaF(), 1.0, 0.02);
    EXPECT_EQ(textsUnder(shown.actionArea()), QStringLiteral("正在录音"));
    // One pulse takes 2000 ms: the opacity falls from 1.0 to 0.2 in the first second and climbs
    // back to 1.0 in the next.
    advance(1000);
    EXPECT_NEAR(shown.recordingRing()->painter().color().alphaF(), 0.2, 0.02);
    grab(QStringLiteral("intensive_mobile_recording"));
    advance(1000);
    EXPECT_NEAR(shown.recordingRing()->painter().color().alphaF(), 1.0, 0.02);

    // The evaluation ends the pulse; a poor reading is offered again, without the link.
    stopByTap();
    // The pulse must end with the recording, or its animation would keep running on the page's
    // clock with no ring to draw.
    EXPECT_FALSE(shown.processingAnimation().isAnimating());
    EXPECT_DOUBLE_EQ(shown.processingAnimation().value(), 1.0) << "reset to its start";
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::errorResult);
    EXPECT_EQ(textsUnder(shown.actionArea()->findChild<QWidget*>(QStringLiteral("errorTip"))),
              QStringLiteral("测试分数过低，可以再测一次哦~ "));

    // Read again: the count-in starts from empty once more.
    tapper.tap(shown.actionButton(QStringLiteral("再测一次"))->findChild<QWidget*>("circleTap"));
    settle();
    engine->attempts.push_back(PinnedScoreTrainEngine::uniform(95));
    playToEnd(sampleAudioKey);
    advance(1000);
    ASSERT_EQ(model().currentTrainStatus, TrainStatus::preRecording);
    // The last round left the count-in full at 1.0, so 0.0 here shows that it was rewound and not
    // just started again from its end.
    EXPECT_DOUBLE_EQ(shown.recordingRing()->painter().progress(), 0.0);
}

TEST_F(IntensiveTrainPageTest, ClosingThePageDropsTheRecordingWithoutAResultAndClearsTheRun) {
    struct Case {
        const char* name;
        int64_t overCount;
        bool stored;
    };
    // Both cases use the same database and paper id, so the one that expects nothing stored comes
    // first; a paper left by the other would spoil its count.
    for (const Case& c : {Case{"nothing read yet", 0, false}, Case{"after one word", 1, true}}) {
        SCOPED_TRACE(c.name);
        open(resumed(c.overCount));
        engine->stops = 0;
        engine->attempts.push_back(PinnedScoreTrainEngine::uniform(95));
        startRecording();
        ASSERT_TRUE(run().isRecordingActive());
        page.reset();
        settle();
        EXPECT_EQ(engine->stops, 1);
        EXPECT_FALSE(run().isRecordingActive());
        EXPECT_FALSE(run().isTiming());
        EXPECT_EQ(TrainAiPaperDao(appContext().database())
                      .getTrainAiPaperById(QString::fromLatin1(kStoredPaperId))
                      .size(),
                  c.stored ? 1u : 0u);
        // With a word done, the paper is kept along with that word's single mark. With none done
        // there is nothing to continue, so no paper is written and the run goes back to an empty
        // queue.
        if (c.stored) {
            EXPECT_EQ(model().dyeWordPinList->size(), 1u) << "no mark of the dropped recording";
        } else {
            EXPECT_TRUE(model().wordsList->empty()) << "the run was reset";
        }
        // Moves the clock well on after the page has gone. A stop timer left behind by the
        // recording would fire in this time and raise the count to 2.
        advance(6000);
        EXPECT_EQ(engine->stops, 1) << "no automatic stop came later";
    }
}

TEST_F(IntensiveTrainPageTest, AnEmptyQueueShowsNothing) {
    IntensiveTrainTestPageArgs args;
    args.wordsList = std::make_shared<std::vector<TestWord>>();
    args.resumeTrainAiPaper = storedPaper(0);
    // Built by hand because open() expects the run's dyeList to fill, and here there is no word to
    // fill it with.
    page = std::make_unique<IntensiveTrainTestPage>(trainingServices(), std::move(args),
                                                    media.environment(), sheets, window.page);
    page->setGeometry(window.page->rect());
    page->show();
    settle();
    // isVisibleTo asks whether the widget would show if the page did, so the answer does not
    // depend on the window's own state.
    EXPECT_FALSE(page->card()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->progressBar()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->pauseControl()->isVisibleTo(page.get()));
    // Lets tasks the page started come to an end before TearDown takes away what they may use.
    waitForTasks();
}

TEST_F(IntensiveTrainPageTest, AnErhuaWordSplitsItsROffOnlyWhenItsPinyinIsShort) {
    struct Case {
        const char* word;
        const char* pinyin;
        QStringList syllables;
    };
    // The r is split off only when there are fewer syllables than characters. "huār" is one for
    // two characters and gives "huā" and "r"; "yí,huìr" is two for three and gives "yí", "huì" and
    // "r". "huā,r" and "ér,zi" already match and stay whole.
    const Case cases[] = {
        {"出生", "chū,shēng", {"chū", "shēng"}}, {"花儿", "huār", {"huā", "r"}},
        {"花儿", "huā,r", {"huā", "r"}},         {"一会儿", "yí,huìr", {"yí", "huì", "r"}},
        {"儿子", "ér,zi", {"ér", "zi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word + std::string(" ") + c.pinyin);
        TestWord word;
        word.word = QString::fromUtf8(c.word);
        word.pinyin = QString::fromUtf8(c.pinyin);
        QStringList syllables;
        // Asks for one syllable per character. size() counts UTF-16 units, which equals the number
        // of characters for the words used here.
        for (qsizetype i = 0; i < word.word.size(); ++i) {
            syllables << IntensiveTrainTestPage::syllableOf(word, static_cast<int>(i));
        }
        EXPECT_EQ(syllables, c.syllables);
    }

    // The page draws the word by that rule: the r under 儿.
    TestWord erhua;
    erhua.word = QStringLiteral("一会儿");
    erhua.pinyin = QStringLiteral("yí,huìr");
    erhua.type = QStringLiteral("2");
    IntensiveTrainTestPageArgs args;
    args.wordsList = std::make_shared<std::vector<TestWord>>(std::vector<TestWord>{erhua});
    args.resumeTrainAiPaper = storedPaper(0);
    IntensiveTrainTestPage& shown = open(args);
    ASSERT_NE(shown.wordView(), nullptr);
    const auto labelText = [&shown](int index) {
        auto* initial = qobject_cast<CustomText*>(shown.wordView()->initialLabel(index));
        auto* final_ = qobject_cast<CustomText*>(shown.wordView()->finalLabel(index));
        // An empty text stands for a label that is missing or of another type, so the comparison
        // fails instead of reading through a null pointer.
        return initial && final_ ? initial->span().text + u'|' + final_->span().text : QString();
    };
    EXPECT_EQ(labelText(1), QStringLiteral("h|uì"));
    // The separator is removed because either of the two labels may carry the r; only the joined
    // text matters.
    EXPECT_EQ(labelText(2).remove(u'|'), QStringLiteral("r"));
    grab(QStringLiteral("intensive_mobile_erhua_word"));
}

}  // namespace
