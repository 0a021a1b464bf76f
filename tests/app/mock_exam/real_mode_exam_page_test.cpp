/*
 * Drives the exam room's page, its landing page, the narration's progress bar and the scoring view
 * as real widgets, mostly against fakes. The room tests share a fixture that installs a fresh
 * provider container, seeds the exam and remote parameters, and then opens the page. From there a
 * test changes provider state or sends input, calls turn() so that timers and queued events run,
 * and reads the outcome from widgets, providers, the fake engine's call list or the log.
 * Parameters have to be set before open(). One landing-page test leaves the fakes aside and plays
 * real audio from a local TLS server in real time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "entity/online_param_model.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "http/extra_ca_trust.h"
#include "lib_base/lottie/lottie_view.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/image_item.h"
#include "main/app_init.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_intro_desktop_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_landing_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/widget/intro_audio_progress_bar.h"
#include "page/exam/machine_exam/real_mode_exam/widget/real_mode_exam_finish_loading.h"
#include "service/online_args/online_param_provider.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/fake_speech_host.h"
#include "support/test_app_context.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/mic_audio_player.h"
#include "widget/text/custom_text.h"

namespace {

// The fixture puts this address into the remote parameters, so the landing page has to report
// exactly this string as its audio URL.
const QString kRoomNarration =
    QStringLiteral("https://content.example/zeltest/voice/kcms240619.mp3");

// explainAudioUrl() answers an empty string for whatever it can't use: empty text, text that isn't
// JSON, an array at the top level, a missing url, a url that is a number, and the http and file
// schemes. An https url comes back unchanged, and a further key such as show doesn't disturb it.
TEST(RealModeExamLandingAudio, TheNarrationIsTheHttpsUrlOfTheRemoteParameters) {
    const struct {
        const char* params;
        const char* url;
    } cases[] = {
        {"", ""},
        {"not json", ""},
        {"[\"https://content.example/a.mp3\"]", ""},
        {"{\"show\": 1}", ""},
        {"{\"url\": 7}", ""},
        {"{\"url\": \"http://content.example/a.mp3\"}", ""},
        {"{\"url\": \"file:///etc/passwd\"}", ""},
        {"{\"url\": \"https://content.example/a.mp3\", \"show\": 1}",
         "https://content.example/a.mp3"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RealModeExamLandingPage::explainAudioUrl(QString::fromUtf8(c.params)),
                  QString::fromUtf8(c.url))
            << c.params;
    }
}

// The room's narration as the program plays it: the stand-in's https address in the remote
// parameters, Qt Multimedia's player and the stand-in's authority trusted as a run trusts it.
TEST(RealModeExamLandingAudio, TheNarrationPlaysOverHttpsFromTheStandin) {
    StandinServer server({}, StandinServer::Tls::on);
    ASSERT_TRUE(server.isRunning());
    // Held in a local declared before the page, so it is destroyed after the page and covers the
    // whole playback.
    const std::unique_ptr<ExtraCaTrust> trust = ExtraCaTrust::fromFile(server.caFile());
    ASSERT_TRUE(trust);
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    setupServiceLocator(getIt());
    const QString narration =
        server.tlsUrl(QStringLiteral("/zeltest/voice/kcms240619.mp3")).toString();
    // The parameters are copied, changed and set back before the page is built, so the page finds
    // the narration's address when it is constructed.
    OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
    OnlineParamModel params = remote.state();
    params.test_room_explain_params =
        QString::fromStdString(nlohmann::json{{"url", narration.toStdString()}}.dump());
    remote.setState(params);

    RealModeExamLandingPage page(installedMockExamServices());
    page.resize(1000, 768);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    EXPECT_EQ(page.audioUrl(), narration);
    // Nothing here calls play: the landing page has to start the narration itself. These waits run
    // in real time, up to 15 seconds for the start and 10 more for the position to pass 1500.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.audioPlayer()->isPlaying(); }, 15000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.progressBar()->position() >= 1500; }, 10000))
        << page.progressBar()->position();
    // The total comes from decoding the real recording, so it is compared with a tolerance: 22488
    // to 23088 passes.
    EXPECT_NEAR(static_cast<double>(page.progressBar()->seekBar()->total()), 22788.0, 300.0);
    // Ties the playback to the server: the recording was requested from it at least once.
    EXPECT_FALSE(server.requests(QStringLiteral("/zeltest/voice/kcms240619.mp3")).isEmpty());
    EXPECT_TRUE(saveControlGrab(page, QStringLiteral("real_mode_exam_landing_narration_https")));
}

// The room whose window request refreshes at once, as a platform without the channel does.
class ImmediateRealModeExamRoom : public RealModeExamRoom {
public:
    void setInterruptExam(bool) override {}
    QCoro::Task<void> stopPartRecording() override { co_return; }
    QCoro::Task<void> stopStreamRecording() override { co_return; }
    QCoro::Task<void> restartExam() override { co_return; }
    void showTip(const RealModeExamTip&, std::function<void()>, std::function<void()>) override {}
    void showDesktopTabBar() override {}
    void leavePage() override { ++leaves; }
    // Runs the callback before returning, so a step that depends on the refresh needs no extra
    // turn in the tests.
    void setWindowLandSpace(std::function<void()> refresh) override { refresh(); }

    int leaves = 0;
};

// The exam-room page over the global providers, the room's delays and the recording's player
// on one virtual clock.
class RealModeExamPageTest : public testing::Test {
protected:
    // The container is installed before setupServiceLocator() and before the first provider is
    // read, so each test starts on fresh provider state. The room is handed over here too, before
    // open() can build a page that calls it.
    RealModeExamPageTest() : context(ownedScheduler(scheduler), &host.messenger) {
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        roomProvider().setRoom(room);
        // A loaded paper: the room starts no load of its own.
        MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
        MachineExamModel loaded = exam.state();
        // One pin in each of the three lists, and the topics below, stand for a paper that has
        // already arrived.
        loaded.dyeWordPins = {std::make_shared<DyeWordPin>()};
        loaded.dyeTermPins = {std::make_shared<DyeWordPin>()};
        loaded.dyeArticlePins = {std::make_shared<DyeWordPin>()};
        loaded.topic = {QStringLiteral("1.我的家乡"), QStringLiteral("2.我喜爱的职业")};
        exam.setState(loaded);
        // Defaults for the tests that don't care: a narration and an empty region object. A test
        // that needs other values calls useParams() again before open().
        useParams([](OnlineParamModel& remote) {
            remote.test_room_explain_params = QString::fromStdString(
                nlohmann::json{{"url", kRoomNarration.toStdString()}}.dump());
            remote.regionParam = JsonMap(nlohmann::ordered_json::object());
        });
        // Engines created later report a length of 22000 as soon as they load, without a real
        // file.
        media.engines.script = [](FakeMediaEngine& engine) { engine.durationOnLoad = 22000; };
    }
    // The page goes first, while the context, the providers and the fakes are still alive, because
    // the members are destroyed only after this body. turn(0) then runs what the page's end has
    // queued, and the wait gives running tasks up to 10 seconds of real time to finish before the
    // context goes.
    ~RealModeExamPageTest() override {
        page.reset();
        turn(0);
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    static RealModeExamProvider& roomProvider() {
        return globalProvider().readNotifier(realModeExamProvider);
    }
    // Works on a copy of the current state, so a field that the callback leaves alone keeps its
    // value. A test that replaces just regionParam still has the fixture's narration.
    static void useParams(const std::function<void(OnlineParamModel&)>& change) {
        OnlineParamProvider& remote = globalProvider().readNotifier(onlineParamProvider);
        OnlineParamModel next = remote.state();
        change(next);
        remote.setState(next);
    }

    // Replaces the page member, waits until the window is exposed and runs the work due at once.
    // With directExamination set, the room moves on to the test by itself once its delay has
    // passed.
    RealModeExamPage& open(bool directExamination = false) {
        RealModeExamPageArgs args;
        args.currentChapterIndex = 3;
        args.taskId = 41;
        args.directExamination = directExamination;
        page = std::make_unique<RealModeExamPage>(args, installedMockExamServices(),
                                                  media.environment());
        page->resize(432, 864);
        page->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        turn(0);
        return *page;
    }
    // From the introduction on to the test: the room's own step, 50 ms later; then the
    // landing page's recording loads.
    void goOnToTheTest() {
        // Two turns are needed: the landing page exists only after the first one has settled, so
        // the loading delay it starts has to run out in the second.
        roomProvider().goNext();
        turn(RealModeExamProvider::kNextStatusDelay.count());
        turn(1000);
    }

    // Events already queued are handled first, so that timers they start are in place before the
    // time moves. Both fake clocks then advance by the same amount, which keeps the room's delays
    // and the player's in step, and settling lets the results reach the widgets. turn(0) runs just
    // what is already due.
    void turn(qint64 ms) {
        QCoreApplication::processEvents();
        scheduler->advance(ms);
        media.scheduler.advance(ms);
        settleEventLoop();
    }
    // Null while the page shows another child, such as the introduction, so tests assert it before
    // using it.
    RealModeExamLandingPage* landing() const {
        return qobject_cast<RealModeExamLandingPage*>(page->child());
    }

    // Filled in by ownedScheduler() while context is being built. It has to be declared before
    // context: otherwise its nullptr initializer would run afterwards and wipe the pointer that
    // turn() uses.
    FakeMediaScheduler* scheduler = nullptr;
    // The page's introduction stops the stream recorder when it goes.
    FakeSpeechHost host;
    // Its initializer uses scheduler and host, so both must stay declared above it.
    TestAppContext context;
    FakeMediaSetup media;
    std::shared_ptr<ImmediateRealModeExamRoom> room = std::make_shared<ImmediateRealModeExamRoom>();
    ControlsTapper tapper;
    // Starts with the fixture, so it also catches the lines written while the page is being
    // opened.
    ClogTail log;
    std::unique_ptr<RealModeExamPage> page;
};

TEST_F(RealModeExamPageTest, TheRoomOpensOnItsIntroductionWhichTheSystemBackMayLeave) {
    open();
    EXPECT_TRUE(qobject_cast<RealModeExamIntroDesktopPage*>(page->child()));
    EXPECT_TRUE(page->mayLeave());
    EXPECT_EQ(log.linesWith(QStringLiteral("build real mode exam page")),
              (QStringList{QStringLiteral("build real mode exam page 11"),
                           QStringLiteral("build real mode exam page 22 status "
                                          "RealModeExamStatus.intro")}));

    goOnToTheTest();
    EXPECT_EQ(roomProvider().state().status, RealModeExamStatus::test);
    ASSERT_TRUE(landing());
    EXPECT_FALSE(page->mayLeave());
    // In an ordinary examination a refused pop during the test changes nothing: the status stays
    // and the room isn't asked to leave.
    page->onPopInvoked(false);
    EXPECT_EQ(roomProvider().state().status, RealModeExamStatus::test);
    EXPECT_EQ(room->leaves, 0);
}

TEST_F(RealModeExamPageTest, EachRefreshMakesAFreshChild) {
    open();
    // A QPointer turns null when its widget is deleted, which is how the test sees that the old
    // child is really gone and not just hidden.
    QPointer<QWidget> first = page->child();
    roomProvider().refreshPage();
    // Lets the page swap its child before the next refresh. Without this turn, second could still
    // point at the first child.
    turn(0);
    QPointer<QWidget> second = page->child();
    roomProvider().refreshPage();
    turn(0);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    ASSERT_TRUE(qobject_cast<RealModeExamIntroDesktopPage*>(page->child()));
    // The child's object name carries the refresh counter, so two refreshes give "2".
    EXPECT_EQ(page->child()->objectName(), QStringLiteral("2"));

    // A change that leaves the counter and the kind of child keeps the child.
    QPointer<QWidget> kept = page->child();
    roomProvider().nextStep();
    turn(0);
    // Had the child been rebuilt, kept would be null and the comparison would fail.
    EXPECT_EQ(page->child(), kept.data());
}

TEST_F(RealModeExamPageTest, ADirectExaminationGoesStraightOnAndBackLeavesThroughTheRoom) {
    open(true);
    // No goNext() here: the direct flag alone moves the room on, after the same delay.
    turn(RealModeExamProvider::kNextStatusDelay.count());
    EXPECT_EQ(roomProvider().state().status, RealModeExamStatus::test);
    EXPECT_TRUE(landing());
    EXPECT_FALSE(page->mayLeave());
    EXPECT_EQ(room->leaves, 1);
}

TEST_F(RealModeExamPageTest, HidingTheWindowPausesTheNarrationAndShowingItDoesNotRestartIt) {
    open();
    goOnToTheTest();
    ASSERT_TRUE(landing());
    FakeMediaEngine* engine = media.engines.last();
    ASSERT_TRUE(engine);
    ASSERT_FALSE(engine->loads.empty());
    // The baseline for the end of the test, where the count must still be 1.
    EXPECT_EQ(engine->calls.count(QStringLiteral("play")), 1);
    EXPECT_TRUE(landing()->audioPlayer()->isPlaying());

    // Focus going to another program is not a pause.
    emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    turn(0);
    EXPECT_EQ(globalProvider().read(audioPauseEventProvider), 0);
    EXPECT_TRUE(landing()->audioPlayer()->isPlaying());

    page->hide();
    turn(0);
    // The provider holds a counter of pause events: still 0 after the focus change, 1 after
    // hiding, and still 1 once the window is shown again.
    EXPECT_EQ(globalProvider().read(audioPauseEventProvider), 1);
    EXPECT_FALSE(landing()->audioPlayer()->isPlaying());
    EXPECT_EQ(log.linesWith(QStringLiteral("pausing audio due to lifecycle event")),
              QStringList{QStringLiteral(
                  "RealModeExamLandingPage: pausing audio due to lifecycle event false")});

    page->show();
    // A full 1000, as much as the recording was given to load and start at first, so that a
    // delayed restart would show up in the play count.
    turn(1000);
    EXPECT_EQ(globalProvider().read(audioPauseEventProvider), 1);
    EXPECT_EQ(engine->calls.count(QStringLiteral("play")), 1);
    EXPECT_FALSE(landing()->audioPlayer()->isPlaying());
}

TEST_F(RealModeExamPageTest, LeavingTheLandingPageResetsTheRoomToItsIntroduction) {
    open();
    goOnToTheTest();
    // Raises the counter first, so that the 0 expected below can only come from a reset.
    roomProvider().refreshPage();
    ASSERT_TRUE(landing());
    // No turn follows, so the reset has to happen while the page is being destroyed. The provider
    // outlives the page and can still be read.
    page.reset();
    EXPECT_EQ(roomProvider().state().status, RealModeExamStatus::intro);
    EXPECT_EQ(roomProvider().state().refreshPage, 0);
}

TEST_F(RealModeExamPageTest, TheLandingPageListsThePartsAndItsButtonStopsTheNarration) {
    useParams([](OnlineParamModel& remote) {
        remote.regionParam = JsonMap(nlohmann::ordered_json{{"studyHeaderADImg",
                                                             "assets/image/simulate/"
                                                             "realtest_img_hint.png"}});
    });
    open();
    goOnToTheTest();
    RealModeExamLandingPage* shown = landing();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->audioUrl(), kRoomNarration);
    ASSERT_TRUE(shown->advertisement());
    // One line for each of the four parts.
    EXPECT_EQ(log.linesWith(QStringLiteral("_buildTestWidget")).size(), 4);
    QStringList titles;
    for (CustomText* text : shown->findChildren<CustomText*>()) {
        // Picks the part titles out of the page's other texts by their first character. The
        // comparison below also fixes their order.
        if (text->displayedText().startsWith(QStringLiteral("第"))) {
            titles.append(text->displayedText());
        }
    }
    EXPECT_EQ(
        titles,
        (QStringList{QStringLiteral("第一题: 读单音节字词"), QStringLiteral("第二题: 读多音节词语"),
                     QStringLiteral("第三题: 朗读短文"), QStringLiteral("第四题: 命题说话")}));
    ASSERT_TRUE(shown->findChild<LottieView*>());
    EXPECT_TRUE(shown->findChild<LottieView*>()->isLoaded());
    for (ImageItem* picture : shown->findChildren<ImageItem*>()) {
        // A picture that is still loading passes; only a failed one is reported, with its source.
        EXPECT_NE(picture->state(), ImageItem::State::failed) << picture->source().toStdString();
    }

    FakeMediaEngine* engine = media.engines.last();
    ASSERT_TRUE(engine);
    // The fake engine reports a position and a length as a playing one would, and the bar has to
    // take over both values.
    engine->reachPosition(4000);
    emit engine->durationChanged(22000);
    EXPECT_EQ(shown->progressBar()->position(), 4000);
    EXPECT_EQ(shown->progressBar()->seekBar()->total(), 22000);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("real_mode_exam_landing_page")));
    page->resize(1000, 768);
    turn(0);
    EXPECT_TRUE(saveControlGrab(*page, QStringLiteral("real_mode_exam_landing_page_desktop")));

    tapper.tap(shown->startButton());
    turn(0);
    const QStringList& calls = engine->calls;
    // Guards the mid() below, which needs at least two calls. With five calls recorded it starts
    // at index 3.
    ASSERT_GE(calls.size(), 2);
    // The order matters: the button pauses the engine and then stops it, with no further call
    // after that.
    EXPECT_EQ(calls.mid(calls.size() - 2), (QStringList{"pause", "stop"}));
    EXPECT_FALSE(shown->audioPlayer()->isPlaying());
}

TEST_F(RealModeExamPageTest, WithoutTheRegionsPictureTheLandingPageShowsNoAdvertisement) {
    // Overrides the fixture's narration with nothing and gives the picture as a number instead of
    // a path. The landing page must take both as absent, yet still have a player, which stays
    // idle.
    useParams([](OnlineParamModel& remote) {
        remote.test_room_explain_params.clear();
        remote.regionParam = JsonMap(nlohmann::ordered_json{{"studyHeaderADImg", 3}});
    });
    open();
    goOnToTheTest();
    ASSERT_TRUE(landing());
    EXPECT_FALSE(landing()->advertisement());
    EXPECT_TRUE(landing()->audioUrl().isEmpty());
    EXPECT_FALSE(landing()->audioPlayer()->isPlaying());
}

TEST(IntroAudioProgressBarTest, TheBarShowsThePlayersReportsAndSeeksOnlyAnExistingPlayer) {
    TestAppContext context;
    FakeMediaSetup media;
    QPointer<MicAudioPlayer> player;
    // The bar gets a function instead of a player, so it asks for the current one when it needs
    // it. The QPointer makes that answer null both before the player exists and after it is
    // deleted.
    IntroAudioProgressBar bar([&player]() -> BaseAudioPlayer* { return player.data(); },
                              appContext().tasks());
    bar.setDuration(std::nullopt);
    bar.setPosition(1500);
    // An unknown duration counts as 0, and the position is kept at 1500 rather than cut to that
    // total.
    EXPECT_EQ(bar.seekBar()->progress(), 1500);
    EXPECT_EQ(bar.seekBar()->total(), 0);
    bar.seekTime(800);
    // Seeking without a player starts no task.
    EXPECT_EQ(appContext().tasks().running(), 0);

    MicAudioPlayer::Options audio;
    audio.url = kRoomNarration;
    audio.autoPlay = false;
    player = new MicAudioPlayer(audio, nullptr, media.environment());
    // Owns the player, since it has no parent; the QPointer only watches it.
    std::unique_ptr<MicAudioPlayer> owner(player.data());
    // Gives the player time to create its engine; with autoPlay off it doesn't start playing.
    media.scheduler.advance(200);
    QCoreApplication::processEvents();
    ASSERT_TRUE(media.engines.last());
    bar.setDuration(9000);
    bar.seekTime(800);
    media.scheduler.advance(0);
    EXPECT_EQ(bar.seekBar()->total(), 9000);
    // Exactly one seek: the earlier request, made without a player, was dropped and not kept for
    // later.
    EXPECT_EQ(media.engines.last()->seeks, std::vector<qint64>{800});
    // The player is deleted before the wait, so that tasks which end with it can finish while the
    // context is still there.
    owner.reset();
    EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
}

TEST(RealModeExamFinishLoadingTest, TheScoringViewCyclesItsThreeFramesOverItsText) {
    RealModeExamFinishLoading loading;
    ASSERT_TRUE(loading.animation());
    EXPECT_EQ(RealModeExamFinishLoading::frames(),
              (QStringList{QStringLiteral("assets/image/loading/loading1@2x.png"),
                           QStringLiteral("assets/image/loading/loading2@2x.png"),
                           QStringLiteral("assets/image/loading/loading3@2x.png")}));
    // The animation runs from construction on; the view is never shown here.
    EXPECT_TRUE(loading.animation()->running());
    const QList<CustomText*> texts = loading.findChildren<CustomText*>();
    // Exactly one text is expected, and the assertion keeps first() from being called on an empty
    // list.
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts.first()->displayedText(), QStringLiteral("判分中…"));
}

}  // namespace
