/*
 * Drives the exam room's introduction page on a real navigator, from the login step to the
 * embedded test page, with fake players, a manual scheduler and a counting recorder stop. The
 * tests either tap controls found by their shown text or publish changed copies of the global room
 * and test models, then let the event loop settle before looking at the page. The global providers
 * outlive a page, so tests that open it repeatedly have to put the shared state back themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/text_view.h"
#include "new/model/get_info_model.h"
#include "new/pages/main/main_logic.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_intro_desktop_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "support/audio_test_fakes.h"
#include "support/clog_messages.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "support/test_navigation.h"
#include "utils/file_utils.h"
#include "utils/random_source.h"

namespace {

// Relative to the resource root; the check that the files are packaged puts the ":/" prefix in
// front.
const QString kIntroAudio = QStringLiteral("assets/audio/real_mode_exam/");

// Draws 0.1, 0.2, ... 0.9 in turn.
class IntroSteppingRandom : public RandomSource {
public:
    double nextDouble() const override {
        // The limit is 0.85 because repeated adding of 0.1 lands slightly under 0.9: a comparison
        // with 0.9 would miss it and draw about 1.0. After 0.8 the next draw is 0.9, and the one
        // after that starts again at 0.1.
        value_ = value_ >= 0.85 ? 0.1 : value_ + 0.1;
        return value_;
    }

private:
    // Mutable because nextDouble is const in the interface, yet a draw has to move the sequence
    // on.
    mutable double value_ = 0.0;
};

// Stands in for the room's test page; counts how many were made.
class IntroFakeTestPage : public QWidget {
public:
    explicit IntroFakeTestPage(RealModeTestDesktopPageArgs args) : args(std::move(args)) {
        ++made;
        TextSpan span;
        span.text = QStringLiteral("fake test page");
        span.style.fontSize = 30;
        auto* label = new TextView(std::move(span), {}, this);
        label->move(40, 40);
    }
    RealModeTestDesktopPageArgs args;
    // Static so that the count survives the deletion of a page; the fixture sets it back to 0 for
    // each test.
    static inline int made = 0;
};

// The room's introduction on its own navigator over a start page, with the main window's
// controller, a signed-in learner and fake players.
class RealModeIntroDesktopTest : public testing::Test {
protected:
    // The context comes first in the initializers, since the body already needs the global
    // provider and the controllers. A new provider container keeps room and test state from
    // leaking from one test into the next.
    RealModeIntroDesktopTest() : context(ownedScheduler(scheduler)) {
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        FileUtils::initFileLocalPath();
        UserInfo user;
        user.userId = QStringLiteral("123");
        user.nickName = QStringLiteral("李同学");
        sessionStore().putObject(PreferenceKeys::userInfo, user.toJson());
        appContext().controllers().putPermanent(mainLogic);
        // From here to the exam flag the state is that of a learner already inside the room:
        // header, tab and side bar hidden and the flag up. The quitting test relies on this to see
        // them come back.
        mainLogic->hideDesktopHeaderForMachineExam();
        mainLogic->hindTab(true);
        desktopTitleStates().showDesktopSideBarNotifier.set(false);
        globalProvider().readNotifier(machineExamProvider).markInRealModeExam(true);

        Navigator::Options options;
        options.key = &key;
        // The start page is an empty widget, so a route count of 1 means that the introduction has
        // been left and 2 that it is open.
        options.onGenerateRoute = [](const RouteSettings& settings) {
            return std::make_unique<Route>(settings, new QWidget());
        };
        options.initialRoute = QStringLiteral("/");
        navigator = std::make_unique<Navigator>(options);
        navigator->resize(1280, 800);
        testNavigation().setCurrentDesktopNavigatorSource([this] { return &key; });
        IntroFakeTestPage::made = 0;
        // The room's test page is made through this builder, so the fake takes its place without
        // changing the introduction's own path to it.
        RealModeTestDesktopPageBuilder::set(
            [](const RealModeTestDesktopPageArgs& args) { return new IntroFakeTestPage(args); });
    }
    ~RealModeIntroDesktopTest() override {
        // The pages go first, while the controllers, providers and fakes they use still exist.
        // Then the pending delays are run out and the background tasks awaited, so that no late
        // callback reaches a fixture already destroyed. The hooks are cleared last, one of them
        // because it captures this fixture.
        navigator.reset();
        settle();
        media.scheduler.advance(60000);
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        RealModeTestDesktopPageBuilder::set({});
        testNavigation().setCurrentDesktopNavigatorSource({});
        ones().clearPageNames();
    }

    RealModeExamIntroEnvironment environment() {
        RealModeExamIntroEnvironment env;
        env.media = media.environment();
        env.playCue = [this] { ++cues; };
        // Copied when the page is opened, so a test must set goTest before calling open. When it
        // is left empty, the page still arrives at the fake test page through its own request.
        env.goTest = goTest;
        // The lambda only forwards to a static coroutine. A coroutine keeps copies of its
        // parameters but not of a lambda's captures, so a capturing coroutine lambda could resume
        // after its captures are gone.
        env.stopRecord = [this]() -> QCoro::Task<void> { return stopRecorder(this); };
        return env;
    }

    static QCoro::Task<void> stopRecorder(RealModeIntroDesktopTest* test) {
        // Counted before the throw, so a failing stop is counted as well. The exception stays in
        // the task and comes out where the page awaits it.
        ++test->recorderStops;
        if (test->recorderFails) {
            throw std::runtime_error("recorder gone");
        }
        // Makes this function a coroutine, which is what turns the throw above into a failed task
        // instead of an exception at the call.
        co_return;
    }

    // Pushes the introduction and lets its first frame pass.
    RealModeExamIntroDesktopPage* open() {
        const RealModeExamIntroEnvironment env = environment();
        // The environment is captured by value because the local one ends with this function,
        // while chapterIndex and taskId are read from the fixture when the builder runs.
        ones().to([this, env]() -> QWidget* {
            return new RealModeExamIntroDesktopPage(chapterIndex, taskId,
                                                    installedMockExamServices(), env);
        });
        navigator->show();
        (void)QTest::qWaitForWindowExposed(navigator.get());
        settle();
        return page();
    }
    RealModeExamIntroDesktopPage* page() const {
        // Gives null when the top route holds some other page, for example after the introduction
        // was popped.
        return qobject_cast<RealModeExamIntroDesktopPage*>(navigator->routes().last()->page());
    }
    static void settle() { settleEventLoop(); }

    // The visible control labelled `label`.
    static QWidget* control(QWidget* root, const QString& label) {
        for (QWidget* view : root->findChildren<QWidget*>()) {
            const auto* text = qobject_cast<TextView*>(view);
            // Text views are matched by what they really display, so a shortened label is not
            // found under its full text; other widgets are matched by their accessible name. The
            // comparison is exact, tabs included.
            const QString shown = text ? text->displayedText() : view->accessibleName();
            // Visibility is judged relative to the root, so a hidden leftover below it is passed
            // over, whatever the state of the windows above.
            if (shown == label && view->isVisibleTo(root)) {
                return view;
            }
        }
        return nullptr;
    }
    void tap(const QString& label) {
        QWidget* target = control(page(), label);
        // A failed assertion here leaves only this helper and the test goes on, so the checks
        // after a tap may fail as a consequence.
        ASSERT_NE(target, nullptr) << label.toStdString();
        tapper.tap(target);
        settle();
    }

    static RealModeExamProvider& room() {
        return globalProvider().readNotifier(realModeExamProvider);
    }
    static MachineTestProvider& test() {
        return globalProvider().readNotifier(machineTestProvider);
    }
    void setRoom(const std::function<void(RealModeExamModel&)>& change) {
        // The state is copied, changed and published whole, because listeners hear of a change
        // through setState. Settling afterwards gives the page time to rebuild before the caller
        // looks at it.
        RealModeExamModel next = room().state();
        change(next);
        room().setState(std::move(next));
        settle();
    }
    void setTest(const std::function<void(MachineTestModel&)>& change) {
        MachineTestModel next = test().state();
        change(next);
        test().setState(std::move(next));
        settle();
    }

    void grab(const QString& name) {
        // Brings the navigator back to one fixed size, so pictures stay comparable even after a
        // test has resized it.
        navigator->resize(1280, 800);
        settle();
        EXPECT_TRUE(saveControlGrab(*navigator, name));
    }

    // Declared ahead of the context, whose initializer uses it: members are initialized in order
    // of declaration, not in the order of the constructor's list.
    ManualDelayScheduler* scheduler = nullptr;
    TestAppContext context;
    FakeMediaSetup media;
    int cues = 0;
    ControlsTapper tapper;
    // Needs the application context for its shell, so it has to stay below the context member.
    std::shared_ptr<MainLogic> mainLogic =
        std::make_shared<MainLogic>(appContext().shell(), std::make_shared<MainState>());
    // The navigator's options point at this key, so the key is declared first and is destroyed
    // after the navigator.
    NavigatorKey key;
    std::unique_ptr<Navigator> navigator;
    int recorderStops = 0;
    bool recorderFails = false;
    std::optional<int> chapterIndex;
    std::optional<int64_t> taskId = 77;
    std::vector<MachineExamGoTestOptions> asked;
    std::function<QCoro::Task<std::optional<PageBuilder>>(MachineExamGoTestOptions)> goTest;
};

TEST_F(RealModeIntroDesktopTest, SkipOnTheLoginStepGoesStraightToTheTestWithItsTicket) {
    RealModeExamIntroDesktopPage* intro = open();
    const QString ticket = room().state().examNumber;
    ASSERT_FALSE(ticket.isEmpty());
    EXPECT_NE(control(intro, QStringLiteral("考生登录")), nullptr);
    EXPECT_NE(
        control(intro, QStringLiteral("考试机号: ") + QString::number(room().state().seatNumber)),
        nullptr);
    EXPECT_EQ(intro->introAudioPlayerUrl(), kIntroAudio + "01Login.mp3");
    // Near the top right corner: 150 from the top, 14 from the right (scaled).
    const QRect player = intro->introAudioPlayerView()->geometry();
    EXPECT_GT(player.width(), 0);
    // The design sizes are scaled by 1.2 here: 150 becomes 180, and 14 becomes 16.8, rounded to
    // 17.
    EXPECT_EQ(player.top(), 180);
    // QRect's right() is the last column inside the rectangle, so 1 is added to get the true edge.
    EXPECT_EQ(player.right() + 1, intro->width() - 17);
    grab(QStringLiteral("real_mode_intro_step_login"));

    tap(QStringLiteral("跳过"));
    EXPECT_TRUE(room().state().isTestMode);
    EXPECT_EQ(room().state().examNumber, ticket);
    // Skipping does not walk through the other steps: the step stays at 0 and the card disappears
    // because test mode replaces it.
    EXPECT_EQ(intro->currentStep(), 0);
    EXPECT_EQ(intro->stepCard(), nullptr);
    ASSERT_NE(intro->testArea(), nullptr);
    auto* shown = dynamic_cast<IntroFakeTestPage*>(intro->testContent());
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->args.isFastExam);
    EXPECT_EQ(shown->args.taskId, std::optional<int64_t>(77));
    // The header now carries the seat number; the instruction is the sound check's.
    EXPECT_NE(
        control(intro, QStringLiteral("考试机号: ") + QString::number(room().state().seatNumber)),
        nullptr);
    EXPECT_EQ(intro->introAudioPlayerUrl(), kIntroAudio + "04audition_intro.mp3");
    grab(QStringLiteral("real_mode_intro_test_mode"));
}

TEST_F(RealModeIntroDesktopTest, TheStepButtonsWalkThroughTheStepsWithTheirInstructions) {
    RealModeExamIntroDesktopPage* intro = open();
    ASSERT_NE(intro->introAudioPlayerView(), nullptr);
    // No tap comes before this: moving the manual clock past the start delay is enough to set the
    // first instruction playing.
    media.scheduler.advance(2600);
    EXPECT_TRUE(intro->introAudioPlayerView()->isPlaying());  // by itself

    tap(QStringLiteral("登录"));
    EXPECT_EQ(intro->currentStep(), 1);
    EXPECT_NE(control(intro, QStringLiteral("考试验证")), nullptr);
    EXPECT_EQ(intro->introAudioPlayerUrl(), kIntroAudio + "02Verifying.mp3");
    grab(QStringLiteral("real_mode_intro_step_verification"));

    tap(QStringLiteral("我已知晓"));
    EXPECT_EQ(intro->currentStep(), 2);
    EXPECT_EQ(intro->introAudioPlayerUrl(), kIntroAudio + "03PersonalInfo.mp3");
    EXPECT_NE(control(intro, QStringLiteral("姓\t\t\t\t\t\t\t名：李同学")), nullptr);
    EXPECT_NE(control(intro, QStringLiteral("准考证号：") + room().state().examNumber), nullptr);
    grab(QStringLiteral("real_mode_intro_step_personal_info"));

    tap(QStringLiteral("确定"));
    EXPECT_TRUE(room().state().isTestMode);
    // The last confirmation switches to test mode and does not count on to a fourth step.
    EXPECT_EQ(intro->currentStep(), 2);
    EXPECT_NE(dynamic_cast<IntroFakeTestPage*>(intro->testContent()), nullptr);
    // Every instruction the room names is packaged.
    for (const char* name :
         {"01Login.mp3", "02Verifying.mp3", "03PersonalInfo.mp3", "04audition_intro.mp3",
          "05test_01_intro.mp3", "05test_02_intro.mp3", "05test_03_intro.mp3",
          "05test_04(1)_intro_bip.mp3", "05test_04(3)_intro.mp3"}) {
        // The names are checked against the resources themselves, since a wrong path would
        // otherwise show only as an instruction that never plays.
        EXPECT_TRUE(QFile::exists(":/" + kIntroAudio + name)) << name;
    }
}

TEST_F(RealModeIntroDesktopTest, QuittingOnAnyStepLeavesTheRoomAndBringsTheBarsBack) {
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        // The previous pass ended with the bars shown and the flag down, so the state inside the
        // room is set up again; otherwise the checks below could pass without the page doing
        // anything.
        mainLogic->hideDesktopHeaderForMachineExam();
        desktopTitleStates().showDesktopSideBarNotifier.set(false);
        globalProvider().readNotifier(machineExamProvider).markInRealModeExam(true);
        RealModeExamIntroDesktopPage* intro = open();
        ASSERT_NE(intro, nullptr);
        for (int i = 0; i < step; ++i) {
            // Steps are changed directly and one at a time, as the step buttons would do, so step
            // 2 is reached through step 1.
            intro->changeSteps(i + 1);
            settle();
        }
        ASSERT_EQ(navigator->routes().size(), 2);
        tap(QStringLiteral("退出考试"));
        EXPECT_EQ(navigator->routes().size(), 1);
        EXPECT_FALSE(globalProvider().read(machineExamProvider).isInRealModeExam);
        EXPECT_TRUE(mainLogic->state().showDesktopHeader.value());
        EXPECT_TRUE(mainLogic->state().showTab.value());
        EXPECT_TRUE(desktopTitleStates().showDesktopSideBarNotifier.value());
    }
}

TEST_F(RealModeIntroDesktopTest, LeavingThePageStopsTheRecorderAndOnlyLogsAFailure) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        recorderFails = fails;
        recorderStops = 0;
        open();
        // Capturing starts after the page is open, so only what leaving the page logs is examined.
        testing::internal::CaptureStdout();
        navigator->pop();
        settle();
        const std::vector<std::string> logged =
            clogMessages(testing::internal::GetCapturedStdout());
        EXPECT_EQ(recorderStops, 1);
        EXPECT_NE(std::find(logged.begin(), logged.end(), "dispose real mode exam intro page"),
                  logged.end());
        // The failure must appear in the log in the second pass and be absent in the first, while
        // the recorder is stopped once in both.
        const bool failureLogged = std::find(logged.begin(), logged.end(),
                                             "RecordUtils error: recorder gone") != logged.end();
        EXPECT_EQ(failureLogged, fails);
    }
}

TEST_F(RealModeIntroDesktopTest, TheInstructionFollowsTheSoundCheckAndTheParts) {
    RealModeExamIntroDesktopPage* intro = open();
    setRoom([](RealModeExamModel& m) { m.isTestMode = true; });
    // The sound check's instruction whatever the part.
    for (int part = 0; part < 4; ++part) {
        // The part changes but the path must not: as long as the sound check is on, it takes
        // precedence over the part index.
        setTest([part](MachineTestModel& m) { m.currentTestIndex = part; });
        EXPECT_EQ(intro->introAudioPlayerUrl(), kIntroAudio + "04audition_intro.mp3") << part;
    }
    setRoom([](RealModeExamModel& m) { m.isAudition = false; });
    const char* parts[] = {"05test_01_intro.mp3", "05test_02_intro.mp3", "05test_03_intro.mp3"};
    for (int part = 0; part < 3; ++part) {
        setTest([part](MachineTestModel& m) { m.currentTestIndex = part; });
        EXPECT_EQ(intro->introAudioPlayerUrl(), kIntroAudio + parts[part]) << part;
    }
    setTest([](MachineTestModel& m) { m.currentTestIndex = 3; });
    EXPECT_EQ(intro->introAudioPlayerUrl(), kIntroAudio + "05test_04(1)_intro_bip.mp3");
    // Guarded: a player made after this one is deleted may take its address.
    const QPointer<MicAudioDesktopPlayer> beepVersion = intro->introAudioPlayerView();
    // The first preparation is over: the second instruction, once the topic is chosen.
    room().setTopicStepOnePrepared();
    settle();
    // The first preparation is done but the active step is still 0, a stage that has no
    // instruction, so the player is removed until nextStep moves on.
    EXPECT_EQ(intro->introAudioPlayerView(), nullptr);
    room().nextStep();
    settle();
    EXPECT_EQ(intro->introAudioPlayerUrl(), kIntroAudio + "05test_04(3)_intro.mp3");
    ASSERT_NE(intro->introAudioPlayerView(), nullptr);
    // A null guard already proves that the old player was deleted; the addresses are compared only
    // if it is still alive.
    EXPECT_TRUE(beepVersion.isNull() || intro->introAudioPlayerView() != beepVersion.data());
    room().setTopicStepTwoPrepared();
    settle();
    EXPECT_EQ(intro->introAudioPlayerView(), nullptr);
}

TEST(RealModeIntroPrepareAudioTest, ThePathComesFromTheStageAlone) {
    // The first row sets part 3 and both finished flags along with the sound check, to show that
    // the sound check wins. The part 3 rows follow the topic stages in order: first instruction,
    // nothing, second instruction, nothing. Part 4 lies past the last part and gives an empty
    // path.
    const struct {
        bool isAudition;
        int part;
        bool oneDone;
        bool twoDone;
        int activeStep;
        const char* name;
    } cases[] = {
        {true, 3, true, true, 2, "04audition_intro.mp3"},
        {false, 0, false, false, 0, "05test_01_intro.mp3"},
        {false, 3, false, false, 0, "05test_04(1)_intro_bip.mp3"},
        {false, 3, true, false, 0, ""},
        {false, 3, true, false, 1, "05test_04(3)_intro.mp3"},
        {false, 3, true, true, 2, ""},
        {false, 4, false, false, 0, ""},
    };
    for (const auto& c : cases) {
        RealModeExamModel room;
        room.isAudition = c.isAudition;
        room.topicStepOnePrepared = c.oneDone;
        room.topicStepTwoPrepared = c.twoDone;
        room.activeStep = c.activeStep;
        MachineTestModel test;
        test.currentTestIndex = c.part;
        // An empty name stands for no instruction at all; joining it to the folder would make the
        // expected path the bare folder.
        const QString expected = *c.name ? kIntroAudio + c.name : QString();
        EXPECT_EQ(RealModeExamIntroDesktopPage::getPrepareAudioUrl(room, test), expected)
            << c.part << " " << c.activeStep;
    }
}

TEST_F(RealModeIntroDesktopTest, AnInterruptionRemovesTheInstructionAtOnce) {
    RealModeExamIntroDesktopPage* intro = open();
    setRoom([](RealModeExamModel& m) { m.isTestMode = true; });
    ASSERT_NE(intro->introAudioPlayerView(), nullptr);
    setTest([](MachineTestModel& m) { m.isInterrupt = true; });
    EXPECT_EQ(intro->introAudioPlayerView(), nullptr);
    setTest([](MachineTestModel& m) { m.isInterrupt = false; });
    // The instruction must return with the end of the interruption, with neither the stage nor the
    // page changed.
    EXPECT_NE(intro->introAudioPlayerView(), nullptr);
}

TEST_F(RealModeIntroDesktopTest, TheTestAreaShowsWhatTheTestPageRequestGave) {
    struct Case {
        const char* name;
        std::function<QCoro::Task<std::optional<PageBuilder>>(MachineExamGoTestOptions)> goTest;
        const char* text;
    };
    const Case cases[] = {
        {"refused microphone",
         [](MachineExamGoTestOptions) -> QCoro::Task<std::optional<PageBuilder>> {
             // An empty optional is a request that finished without a page, which the test area
             // reports differently from one that threw.
             co_return std::nullopt;
         },
         "No data available"},
        {"failed request",
         [](MachineExamGoTestOptions) -> QCoro::Task<std::optional<PageBuilder>> {
             throw std::runtime_error("paper not loaded");
             // Never reached, but it makes the lambda a coroutine, so the exception is delivered
             // through the task and not thrown at the call.
             co_return std::nullopt;
         },
         "Error: paper not loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goTest = c.goTest;
        RealModeExamIntroDesktopPage* intro = open();
        setRoom([](RealModeExamModel& m) { m.isTestMode = true; });
        ASSERT_NE(intro->testContent(), nullptr);
        EXPECT_NE(control(intro->testArea(), QString::fromUtf8(c.text)), nullptr);
        // Neither outcome may fall back to building a test page.
        EXPECT_EQ(IntroFakeTestPage::made, 0);
        navigator->pop();
        // The room model is global and outlives the popped page, so test mode is switched off
        // again for the next pass to open on the introduction.
        setRoom([](RealModeExamModel& m) { m.isTestMode = false; });
    }
}

TEST_F(RealModeIntroDesktopTest, OneTestPageServesTheWholeExamThroughRebuildsAndResizes) {
    chapterIndex = 3;
    // Records the options and passes them on to the real provider, so the number of requests can
    // be counted while the normal path still yields the page.
    goTest = [this](MachineExamGoTestOptions options) {
        asked.push_back(options);
        return globalProvider().readNotifier(machineExamProvider).goTest(false, options);
    };
    RealModeExamIntroDesktopPage* intro = open();
    tap(QStringLiteral("跳过"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].isRealModeExam);
    EXPECT_FALSE(asked[0].checkAvailable);
    EXPECT_EQ(asked[0].chapterIndex, std::optional<int>(3));
    EXPECT_EQ(asked[0].taskId, std::optional<int64_t>(77));
    QWidget* first = intro->testContent();
    ASSERT_NE(dynamic_cast<IntroFakeTestPage*>(first), nullptr);

    // From here on, events that rebuild the page follow one another: the same mode published
    // again, a refresh, changes in both models and two resizes. None of them may start another
    // request, since a second test page would lose the exam in progress.
    room().setTestMode();  // published again
    room().refreshPage();
    setRoom([](RealModeExamModel& m) { m.isAudition = false; });
    setTest([](MachineTestModel& m) { m.currentTestIndex = 2; });
    navigator->resize(1000, 700);
    settle();
    navigator->resize(1280, 800);
    settle();
    EXPECT_EQ(asked.size(), 1u);
    // The count is checked beside the pointer because a replacement page could be given the same
    // address as a deleted one.
    EXPECT_EQ(IntroFakeTestPage::made, 1);
    EXPECT_EQ(intro->testContent(), first);
    EXPECT_TRUE(first->isVisible());
}

TEST_F(RealModeIntroDesktopTest, AStepOutsideTheThreeHasNoCardAndNoInstruction) {
    RealModeExamIntroDesktopPage* intro = open();
    ASSERT_NE(intro->introAudioPlayerView(), nullptr);
    // The valid steps are 0 to 2, so this is the first value past the end; the page must show
    // nothing for it and keep running.
    intro->changeSteps(3);
    settle();
    EXPECT_TRUE(intro->introAudioUrl().isEmpty());
    EXPECT_EQ(intro->introAudioPlayerView(), nullptr);
    EXPECT_EQ(intro->stepCard(), nullptr);
}

TEST_F(RealModeIntroDesktopTest, EachOpeningDrawsANewTicketUnderTheSameSeat) {
    IntroSteppingRandom chance;
    // With the stepping source, successive draws differ in a known way, so the difference between
    // the tickets does not depend on luck.
    room().setRandomSource(&chance);
    const QString seat = QString::number(room().state().seatNumber);
    open();
    const QString first = room().state().examNumber;
    navigator->pop();
    settle();
    RealModeExamIntroDesktopPage* again = open();
    EXPECT_NE(room().state().examNumber, first);
    // The seat was read before the first opening, so this covers both openings: only the ticket is
    // drawn anew.
    EXPECT_EQ(QString::number(room().state().seatNumber), seat);
    EXPECT_NE(control(again, QStringLiteral("考试机号: ") + seat), nullptr);
    // The source is a local object and the provider lives longer, so it is detached before it goes
    // out of scope.
    room().setRandomSource(nullptr);
}

}  // namespace
