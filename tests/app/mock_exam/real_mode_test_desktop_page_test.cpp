/*
 * Drives the desktop page of the real-mode exam from the sound check to the submitted topic, with
 * the tests playing the learner. RealModeTestDesk builds the surroundings on a virtual clock, so a
 * test opens the page, advances seconds, taps and then reads the result. The page's effects land
 * in two recorders: DeskTestRoom keeps the tips and their callbacks, and DeskRunSteps keeps the
 * stops and moves the exam to its next part. Both act on the same global providers the page reads,
 * so a desk must install its provider container before anything asks for a provider. Tests that
 * open several pages in one desk close each page first and let its pending work settle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QScopeGuard>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include <nlohmann/json.hpp>

#include "base/base_micro_meter.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "http/network_session.h"
#include "lib_audio_record/du_cue_player.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "mock_exam/machine_test_fakes.h"
#include "motion_wait.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_room.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_parts.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_widget.h"
#include "support/application_look_probe.h"
#include "support/audio_test_fakes.h"
#include "support/clog_tail.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/fake_speech_host.h"
#include "support/test_app_context.h"
#include "utils/file_utils.h"
#include "utils/toast_utils.h"

namespace {

// The room around the page: the interrupt flag and the restart go to the global test provider
// as on the desktop; the tips wait for the test to press a button.
class DeskTestRoom : public RealModeExamRoom {
public:
    // Keeps a reference only, so the provider container holding the test provider has to outlive
    // this room.
    explicit DeskTestRoom(MachineTestProvider& test) : test_(test) {}

    void setInterruptExam(bool interrupt) override { test_.setInterruptExam(interrupt); }
    // Records the call and finishes at once, so the page's code after the await runs without a
    // real recorder.
    QCoro::Task<void> stopPartRecording() override {
        calls.push_back("stopPart");
        co_return;
    }
    QCoro::Task<void> stopStreamRecording() override {
        calls.push_back("stopStream");
        co_return;
    }
    QCoro::Task<void> restartExam() override { co_await test_.restartExam(); }
    // Each tip replaces the callbacks of the one before, so confirm and cancel belong to the
    // newest tip while tips keeps the whole history. With realTips the real dialog gets copies of
    // the same callbacks, and a key pressed on it reaches the page just as a call to confirm does.
    void showTip(const RealModeExamTip& tip, std::function<void()> onConfirm,
                 std::function<void()> onCancel) override {
        tips.push_back(tip);
        confirm = std::move(onConfirm);
        cancel = std::move(onCancel);
        if (realTips) {
            desktopRealModeExamRoom(installedMockExamServices())->showTip(tip, confirm, cancel);
        }
    }
    void showDesktopTabBar() override {}
    void leavePage() override { calls.push_back("back"); }
    // Runs the refresh synchronously, as there is no window to turn; dropping the call would leave
    // the page waiting for it.
    void setWindowLandSpace(std::function<void()> refresh) override { refresh(); }

    // Returns the messages in the order shown. Tests compare the whole list, so an unexpected
    // extra tip fails them too.
    QStringList messages() const {
        QStringList shown;
        for (const RealModeExamTip& tip : tips) {
            shown.append(tip.message);
        }
        return shown;
    }

    std::vector<std::string> calls;
    std::vector<RealModeExamTip> tips;
    std::function<void()> confirm;
    std::function<void()> cancel;
    // The tips are shown as the desktop shows them, too.
    bool realTips = false;

private:
    MachineTestProvider& test_;
};

// The steps after a part: `next` moves on as the run's core does; a held stop waits until the
// test lets it go.
class DeskRunSteps : public ScriptedMachineTestRunSteps {
public:
    // A stop is noted before anything can suspend or throw, which lets a test see it while it is
    // held or after it failed. Holding and failing apply only to stops with a type of 0 or more;
    // one with a negative type is recorded and returns at once.
    QCoro::Task<std::vector<TestChar>> stopRecording(MachineTestStopOptions options) override {
        stops.push_back(options);
        if (options.type >= 0 && holdStop) {
            co_await held.future();
        }
        if (options.type >= 0 && failStop) {
            throw std::runtime_error("empty engine result");
        }
        co_return std::vector<TestChar>{};
    }
    // Raises the index by one and stays at 3, the last part: 2 becomes 3, and 3 remains 3 with no
    // state published. The provider pointer must be set before the page can get here.
    QCoro::Task<void> next(std::optional<int64_t> taskId, MachineTestNextOptions options) override {
        nexts.push_back({taskId, options});
        MachineTestModel moved = provider->state().copyWith();
        if (moved.currentTestIndex < 3) {
            ++moved.currentTestIndex;
            provider->setState(std::move(moved));
        }
        co_return;
    }
    // Leaves out the stops with a negative type, so the result lists the part indexes whose
    // recording went to scoring, in order.
    std::vector<int> scoredTypes() const {
        std::vector<int> types;
        for (const MachineTestStopOptions& stop : stops) {
            if (stop.type >= 0) {
                types.push_back(stop.type);
            }
        }
        return types;
    }

    // Null until the desk's constructor fills it in; next() dereferences it unchecked.
    MachineTestProvider* provider = nullptr;
    bool holdStop = false;
    bool failStop = false;
    // A test that sets holdStop starts this promise itself; the stop stays suspended until
    // finish() is called on it.
    QPromise<void> held;
};

// Builds one grid row: the words 朋友 and 学习 give {"wordList": [{"word": "朋友"}, {"word": "学习"}]}.
nlohmann::ordered_json deskLine(const std::vector<const char*>& words) {
    nlohmann::ordered_json pins = nlohmann::ordered_json::array();
    for (const char* word : words) {
        pins.push_back({{"word", word}});
    }
    return {{"wordList", pins}};
}

// The contents for all four parts: 10 rows of 10 characters, 10 rows of 5 words, a passage and two
// topics. With emptyGrids the first two become empty arrays while the passage and the topics stay,
// so the lists keep their four entries.
RealModeTestDesktopPageArgs deskArgs(bool emptyGrids = false) {
    RealModeTestDesktopPageArgs args;
    args.chapterIndex = 2;
    args.articleTitle = QStringLiteral("我的朋友");
    args.taskId = 7;
    nlohmann::ordered_json chars = nlohmann::ordered_json::array();
    nlohmann::ordered_json words = nlohmann::ordered_json::array();
    if (!emptyGrids) {
        for (int line = 0; line < 10; ++line) {
            chars.push_back(deskLine({"八", "坡", "谋", "否", "得", "特", "你", "了", "给", "开"}));
            words.push_back(deskLine({"朋友", "学习", "中国", "你好", "老师"}));
        }
    }
    QString passage;
    for (int sentence = 0; sentence < 12; ++sentence) {
        passage += QStringLiteral("照北京的老规矩(guī ju)，春节差不多在腊月的初旬就开始了。@");
    }
    // The position is the part index: 0 holds the characters, 1 the words, 2 the passage and 3 the
    // topics. The wheel test replaces entry 2 on that basis.
    args.lists.testContent = {JsonValue(chars), JsonValue(words),
                              JsonValue(nlohmann::ordered_json(passage.toStdString())),
                              JsonValue(nlohmann::ordered_json{"我的家乡", "我喜爱的职业"})};
    args.lists.testData = {JsonValue(nlohmann::ordered_json("八 坡 谋")),
                           JsonValue(nlohmann::ordered_json("朋友 学习")),
                           JsonValue(nlohmann::ordered_json("照北京的老规矩")),
                           JsonValue(nlohmann::ordered_json("命题说话"))};
    args.lists.dyeWordPinData.resize(3);
    return args;
}

// One exam room on a virtual clock: the global test and room providers over the recording
// shell, the scripted steps and the tip-holding room, the speech host scripted, the learner
// signed in, the meter reading a volume the test sets.
class RealModeTestDesk {
public:
    RealModeTestDesk() : context(ownedScheduler(scheduler), &host.messenger) {
        // A new container for each desk keeps the exam state of an earlier test out of this one.
        // It comes first because test() and room() below look their providers up in it.
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
        setupServiceLocator(getIt());
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("u100"));
        context.useNetworkSession(session);
        sessionStore().putObject(PreferenceKeys::userInfo,
                                 {{"userId", "u100"}, {"nickName", "李明"}});
        FileUtils::initFileLocalPath();
        test().setShell(shell);
        test().setRunSteps(steps);
        // The wall clock stands still at one instant; only the scheduler moves time, so elapsed
        // seconds in these tests come from its ticks.
        test().setClock([] { return int64_t{1'700'000'000'000}; });
        steps->provider = &test();
        roomFake = std::make_shared<DeskTestRoom>(test());
        room().setRoom(roomFake);
        // The state is copied, changed and put back whole. The typeface test later looks for this
        // ticket number among the drawn texts.
        RealModeExamModel ticketed = room().state();
        ticketed.examNumber = QStringLiteral("340012026120042");
        room().setState(std::move(ticketed));
        host.statuses = {"completed"};
        // Reads the member on each call, so a test can change volume while a recording is running.
        appContext().controls().recordingVolume = [this]() -> QCoro::Task<double> {
            co_return volume;
        };
        // The topic's cue plays on fake engines: the system player's teardown is not safe
        // offscreen.
        appContext().state<DuCuePlayer>([this] {
            return std::make_unique<DuCuePlayer>(cueEngines.factory(), *scheduler,
                                                 appContext().tasks());
        });
    }
    // The order matters: a stop still held is released, the page goes, the speech host's open
    // calls are answered, and only then does time move on. Tasks still running after that would
    // resume on members already destroyed, so the wait makes a leftover task fail the test that
    // left it.
    ~RealModeTestDesk() {
        // Finishes the promise only if the test has not done so; a test that releases the stop
        // itself sets holdStop to false first.
        if (steps->holdStop) {
            steps->held.finish();
        }
        page.reset();
        host.answerHeldCalls();
        turn(1000);
        EXPECT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }

    // Looked up anew on each call, so it follows whichever container is installed at the moment.
    MachineTestProvider& test() { return globalProvider().readNotifier(machineTestProvider); }
    RealModeExamProvider& room() { return globalProvider().readNotifier(realModeExamProvider); }

    // Opens the page in the sound check, or straight in part `part` with the sound check over.
    RealModeTestDesktopPage& open(std::optional<int> part = std::nullopt,
                                  RealModeTestDesktopPageArgs args = deskArgs()) {
        // The sound check has to be over before the page is built, since the page starts from the
        // room's state. Nothing here switches it on again, so a desk that shows both opens the
        // sound check first.
        if (part) {
            RealModeExamModel over = room().state();
            over.isAudition = false;
            room().setState(std::move(over));
        }
        page =
            std::make_unique<RealModeTestDesktopPage>(std::move(args), installedMockExamServices());
        page->resize(1280, 700);
        page->show();
        turn(0);
        // The index is changed under a page already shown, so the page arrives in a later part by
        // a state change, as it does in a run. For part 0 the index is left alone and must still
        // be 0, which is why the loops over parts go upwards.
        if (part && *part > 0) {
            MachineTestModel moved = test().state().copyWith();
            moved.currentTestIndex = *part;
            test().setState(std::move(moved));
            turn(0);
        }
        return *page;
    }

    // With 0 no virtual time passes; only work that is already due gets to run.
    void turn(qint64 ms) { advanceAndSettle(*scheduler, ms); }
    void seconds(int count) { advanceSeconds(*scheduler, count); }

    bool mainEnabled() const { return page->mainButton()->property("enabled").toBool(); }
    QString mainText() const { return page->mainButton()->property("buttonText").toString(); }
    // The strip's object name spells out its state as part index, interrupted, sound check.
    // "1truefalse" is the second part, interrupted, with the sound check over. Once the topic is
    // in, the name is "submitted", and without a strip the result is empty.
    QString stripKey() const {
        return page->progressStrip() ? page->progressStrip()->objectName() : QString();
    }
    // The tap is sent even when the button is dimmed, which lets tests show that a dimmed button
    // does nothing.
    void tapMain() { tapper.tap(page->mainButton()); }

    // Moves on 300 ms before the picture is taken, so running transitions have time to end.
    void grab(const QString& name) {
        turn(300);
        EXPECT_TRUE(saveControlGrab(*page, name));
    }

    // Declared before context, which is given a pointer to this host's messenger and so has to be
    // destroyed first.
    FakeSpeechHost host;
    FakeMediaEngines cueEngines;
    // Filled in while context is being constructed. It must stay declared above context, or its
    // own null initializer would run afterwards and wipe the pointer.
    FakeMediaScheduler* scheduler = nullptr;
    TestAppContext context;
    ClogTail log;
    ControlsTapper tapper;
    double volume = 0;
    std::shared_ptr<RecordingMachineTestShell> shell =
        std::make_shared<RecordingMachineTestShell>();
    std::shared_ptr<DeskRunSteps> steps = std::make_shared<DeskRunSteps>();
    std::shared_ptr<DeskTestRoom> roomFake;
    // Declared last, so the page would go before everything it uses even without the reset in the
    // destructor.
    std::unique_ptr<RealModeTestDesktopPage> page;
};

// The three verdicts: the first too quiet try asks for another, a second too quiet one ends the
// check anyway, and a loud enough one passes.
const QString kAuditionFailed = QStringLiteral("试音不成功，需要再次试音！");
const QString kAuditionFinished = QStringLiteral("试音结束，点击“确定”按钮继续考试！");
const QString kAuditionPassed = QStringLiteral("试音成功，点击“确定”按钮继续考试！");

// The mark itself does not pass: 0.3 fails and 0.30001 succeeds.
TEST(RealModeTestDesktopPageTest, TheSoundCheckPassesOnlyAboveThePassMark) {
    const struct {
        double level;
        QString verdict;
    } cases[] = {{0.3, kAuditionFailed}, {0.30001, kAuditionPassed}, {0.9, kAuditionPassed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        RealModeTestDesk desk;
        RealModeTestDesktopPage& page = desk.open();
        EXPECT_EQ(desk.stripKey(), QStringLiteral("0falsetrue"));
        EXPECT_EQ(desk.mainText(), QStringLiteral("提交试音"));
        // Ten seconds use up the preparation, so the level below arrives while the recording runs;
        // the 20 seconds after it bring the verdict.
        desk.seconds(10);
        page.onVolumeLevel(c.level);
        desk.seconds(20);
        EXPECT_EQ(desk.roomFake->messages(), QStringList{c.verdict});
        // The highest level starts again after the verdict; the meter goes on reporting silence.
        EXPECT_LT(page.maxVolumeLevel(), 0.3);
    }
}

// No level is reported and the meter reads 0, so both tries fail. Confirming the first tip repeats
// the check, and confirming the second leaves it although it was not passed.
TEST(RealModeTestDesktopPageTest, AFailedSoundCheckIsRepeatedOnceThenTheFirstPartStarts) {
    RealModeTestDesk desk;
    RealModeTestDesktopPage& page = desk.open();
    EXPECT_EQ(page.getTestTitle(), RealModeTestDesktopPage::sectionTitles()[0]);
    // The hint until the recording runs, then the sentence to read.
    EXPECT_NE(page.material()->findChild<QWidget*>(QStringLiteral("soundCheckHint")), nullptr);
    desk.seconds(10);
    EXPECT_TRUE(desk.room().state().isTesting);
    EXPECT_NE(page.material()->findChild<QWidget*>(QStringLiteral("soundCheckSentence")), nullptr);
    EXPECT_EQ(desk.log.linesWith("startRecording isAudition").size(), 1);
    desk.seconds(20);
    ASSERT_EQ(desk.roomFake->messages(), QStringList{kAuditionFailed});
    // The verdict interrupts the check, which shows in the strip's first flag until the learner
    // confirms.
    EXPECT_EQ(desk.stripKey(), QStringLiteral("0truetrue"));
    desk.roomFake->confirm();
    desk.turn(600);
    // "重新试音": a new bar from its preparation.
    EXPECT_EQ(desk.stripKey(), QStringLiteral("0falsetrue"));
    EXPECT_FALSE(page.progressBar()->testing());
    // A complete second try: 10 seconds of preparation and 20 of recording.
    desk.seconds(30);
    ASSERT_EQ(desk.roomFake->messages(), (QStringList{kAuditionFailed, kAuditionFinished}));
    desk.roomFake->confirm();
    desk.turn(300);
    EXPECT_FALSE(desk.room().state().isAudition);
    EXPECT_EQ(page.getTestTitle(), RealModeTestDesktopPage::sectionTitles()[1]);
    EXPECT_EQ(desk.stripKey(), QStringLiteral("0falsefalse"));
    EXPECT_EQ(desk.mainText(), QStringLiteral("下一题"));
    EXPECT_NE(page.material()->findChild<QWidget*>(QStringLiteral("wordGrid")), nullptr);
    // Neither try of the sound check may be sent to scoring.
    EXPECT_TRUE(desk.steps->scoredTypes().empty());
}

TEST(RealModeTestDesktopPageTest, AFailedSoundCheckThenAPassedOneGoesOnToTheFirstPart) {
    RealModeTestDesk desk;
    RealModeTestDesktopPage& page = desk.open();
    desk.seconds(10);
    page.onVolumeLevel(0.2);
    desk.seconds(20);
    ASSERT_EQ(desk.roomFake->messages(), QStringList{kAuditionFailed});
    desk.roomFake->confirm();
    desk.turn(600);
    // The repeat: its own preparation and recording, loud enough this time.
    EXPECT_EQ(desk.stripKey(), QStringLiteral("0falsetrue"));
    desk.seconds(10);
    // One line for each try, so two in all: the repeat makes a recording of its own and does not
    // go on with the first.
    EXPECT_EQ(desk.log.linesWith("startRecording isAudition true").size(), 2);
    page.onVolumeLevel(0.5);
    desk.seconds(20);
    ASSERT_EQ(desk.roomFake->messages(), (QStringList{kAuditionFailed, kAuditionPassed}));
    desk.roomFake->confirm();
    desk.turn(300);
    EXPECT_FALSE(desk.room().state().isAudition);
    EXPECT_EQ(page.getTestTitle(), RealModeTestDesktopPage::sectionTitles()[1]);
    EXPECT_EQ(desk.stripKey(), QStringLiteral("0falsefalse"));
    EXPECT_TRUE(desk.steps->scoredTypes().empty());
}

TEST(RealModeTestDesktopPageTest, EachSecondDecidesTheMainButtonPastThePhasesPreparation) {
    // Seconds after the bar appears: the preparation, then one recorded second more.
    const struct {
        // No value means the sound check; otherwise this is the part index, counted from 0.
        std::optional<int> part;
        QString text;
        int firstUsable;
    } phases[] = {{std::nullopt, QStringLiteral("提交试音"), 9 + 10},
                  {0, QStringLiteral("下一题"), 10 + 11},
                  {1, QStringLiteral("下一题"), 9 + 10},
                  {2, QStringLiteral("下一题"), 6 + 7},
                  {3, QStringLiteral("提交试卷"), 0 + 1}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.part.value_or(-1));
        RealModeTestDesk desk;
        RealModeTestDesktopPage& page = desk.open(phase.part);
        // The last part has no running bar while a topic is being chosen, so its seconds count
        // from the start of the speech.
        if (phase.part == 3) {
            page.startSpeech();
            desk.turn(0);
        }
        EXPECT_EQ(desk.mainText(), phase.text);
        EXPECT_FALSE(desk.mainEnabled());
        // With 6 + 7 the button must be dimmed in seconds 1 to 12 and usable in 13, 14 and 15. The
        // two extra seconds show that it stays usable.
        for (int second = 1; second <= phase.firstUsable + 2; ++second) {
            desk.seconds(1);
            EXPECT_EQ(desk.mainEnabled(), second >= phase.firstUsable) << second;
        }
    }
}

TEST(RealModeTestDesktopPageTest, TheButtonWorksOnlyPastThePreparationWhileRecording) {
    RealModeTestDesk desk;
    RealModeTestDesktopPage& page = desk.open(2);
    EXPECT_EQ(desk.stripKey(), QStringLiteral("2falsefalse"));
    // Part 3: 6 s of preparation, then the seconds recorded must pass 6.
    for (int second = 1; second <= 12; ++second) {
        desk.seconds(1);
        EXPECT_FALSE(desk.mainEnabled()) << second;
    }
    // The recording is already running here, so it is the count of recorded seconds that still
    // keeps the button dimmed.
    EXPECT_TRUE(page.progressBar()->testing());
    desk.seconds(1);
    EXPECT_TRUE(desk.mainEnabled());
    // No recording under way: the next second dims it again.
    // Written at once, published later.
    appContext().tasks().start(desk.room().setIsTesting(false));
    desk.seconds(1);
    EXPECT_FALSE(desk.mainEnabled());
    // The tap on the dimmed button must not reach the stop, which the empty list of scored types
    // shows.
    desk.tapMain();
    EXPECT_TRUE(desk.steps->scoredTypes().empty());
    appContext().tasks().start(desk.room().setIsTesting(true));
    desk.seconds(1);
    ASSERT_TRUE(desk.mainEnabled());

    // A tap stops, scores and moves on to the topic.
    desk.tapMain();
    desk.turn(0);
    EXPECT_EQ(desk.steps->scoredTypes(), std::vector<int>{2});
    ASSERT_EQ(desk.steps->subjects.size(), 1u);
    EXPECT_EQ(desk.steps->subjects[0], (std::pair<size_t, int>{3u, 2}));
    ASSERT_EQ(desk.steps->nexts.size(), 1u);
    // The task id is the 7 given in deskArgs, carried through unchanged.
    EXPECT_EQ(desk.steps->nexts[0].taskId, 7);
    EXPECT_EQ(desk.test().state().currentTestIndex, 3);
    // The stop sets the interrupt flag while it is under way, and success has to clear it, or the
    // next part's bar would start no recording.
    EXPECT_FALSE(desk.test().state().isInterrupt);
    EXPECT_FALSE(page.loadingNotifier().value());
    // Title 0 belongs to the sound check, so a part's title sits one past its index: part index 3
    // has title 4.
    EXPECT_EQ(page.getTestTitle(), RealModeTestDesktopPage::sectionTitles()[4]);
}

TEST(RealModeTestDesktopPageTest, DuringTheTopicChoiceThereIsNoStripAndTheButtonStaysDimmed) {
    RealModeTestDesk desk;
    RealModeTestDesktopPage& page = desk.open(3);
    EXPECT_NE(page.speechWidget(), nullptr);
    for (int second = 0; second < 30; second += 10) {
        EXPECT_EQ(page.progressStrip(), nullptr);
        EXPECT_EQ(desk.mainText(), QStringLiteral("提交试卷"));
        EXPECT_FALSE(desk.mainEnabled());
        desk.seconds(10);
    }
    desk.tapMain();
    EXPECT_TRUE(desk.log.linesWith("startRecording isAudition").isEmpty());
    // Checks all stops, not just the scored ones: with no recording begun there is nothing to
    // stop.
    EXPECT_TRUE(desk.steps->stops.empty());
}

TEST(RealModeTestDesktopPageTest, TheReadingOrderHintShowsInEveryPartButNotInTheSoundCheck) {
    RealModeTestDesk desk;
    // Reads desk.page on every call because the loop below replaces the page; a captured page
    // reference would dangle after the first reset.
    const auto hinted = [&desk] {
        return desk.page->findChild<QWidget*>(QStringLiteral("readingOrderHint")) != nullptr;
    };
    desk.open();
    EXPECT_FALSE(hinted()) << "sound check";
    desk.page.reset();
    for (int part = 0; part <= 3; ++part) {
        desk.open(part);
        EXPECT_TRUE(hinted()) << "part " << part + 1;
        if (part == 3) {
            desk.page->startSpeech();
            EXPECT_TRUE(hinted()) << "while speaking";
        }
        desk.page.reset();
        // Lets the closed page's pending work run out before the next page is opened on the same
        // providers.
        desk.turn(0);
    }
}

TEST(RealModeTestDesktopPageTest, AnEarlyTopicIsRefusedAndAtThreeMinutesTheBarSubmitsIt) {
    RealModeTestDesk desk;
    RealModeTestDesktopPage& page = desk.open(3);
    page.startSpeech();
    desk.turn(0);
    EXPECT_EQ(desk.stripKey(), QStringLiteral("3falsefalse"));
    EXPECT_EQ(desk.log.linesWith("testString11 true ,currentTestIndex 3").size(), 1);
    // Second 3 still gives the toast and second 4 already the dialog, so the limit between the two
    // answers is checked from both sides. Second 179 is the last one before the bar submits by
    // itself.
    const struct {
        int second;
        bool toast;
        bool dialog;
    } taps[] = {{1, true, false}, {3, true, false}, {4, false, true}, {179, false, true}};
    int elapsed = 0;
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.second);
        // The table holds seconds since the start, so only the difference is advanced: 1, 2, 1 and
        // then 175.
        desk.seconds(tap.second - elapsed);
        elapsed = tap.second;
        ASSERT_TRUE(desk.mainEnabled());
        // Overwrites the toast of the previous tap with an empty one, so the comparison below sees
        // only what this tap brought.
        toastUtils().show(QString());
        const size_t tipsBefore = desk.roomFake->tips.size();
        desk.tapMain();
        desk.turn(200);
        EXPECT_EQ(toastUtils().current().value_or(ToastEntry{}).message ==
                      QStringLiteral("请说满1分钟以上"),
                  tap.toast);
        EXPECT_EQ(desk.roomFake->tips.size() > tipsBefore, tap.dialog);
        EXPECT_TRUE(desk.steps->scoredTypes().empty());
        // The recording goes on: the short-topic dialog does not interrupt the part.
        EXPECT_FALSE(desk.test().state().isInterrupt);
        EXPECT_TRUE(page.progressBar()->testing());
    }
    EXPECT_EQ(desk.roomFake->tips.back().message,
              QStringLiteral(" 命题说话有效时长过短\n实际考试中需说满3分钟"));
    // From 179 this is a single second, and it submits the topic without a tap, although the
    // dialogs were left unanswered.
    desk.seconds(180 - elapsed);
    EXPECT_EQ(desk.steps->scoredTypes(), std::vector<int>{3});
    EXPECT_TRUE(page.isTopicSubmitted());
    EXPECT_EQ(desk.stripKey(), QStringLiteral("submitted"));
    EXPECT_EQ(page.volumeMeter(), nullptr);
    // The automatic submission moves on exactly once.
    EXPECT_EQ(desk.steps->nexts.size(), 1u);
}

TEST(RealModeTestDesktopPageTest, TheShortTopicDialogsSubmitStopsAndScoresThePart) {
    RealModeTestDesk desk;
    RealModeTestDesktopPage& page = desk.open(3);
    page.startSpeech();
    desk.seconds(100);
    desk.tapMain();
    desk.turn(200);
    ASSERT_EQ(desk.roomFake->tips.size(), 1u);
    // The dialog's confirm callback submits at once, skipping the rest of the three minutes.
    desk.roomFake->confirm();
    desk.turn(0);
    EXPECT_EQ(desk.steps->scoredTypes(), std::vector<int>{3});
    EXPECT_TRUE(page.isTopicSubmitted());
    // The time spoken is kept in whole seconds: 100 were advanced, and the 200 ms for the dialog
    // do not add another.
    EXPECT_EQ(desk.test().state().topicTest->time, 100);
}

TEST(RealModeTestDesktopPageTest, AnEmptyGridStillRunsItsTimersAndRecords) {
    RealModeTestDesk desk;
    RealModeTestDesktopPage& page = desk.open(0, deskArgs(true));
    EXPECT_EQ(page.material()->findChild<QWidget*>(QStringLiteral("wordGrid")), nullptr);
    desk.seconds(10);
    EXPECT_TRUE(page.progressBar()->testing());
    EXPECT_EQ(desk.log.linesWith("startRecording isAudition false").size(), 1);
    // The first part takes 220 seconds: 10 of preparation, then 210 until the bar ends it without
    // a tap.
    desk.seconds(210);
    EXPECT_EQ(desk.steps->scoredTypes(), std::vector<int>{0});
    EXPECT_EQ(desk.test().state().currentTestIndex, 1);
    // The second part keeps its five columns even though its word list is empty as well.
    EXPECT_EQ(page.getAxisCount(), 5);
}

TEST(RealModeTestDesktopPageTest, AClosedPageWhileScoringClearsTheTestAndGoesNoFurther) {
    RealModeTestDesk desk;
    desk.steps->holdStop = true;
    // The promise has to be running and unfinished for the stop to suspend on it.
    desk.steps->held.start();
    desk.open(2);
    // 6 seconds of preparation and 7 recorded ones, the first moment the third part's button can
    // be used.
    desk.seconds(13);
    ASSERT_TRUE(desk.mainEnabled());
    desk.tapMain();
    desk.turn(0);
    EXPECT_EQ(desk.steps->scoredTypes(), std::vector<int>{2});
    EXPECT_TRUE(desk.page->loadingNotifier().value());
    EXPECT_TRUE(desk.test().state().isInterrupt);
    // The page is destroyed while its own stop is still suspended; whatever resumes later must not
    // touch it.
    desk.page.reset();
    EXPECT_TRUE(desk.test().state().isCleared);
    EXPECT_FALSE(ableToSubmit().value());
    // Cleared before the promise is finished, so that the desk's destructor does not finish it a
    // second time.
    desk.steps->holdStop = false;
    desk.steps->held.finish();
    desk.turn(0);
    // The released stop returns normally, yet the closed page neither hands on the result nor asks
    // for the next part.
    EXPECT_TRUE(desk.steps->subjects.empty());
    EXPECT_TRUE(desk.steps->nexts.empty());
}

TEST(RealModeTestDesktopPageTest, AFailedStopEndsTheLoadingKeepsThePartInterruptedAndIsLogged) {
    RealModeTestDesk desk;
    desk.steps->failStop = true;
    RealModeTestDesktopPage& page = desk.open(2);
    desk.seconds(13);
    ASSERT_TRUE(desk.mainEnabled());
    desk.tapMain();
    desk.turn(0);
    // The stop was requested and recorded before it threw, so the type is listed although no score
    // came back.
    EXPECT_EQ(desk.steps->scoredTypes(), std::vector<int>{2});
    EXPECT_FALSE(page.loadingNotifier().value());
    // The flag stays set, unlike after a successful stop, because the part was not completed.
    EXPECT_TRUE(desk.test().state().isInterrupt);
    EXPECT_TRUE(desk.steps->subjects.empty());
    EXPECT_TRUE(desk.steps->nexts.empty());
    EXPECT_EQ(desk.log.linesWith("下一题 stopRecording error: "),
              QStringList{QStringLiteral("下一题 stopRecording error: empty engine result")});
    EXPECT_EQ(desk.log.linesWith("part not finished").size(), 1);
}

TEST(RealModeTestDesktopPageTest, TheExitDialogInterruptsThePartAndARestartRetakesIt) {
    RealModeTestDesk desk;
    RealModeTestDesktopPage& page = desk.open(1);
    // Nine seconds of preparation and eleven of recording, so the exit falls in the middle of a
    // recording.
    desk.seconds(20);
    ASSERT_TRUE(page.progressBar()->testing());
    desk.tapper.tap(page.exitButton());
    desk.turn(200);
    EXPECT_EQ(desk.stripKey(), QStringLiteral("1truefalse"));
    EXPECT_NE(std::find(desk.roomFake->calls.begin(), desk.roomFake->calls.end(), "stopPart"),
              desk.roomFake->calls.end());
    ASSERT_EQ(desk.roomFake->messages(),
              QStringList{QStringLiteral(" 确定现在退出考试吗？\n若继续考试将重考本题")});
    // While interrupted the bar starts no recording.
    const qsizetype started = desk.log.linesWith("startRecording isAudition").size();
    // Longer than the second part's 9 seconds of preparation, so a bar that took no notice of the
    // interrupt would have started a recording by now.
    desk.seconds(12);
    EXPECT_EQ(desk.log.linesWith("startRecording isAudition").size(), started);
    // "继续考试": the part starts again from its preparation, and records.
    ASSERT_TRUE(desk.roomFake->confirm);
    desk.roomFake->confirm();
    desk.turn(500);
    EXPECT_EQ(desk.stripKey(), QStringLiteral("1falsefalse"));
    EXPECT_FALSE(page.progressBar()->testing());
    desk.seconds(9);
    EXPECT_TRUE(page.progressBar()->testing());
    EXPECT_EQ(desk.log.linesWith("startRecording isAudition").size(), started + 1);
}

TEST(RealModeTestDesktopPageTest, EscOnTheExitDialogContinuesTheExamAsItsContinueButtonDoes) {
    RealModeTestDesk desk;
    // The dialog is sized for the window the page fills.
    SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(1280, 700), 1.0}; });
    // SizeConfig is shared by the whole process. The guard puts the metrics back on every way out,
    // including the early return of a failed ASSERT, so later tests are not laid out for this
    // window.
    const auto restoreMetrics = qScopeGuard(
        [] { SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; }); });
    desk.roomFake->realTips = true;
    RealModeTestDesktopPage& page = desk.open(1);
    // The page is its parent and deletes it.
    auto* overlay = new DialogOverlay(&page, appContext().delayScheduler());
    desk.seconds(20);
    desk.tapper.tap(page.exitButton());
    // Waiting on the event loop alone would leave the virtual clock standing, so each poll also
    // advances it by 50 ms.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            desk.turn(50);
            return overlay->hasVisibleDialog();
        },
        3000));
    // The dialog's fade runs on the real clock.
    EXPECT_TRUE(waitForStillApp());
    EXPECT_TRUE(saveControlGrab(page, QStringLiteral("real_mode_exit_dialog")));
    const qsizetype started = desk.log.linesWith("startRecording isAudition").size();

    desk.tapper.passDebounce(&page);
    QTest::keyClick(&page, Qt::Key_Escape);
    desk.turn(500);
    EXPECT_FALSE(overlay->hasOpenDialog());
    // "back" is what leavePage records, so its absence shows that Esc did not take the way out of
    // the exam.
    EXPECT_EQ(std::find(desk.roomFake->calls.begin(), desk.roomFake->calls.end(), "back"),
              desk.roomFake->calls.end())
        << "the exam is not left";
    EXPECT_EQ(desk.stripKey(), QStringLiteral("1falsefalse")) << "no longer interrupted";
    desk.seconds(9);
    EXPECT_TRUE(page.progressBar()->testing());
    EXPECT_EQ(desk.log.linesWith("startRecording isAudition").size(), started + 1)
        << "the part is recorded again";
}

// Latin letters and digits (the ticket, the name, the counts in a part's heading) are drawn in
// the same typeface as the hanzi around them, in the sound check and in every part.
TEST(RealModeTestDesktopPageTest, EveryTextOfTheRoomIsDrawnInTheProgramsTypeface) {
    // Declared ahead of the desk so that the look is in place before any control is built and
    // lasts until the last one is gone.
    ApplicationLookScope look;
    RealModeTestDesk desk;
    const std::string family = programFamily().toStdString();
    for (const std::optional<int> part :
         {std::optional<int>(), std::optional<int>(0), std::optional<int>(1), std::optional<int>(2),
          std::optional<int>(3)}) {
        SCOPED_TRACE(part ? "part " + std::to_string(*part + 1) : std::string("sound check"));
        desk.open(part);
        desk.seconds(2);
        const std::vector<DrawnText> texts = drawnTexts(*desk.page);
        bool ticketSeen = false;
        for (const DrawnText& drawn : texts) {
            EXPECT_EQ(drawn.family.toStdString(), family) << drawn.text.toStdString();
            ticketSeen = ticketSeen || drawn.text.contains(QStringLiteral("340012026120042"));
        }
        // Keeps the loop from passing on nothing: had no texts been collected, no family would
        // have been compared.
        EXPECT_TRUE(ticketSeen);
        if (part == 0) {
            desk.grab(QStringLiteral("real_mode_test_desktop_part1_program_typeface"));
        }
        desk.page.reset();
        desk.turn(0);
    }
}

TEST(RealModeShrinkingTextTest, ALongTextShrinksToItsLeastSizeThenEndsInAnEllipsis) {
    // The label's tabs are part of the text and must survive the shrinking, since only the end may
    // be cut.
    const QString head = QStringLiteral("姓\t\t\t\t\t\t\t名：");
    const int full = qRound(SizeExtension::setWidth(14));
    const int least = qRound(SizeExtension::setWidth(RealModeShrinkingText::kLeastDesignSize));
    const struct {
        const char* name;
        QString person;
        bool shrunk;
        bool elided;
    } cases[] = {
        {"short", QStringLiteral("李明"), false, false},
        {"a little long", QStringLiteral("欧阳明月"), true, false},
        {"forty characters", QString(40, QChar(u'长')), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RealModeShrinkingText text(head + c.person, 14);
        // The width is the same for all three names, so the length of the name alone decides
        // whether the text shrinks and whether it is cut.
        text.resize(qRound(SizeExtension::setWidth(120)), text.sizeHint().height());
        EXPECT_EQ(text.fittedPixelSize() < full, c.shrunk) << text.fittedPixelSize();
        EXPECT_GE(text.fittedPixelSize(), least);
        EXPECT_TRUE(text.shownText().startsWith(head));
        EXPECT_EQ(text.shownText().endsWith(QStringLiteral("…")), c.elided);
    }
}

// In a window 768 high the grid's last row and the passage's last line lie below the material
// area, which shows no scroll bar: the wheel brings them into view.
TEST(RealModeTestDesktopPageTest, TheWheelBringsTheLastRowAndLineOfTheMaterialIntoView) {
    RealModeTestDesk desk;
    RealModeTestDesktopPageArgs args = deskArgs();
    // Forty sentences instead of the usual twelve, so that the passage is taller than its area.
    QString passage;
    for (int sentence = 0; sentence < 40; ++sentence) {
        passage += QStringLiteral("照北京的老规矩，春节差不多在腊月的初旬就开始了。");
    }
    args.lists.testContent[2] = JsonValue(nlohmann::ordered_json(passage.toStdString()));
    for (const int part : {0, 1, 2}) {
        SCOPED_TRACE(part);
        desk.open(part, args);
        // The page gets the window's 768 less 100 scaled design units.
        desk.page->resize(1366, qRound(768 - SizeExtension::setWidth(100)));
        desk.turn(300);
        QScrollArea* material = nullptr;
        // Picks the visible area whose content is taller than itself. The check after the loop
        // fails if nothing overflows, as the wheel would then have nothing to prove.
        for (QScrollArea* area : desk.page->findChildren<QScrollArea*>()) {
            if (area->isVisible() && area->widget() && area->widget()->height() > area->height()) {
                material = area;
            }
        }
        ASSERT_NE(material, nullptr);
        QWidget* viewport = material->viewport();
        const QPoint at(viewport->width() / 2, viewport->height() / 2);
        // Each event is one notch downwards. Sixty are meant to be more than the content needs;
        // scrolling stops at the end, so extra ones change nothing.
        for (int turn = 0; turn < 60; ++turn) {
            QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(viewport, &wheel);
        }
        desk.turn(0);
        QWidget* column = material->widget();
        QWidget* shown = column->layout()->itemAt(0)->widget();
        ASSERT_NE(shown, nullptr);
        // The lower edge of the first item, measured in the viewport, may not lie below the
        // viewport's own lower edge.
        EXPECT_LE(shown->mapTo(viewport, QPoint(0, shown->height())).y(), viewport->height());
        desk.page.reset();
        desk.turn(0);
    }
}

TEST(RealModeTestDesktopPageTest, GrabsOfTheSoundCheckAndEachPart) {
    RealModeTestDesk desk;
    desk.open();
    desk.grab(QStringLiteral("real_mode_test_desktop_sound_check_waiting"));
    // Set before the 10 seconds of preparation run out, so the recording hears this volume from
    // its start.
    desk.volume = 50;
    desk.seconds(10);
    // The meter reads on the event loop's clock.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return desk.page->maxVolumeLevel() == BaseMicroMeter::levelOf(50); }, 10000));
    desk.grab(QStringLiteral("real_mode_test_desktop_sound_check_recording"));
    desk.page.reset();
    for (int part = 0; part <= 3; ++part) {
        desk.open(part);
        // Twelve seconds take the first three parts past their preparation of 10, 9 and 6 seconds,
        // so they are pictured while recording; the last part is still at the choice of topic.
        desk.seconds(12);
        desk.grab(QStringLiteral("real_mode_test_desktop_part%1").arg(part + 1));
        if (part == 3) {
            desk.page->startSpeech();
            desk.seconds(5);
            desk.grab(QStringLiteral("real_mode_test_desktop_part4_speaking"));
        }
        desk.page.reset();
        desk.turn(0);
    }
}

}  // namespace
