/*
 * Drives the exam room's provider without a window: against a room that writes down what it is
 * asked, a clock and a random source the test holds, and timers moved by hand. A listener collects
 * the published states, so a test can tell a value written in place from one that listeners hear
 * about. The topic part puts a step object on top of the same provider; its timers set flags
 * there, while the tests report taps and count-down ends themselves. The last test loads a paper
 * through the real event loop instead, within a time limit.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QStringList>

#include "framework/global_providers.h"
#include "mock_exam/machine_test_fakes.h"
#include "new/model/real_mode_exam_model.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_topic_steps.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/utils_fixed_clock.h"

namespace {

using namespace std::chrono_literals;

// The room around the exam, recording what it was asked in order; a tip stays open until the
// test presses one of its buttons.
class RecordingRealModeExamRoom : public RealModeExamRoom {
public:
    void setInterruptExam(bool interrupt) override {
        // Raising and clearing the flag get different names, so one list shows both what was set
        // and where it fell among the other calls.
        calls.push_back(interrupt ? "interrupt" : "resume");
    }
    // This and the two tasks below never wait, so whoever awaits them goes on in the same turn and
    // no timer has to be advanced for them.
    QCoro::Task<void> stopPartRecording() override {
        calls.push_back("stopPart");
        co_return;
    }
    QCoro::Task<void> stopStreamRecording() override {
        calls.push_back("stopStream");
        co_return;
    }
    QCoro::Task<void> restartExam() override {
        calls.push_back("restart");
        co_return;
    }
    // Tips pile up in the list, but only the latest pair of button callbacks is kept: pressing a
    // button always means the tip shown last.
    void showTip(const RealModeExamTip& tip, std::function<void()> onConfirm,
                 std::function<void()> onCancel) override {
        calls.push_back("show");
        tips.push_back(tip);
        confirm = std::move(onConfirm);
        cancel = std::move(onCancel);
    }
    void showDesktopTabBar() override { calls.push_back("tabs"); }
    void leavePage() override { calls.push_back("back"); }
    void setWindowLandSpace(std::function<void()> refresh) override {
        calls.push_back("landscape");
        // Run before returning, which is why a test sees refreshPage already raised when goNext()
        // comes back.
        refresh();
    }

    std::vector<std::string> calls;
    std::vector<RealModeExamTip> tips;
    std::function<void()> confirm;
    std::function<void()> cancel;
};

// A chance that always draws the same value.
class RealModeChance : public RandomSource {
public:
    explicit RealModeChance(double value) : value_(value) {}
    double nextDouble() const override { return value_; }

private:
    double value_;
};

// The provider gets the clock and the random source by address, so they are declared ahead of it
// and outlive it. It also means that a test can change either one midway and the provider uses the
// new value at its next read.
class RealModeExamTest : public testing::Test {
protected:
    RealModeExamTest() {
        provider.setRoom(room);
        provider.setClock(&clock);
        provider.setRandomSource(&chance);
        // Only notified changes arrive here. An empty list after a call therefore proves that the
        // state was written in place.
        provider.addListener([this](const RealModeExamModel&, const RealModeExamModel& next) {
            published.push_back(next);
        });
    }

    void advance(int ms) { fixture.advance(ms); }
    // Lets the tasks the buttons start run.
    static void settle() {
        // Several rounds, because work done in one round can post events that are only handled in
        // the next.
        for (int round = 0; round < 5; ++round) {
            QCoreApplication::processEvents();
        }
    }

    MachineTestFixture fixture;
    FixedClock clock{FixedClock::at(QDateTime(QDate(2026, 12, 16), QTime(8, 0)))};
    RealModeChance chance{0.5};
    std::shared_ptr<RecordingRealModeExamRoom> room = std::make_shared<RecordingRealModeExamRoom>();
    // The starting model draws from 0.0 and so has seat 1, while draws made later by the provider
    // itself use the 0.5 above.
    RealModeExamProvider provider{RealModeExamModel(RealModeChance(0.0)),
                                  installedMockExamServices()};
    std::vector<RealModeExamModel> published;
};

TEST(RealModeExamModelTest, TheRoomStartsAtItsIntroductionWithItsFixedTimes) {
    const RealModeExamModel model(RealModeChance(0.0));
    EXPECT_EQ(model.status, RealModeExamStatus::intro);
    EXPECT_EQ(model.seatNumber, 1);
    EXPECT_TRUE(model.examNumber.isEmpty());
    EXPECT_TRUE(model.isAudition);
    EXPECT_FALSE(model.isTesting);
    EXPECT_FALSE(model.isTestMode);
    EXPECT_EQ(model.activeStep, 0);
    EXPECT_EQ(model.refreshPage, 0);
    EXPECT_EQ(toString(RealModeExamStatus::landing), "RealModeExamStatus.landing");
    EXPECT_EQ(toString(RealModeExamStatus::test), "RealModeExamStatus.test");
}

TEST(RealModeExamModelTest, SeatsAreDrawnFromOneToFifty) {
    // Each seat covers a step of 0.02: 0.019 × 50 = 0.95 still gives seat 1, and 0.02 × 50 = 1
    // gives seat 2. The value just below 1 must stay at 50 and not spill over to 51.
    const std::pair<double, int> cases[] = {{0.0, 1},  {0.019, 1}, {0.02, 2},
                                            {0.5, 26}, {0.98, 50}, {0.99999, 50}};
    for (const auto& [value, seat] : cases) {
        EXPECT_EQ(RealModeExamModel::drawSeatNumber(RealModeChance(value)), seat) << value;
    }
}

TEST(RealModeExamModelTest, TheTicketNumberIsFifteenDigitsOfYearMonthAndChance) {
    const FixedClock clock(FixedClock::at(QDateTime(QDate(2026, 3, 8), QTime(9, 0))));
    // The clock supplies 2026 and a month padded to 03; the day, the 8th, does not appear. The
    // last four digits follow the chance, from 0001 at 0.0 to 0099 just below 1, so the ticket
    // never ends in 0000 here.
    const std::pair<double, QString> cases[] = {
        {0.0, "340012026030001"}, {0.5, "340012026030050"}, {0.99999, "340012026030099"}};
    for (const auto& [value, ticket] : cases) {
        EXPECT_EQ(RealModeExamModel::generateCustomString(clock, RealModeChance(value)), ticket)
            << value;
    }
}

TEST(RealModeExamModelTest, TheSoundCheckTimesHoldUntilItIsPassed) {
    // While isAudition holds, the part index makes no difference: parts 0 and 3 both give 9 and
    // 20. Afterwards each part has its own pair, and part 3 has no preparation time at all.
    const struct {
        bool isAudition;
        int partIndex;
        int prepare;
        int answer;
    } cases[] = {
        {true, 0, 9, 20},   {true, 3, 9, 20},   {false, 0, 10, 210},
        {false, 1, 9, 150}, {false, 2, 6, 240}, {false, 3, 0, 180},
    };
    for (const auto& c : cases) {
        RealModeExamModel model;
        model.isAudition = c.isAudition;
        EXPECT_EQ(model.prepareSeconds(c.partIndex), c.prepare) << c.isAudition << c.partIndex;
        EXPECT_EQ(model.testSeconds(c.partIndex), c.answer) << c.isAudition << c.partIndex;
    }
}

// ---- statuses ----

TEST_F(RealModeExamTest, GoingOnTurnsTheWindowAtOnceAndMovesTheStatus50msLater) {
    provider.goNext();
    EXPECT_EQ(room->calls, std::vector<std::string>({"landscape"}));
    EXPECT_EQ(provider.state().refreshPage, 1);
    EXPECT_EQ(provider.state().status, RealModeExamStatus::intro);
    // 49 ms and then 1 ms pin the delay from both sides: a status that moved early fails the first
    // check, one that moved late fails the second.
    advance(49);
    EXPECT_EQ(provider.state().status, RealModeExamStatus::intro);
    advance(1);
    // The introduction leads straight to the test; the landing status is not passed on the way.
    EXPECT_EQ(provider.state().status, RealModeExamStatus::test);
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published.back().status, RealModeExamStatus::test);

    // At the last status nothing happens.
    room->calls.clear();
    published.clear();
    provider.goNext();
    advance(100);
    EXPECT_TRUE(room->calls.empty());
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(provider.state().status, RealModeExamStatus::test);
}

TEST_F(RealModeExamTest, BackIsAllowedOnlyAtTheIntroductionUnlessTheExamWasEnteredDirectly) {
    // The result tells the caller whether it may go back itself. With direct entry it is false
    // although the page is left, because the provider has already asked the room to do so; at the
    // landing and test statuses it is false and nothing is asked.
    const struct {
        RealModeExamStatus status;
        bool direct;
        bool allowed;
        std::vector<std::string> calls;
    } cases[] = {
        {RealModeExamStatus::intro, false, true, {}},
        {RealModeExamStatus::landing, false, false, {}},
        {RealModeExamStatus::test, false, false, {}},
        {RealModeExamStatus::intro, true, false, {"back"}},
    };
    for (const auto& c : cases) {
        room->calls.clear();
        RealModeExamModel next = provider.state();
        next.status = c.status;
        provider.setState(next);
        EXPECT_EQ(provider.goPrevious(c.direct), c.allowed) << toString(c.status).toStdString();
        EXPECT_EQ(room->calls, c.calls) << toString(c.status).toStdString();
    }
}

TEST_F(RealModeExamTest, ADirectExaminationGoesOnAtOnceAndAFilledPaperIsNotLoadedAgain) {
    MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
    MachineExamModel filled = exam.state();
    // Empty pins are enough: the paper counts as filled because the lists have entries, whatever
    // the entries hold. With nothing in them initData() would start a load, as the last test in
    // this file shows.
    filled.dyeWordPins = {std::make_shared<DyeWordPin>()};
    filled.dyeTermPins = {std::make_shared<DyeWordPin>()};
    filled.dyeArticlePins = {std::make_shared<DyeWordPin>()};
    filled.topic = {QStringLiteral("我的家乡")};
    exam.setState(filled);
    // Direct entry takes the same path as goNext(): the window turns within the call and the
    // status follows 50 ms later.
    provider.initData(3, true, std::nullopt);
    EXPECT_FALSE(exam.state().isLoading);
    EXPECT_EQ(room->calls, std::vector<std::string>({"landscape"}));
    advance(50);
    EXPECT_EQ(provider.state().status, RealModeExamStatus::test);
}

TEST_F(RealModeExamTest, AResetAfterATopicPartRestoresTheRoomInPlaceAndKeepsTheTicket) {
    provider.generateExamNumber();
    const QString ticket = provider.state().examNumber;
    EXPECT_EQ(ticket, "340012026120050");
    // Moves the fields off their starting values first, since a reset that did nothing would
    // otherwise pass the checks below.
    provider.setTestMode();
    provider.nextStep();
    provider.nextStep();
    provider.setTopicStepOnePrepared();
    provider.setTopicStepTwoPrepared();
    provider.refreshPage();
    RealModeExamModel finished = provider.state();
    finished.status = RealModeExamStatus::test;
    finished.isAudition = false;
    finished.isTesting = true;
    provider.setState(finished);
    published.clear();

    // Assigns to the object the provider already points at, so the reset draws a new seat from it:
    // 0.99 × 50 = 49.5, which gives seat 50.
    chance = RealModeChance(0.99);
    provider.resetStatus();
    // The reset notifies nobody; a listener would still hold the finished state until something
    // else publishes.
    EXPECT_TRUE(published.empty());
    const RealModeExamModel& s = provider.state();
    EXPECT_EQ(s.status, RealModeExamStatus::intro);
    EXPECT_EQ(s.seatNumber, 50);
    EXPECT_EQ(s.activeStep, 0);
    EXPECT_FALSE(s.isTestMode);
    EXPECT_FALSE(s.isTesting);
    EXPECT_TRUE(s.isAudition);
    EXPECT_FALSE(s.topicStepOnePrepared);
    EXPECT_FALSE(s.topicStepTwoPrepared);
    EXPECT_EQ(s.refreshPage, 0);
    EXPECT_EQ(s.examNumber, ticket);
    // Turning to the landing page resets too.
    provider.setScreenOrientation(RealModeExamStatus::landing);
    // Unlike goNext(), neither the reset nor the turn to the landing page asks the room for
    // anything, not even to turn the window.
    EXPECT_TRUE(room->calls.empty());
}

TEST_F(RealModeExamTest, EachRefreshPublishesTheCounterOneHigher) {
    provider.refreshPage();
    provider.refreshPage();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_EQ(published[0].refreshPage, 1);
    EXPECT_EQ(published[1].refreshPage, 2);
}

TEST_F(RealModeExamTest, TheTicketIsWrittenInPlace) {
    provider.generateExamNumber();
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(provider.state().examNumber.size(), 15);
}

TEST_F(RealModeExamTest, TestingAndTheSoundCheckAreWrittenAtOnceAndPublished200msLater) {
    // The tasks are kept in variables so that their end can be checked at the bottom. The flag is
    // written before the task first waits, so readers of the state see it 200 ms before listeners
    // do.
    auto testing = provider.setIsTesting(true);
    EXPECT_TRUE(provider.state().isTesting);
    EXPECT_TRUE(published.empty());
    advance(199);
    EXPECT_TRUE(published.empty());
    advance(1);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_TRUE(published[0].isTesting);

    auto audition = provider.setIsAudition();
    EXPECT_FALSE(provider.state().isAudition);
    advance(200);
    ASSERT_EQ(published.size(), 2u);
    EXPECT_FALSE(published[1].isAudition);
    EXPECT_TRUE(testing.isReady());
    EXPECT_TRUE(audition.isReady());
}

// ---- dialogs ----

TEST_F(RealModeExamTest, TheTipDialogSteersTheInterruptFlagByItsOptionsAndButton) {
    // canInterruptExam raises the flag before the tip is shown and clears it once the pressed
    // button's work is done, so that work still runs interrupted. setInterrupterOnConfirm raises
    // the flag after a confirm instead of clearing it, and has no effect on a cancel. With neither
    // in play the flag is left untouched.
    const struct {
        const char* name;
        bool canInterruptExam;
        bool setInterrupterOnConfirm;
        bool confirm;
        std::vector<std::string> calls;
    } cases[] = {
        {"interrupting, confirmed", true, false, true, {"interrupt", "show", "action", "resume"}},
        {"interrupting, confirm keeps it",
         true,
         true,
         true,
         {"interrupt", "show", "action", "interrupt"}},
        {"interrupting, cancelled", true, false, false, {"interrupt", "show", "cancel", "resume"}},
        {"not interrupting, confirmed", false, false, true, {"show", "action"}},
        {"not interrupting, confirm sets it", false, true, true, {"show", "action", "interrupt"}},
        {"not interrupting, cancelled", false, true, false, {"show", "cancel"}},
    };
    for (const auto& c : cases) {
        room->calls.clear();
        RealModeExamDialogOptions options;
        options.canInterruptExam = c.canInterruptExam;
        options.setInterrupterOnConfirm = c.setInterrupterOnConfirm;
        options.onCancel = [this]() -> QCoro::Task<void> {
            room->calls.push_back("cancel");
            co_return;
        };
        RealModeExamTip tip;
        tip.message = QStringLiteral("提示");
        auto shown = provider.showDialog(
            tip,
            [this]() -> QCoro::Task<void> {
                room->calls.push_back("action");
                co_return;
            },
            options);
        // Shown once the testing flag is published.
        EXPECT_EQ(std::count(room->calls.begin(), room->calls.end(), "show"), 0) << c.name;
        EXPECT_TRUE(provider.state().isTesting) << c.name;
        advance(200);
        ASSERT_TRUE(shown.isReady()) << c.name;
        (c.confirm ? room->confirm : room->cancel)();
        settle();
        EXPECT_EQ(room->calls, c.calls) << c.name;
    }
}

TEST_F(RealModeExamTest, TheExitDialogStopsThePartEvenWhenTheLearnerGoesOn) {
    provider.showExitDialog();
    settle();
    // Both recordings are stopped before the tip is even visible. There is nothing left to
    // continue, so the confirm button further down has to restart the part, as the tip's own text
    // announces.
    EXPECT_EQ(room->calls, std::vector<std::string>({"interrupt", "stopPart", "stopStream"}));
    advance(200);
    ASSERT_EQ(room->tips.size(), 1u);
    const RealModeExamTip& tip = room->tips[0];
    EXPECT_EQ(tip.icon, "assets/image/simulate/realtest_ic_warning (1).png");
    EXPECT_EQ(tip.message, " 确定现在退出考试吗？\n若继续考试将重考本题");
    EXPECT_EQ(tip.positiveLabel, "继续考试");
    EXPECT_EQ(tip.negativeLabel, "退出考试");
    EXPECT_EQ(tip.actionType, DialogActionType::realModeExamTipDualAction);
    room->calls.clear();
    room->confirm();
    settle();
    EXPECT_EQ(room->calls, std::vector<std::string>({"restart", "resume"}));
}

TEST_F(RealModeExamTest, LeavingFromTheExitDialogShowsTheTabsLeavesAndResumes) {
    provider.showExitDialog();
    advance(200);
    room->calls.clear();
    room->cancel();
    settle();
    // On this tip the negative button is the one that leaves. The flag is still cleared at the
    // end, so it does not stay raised after the page is gone.
    EXPECT_EQ(room->calls, std::vector<std::string>({"tabs", "back", "resume"}));
}

TEST_F(RealModeExamTest, TheSoundCheckDialogs) {
    // The dialogs differ in when the part is stopped: on success before the tip, on finishing only
    // at the confirm, and on failure not at all, since the part is restarted. Only the first two
    // end the sound check.
    const struct {
        const char* name;
        std::function<void(RealModeExamProvider&)> show;
        QString icon;
        QString message;
        QString label;
        std::vector<std::string> beforeShown;
        std::vector<std::string> afterConfirm;
        bool auditionOver;
    } cases[] = {
        {"success",
         [](RealModeExamProvider& p) { p.showAuditionSuccessDialog(); },
         "assets/image/simulate/realtest_ic_success.png",
         "试音成功，点击“确定”按钮继续考试！",
         "确定",
         {"stopPart", "interrupt"},
         {"resume"},
         true},
        {"finished",
         [](RealModeExamProvider& p) { p.showAuditionFinishedDialog(); },
         "assets/image/simulate/realtest_ic_warning.png",
         "试音结束，点击“确定”按钮继续考试！",
         "确定",
         {"interrupt"},
         {"stopPart", "resume"},
         true},
        {"failed",
         [](RealModeExamProvider& p) { p.showAuditionFailedDialog(); },
         "assets/image/simulate/realtest_ic_failure.png",
         "试音不成功，需要再次试音！",
         "重新试音",
         {"interrupt"},
         {"restart", "resume"},
         false},
    };
    for (const auto& c : cases) {
        // The success and finished cases leave isAudition false, so each round has to begin with
        // the sound check open again.
        provider.resetStatus();
        room->calls.clear();
        room->tips.clear();
        c.show(provider);
        settle();
        EXPECT_EQ(room->calls, c.beforeShown) << c.name;
        advance(200);
        ASSERT_EQ(room->tips.size(), 1u) << c.name;
        EXPECT_EQ(room->tips[0].icon, c.icon) << c.name;
        EXPECT_EQ(room->tips[0].message, c.message) << c.name;
        EXPECT_EQ(room->tips[0].positiveLabel, c.label) << c.name;
        room->calls.clear();
        room->confirm();
        settle();
        // Ending the sound check is published 200 ms after it is written. Waiting for it here
        // keeps that publication out of the next round.
        advance(200);
        EXPECT_EQ(room->calls, c.afterConfirm) << c.name;
        EXPECT_EQ(provider.state().isAudition, !c.auditionOver) << c.name;
        // The sound check's times hold until it is passed.
        EXPECT_EQ(provider.state().prepareSeconds(1), 9) << c.name;
        EXPECT_EQ(provider.state().testSeconds(1), c.auditionOver ? 150 : 20) << c.name;
    }
}

TEST_F(RealModeExamTest, GoingOnAfterATooShortTopicRestartsItOnlyAfterTenSeconds) {
    // Measured from the tip's opening, with ten seconds itself on the restarting side: 9999 ms
    // only clears the flag, 10 s stops the stream and starts the topic again.
    const struct {
        std::chrono::milliseconds open;
        std::vector<std::string> calls;
    } cases[] = {
        {5s, {"resume"}},
        {9999ms, {"resume"}},
        {10s, {"interrupt", "stopStream", "restart", "resume"}},
        {12s, {"interrupt", "stopStream", "restart", "resume"}},
    };
    for (const auto& c : cases) {
        int submitted = 0;
        provider.showTopicLess3MinDialog([&submitted] { ++submitted; });
        advance(200);
        ASSERT_FALSE(room->tips.empty());
        EXPECT_EQ(room->tips.back().message, " 命题说话有效时长过短\n实际考试中需说满3分钟");
        EXPECT_EQ(room->tips.back().positiveLabel, "\t\t\t\t提交\t\t\t\t");
        EXPECT_EQ(room->tips.back().negativeLabel, "继续考试");
        // The fixed clock and the hand-driven timers are separate. Advancing the timers shows the
        // tip but leaves the clock where it was, so the time the tip has been open is exactly
        // c.open.
        clock.set(clock.now() + c.open);
        room->calls.clear();
        room->cancel();
        settle();
        EXPECT_EQ(room->calls, c.calls) << c.open.count();
        EXPECT_EQ(submitted, 0);
    }
}

TEST_F(RealModeExamTest, SubmittingATooShortTopicScoresItAndKeepsTheTestInterrupted) {
    int submitted = 0;
    provider.showTopicLess3MinDialog([&submitted] { ++submitted; });
    advance(200);
    room->calls.clear();
    room->confirm();
    settle();
    EXPECT_EQ(submitted, 1);
    // No "resume" follows: after submitting, the flag stays raised, whereas going on ends by
    // clearing it.
    EXPECT_EQ(room->calls, std::vector<std::string>({"interrupt"}));
}

TEST_F(RealModeExamTest, OnlyAMinimisedOrHiddenWindowCountsAsPaused) {
    const std::pair<AppLifecycleState, int> cases[] = {
        {AppLifecycleState::inactive, 0}, {AppLifecycleState::resumed, 0},
        {AppLifecycleState::hidden, 1},   {AppLifecycleState::paused, 1},
        {AppLifecycleState::detached, 0},
    };
    for (const auto& [state, raised] : cases) {
        // The counter is global and keeps its value from case to case, so the difference is
        // compared and not the total.
        const int before = globalProvider().read(audioPauseEventProvider);
        didRealModeExamPageLifecycleChanged(state);
        EXPECT_EQ(globalProvider().read(audioPauseEventProvider) - before, raised)
            << toString(state).toStdString();
    }
}

// ---- the topic part ----

class RealModeTopicStepsTest : public RealModeExamTest {
protected:
    // The steps are started here, so the first period is already running when a test body begins
    // and its 13 seconds count from there. The two callbacks only note their names, which shows
    // the order of cue and speech.
    RealModeTopicStepsTest() {
        steps = std::make_unique<RealModeTopicSteps>(
            provider, *fixture.provider, installedMockExamServices(),
            QStringList({"我的家乡", "我的朋友"}), [this] { events.push_back("speech"); },
            [this] { events.push_back("cue"); });
        steps->start();
    }

    QString registeredTopic() const {
        // No topic chosen yet reads as an empty string, so a comparison fails cleanly instead of
        // reading an absent value.
        return fixture.provider->state().aiPaper->topicSelectedTitle.value_or(QString());
    }

    // As a member of the derived class it is destroyed before the provider and fixture it was
    // given, so its timers end while both still exist.
    std::unique_ptr<RealModeTopicSteps> steps;
    std::vector<std::string> events;
};

TEST_F(RealModeTopicStepsTest, TheTopicPartRunsItsThreeSteps) {
    EXPECT_EQ(RealModeTopicSteps::prompt(0), "请点击选择你的说话题目");
    EXPECT_EQ(RealModeTopicSteps::prompt(1), "请在倒计时结束后进行答题");
    EXPECT_EQ(RealModeTopicSteps::prompt(2), "请以“我的说话题目是…”开始答题");
    EXPECT_EQ(RealModeTopicSteps::countDownSeconds(0), 15);
    EXPECT_EQ(RealModeTopicSteps::countDownSeconds(1), 30);

    // A tap in the first period does nothing.
    steps->tapTopic(1, 0);
    EXPECT_EQ(provider.state().activeStep, 0);
    advance(12999);
    EXPECT_FALSE(provider.state().topicStepOnePrepared);
    advance(1);
    EXPECT_TRUE(provider.state().topicStepOnePrepared);
    EXPECT_FALSE(provider.state().isTesting);

    steps->tapTopic(1, 0);
    EXPECT_EQ(steps->selectedIndex(), 1);
    EXPECT_EQ(registeredTopic(), "我的朋友");
    EXPECT_EQ(fixture.provider->state().aiPaper->topicChoose, 3);
    EXPECT_EQ(provider.state().activeStep, 1);
    // The second period: the flags of goPrepare are published in call order, false last.
    advance(200);
    EXPECT_FALSE(provider.state().isTesting);
    // 200 + 6799 + 1 = 7000 ms: the second period counts from the tap, not from the moment the
    // testing flag was published.
    advance(6799);
    EXPECT_FALSE(provider.state().topicStepTwoPrepared);
    advance(1);
    EXPECT_TRUE(provider.state().topicStepTwoPrepared);
    advance(200);
    EXPECT_TRUE(provider.state().isTesting);

    // The step object does not time the 15 and 30 seconds itself; whoever shows the count-down
    // reports its end, with the step it belonged to. The cue is asked for before the speech
    // starts.
    steps->countDownEnded(1);
    EXPECT_EQ(events, std::vector<std::string>({"cue", "speech"}));
    EXPECT_EQ(provider.state().activeStep, 2);
}

TEST_F(RealModeTopicStepsTest, WithoutATapTheFirstTopicIsTakenWhenTheCountDownEnds) {
    advance(13000);
    steps->countDownEnded(0);
    EXPECT_EQ(steps->selectedIndex(), 0);
    EXPECT_EQ(registeredTopic(), "我的家乡");
    EXPECT_EQ(provider.state().activeStep, 1);
}

// Whichever comes first fixes the topic and moves to step 1, and the later one finds that step
// over. Were it not ignored, it could replace the chosen topic or move the part on a second time.
TEST_F(RealModeTopicStepsTest, ATapRacingTheCountDownFixesTheTopicOnce) {
    const struct {
        const char* name;
        bool tapFirst;
        int selected;
    } cases[] = {
        {"count-down first, then the tap", false, 0},
        {"tap first, then the count-down", true, 1},
    };
    for (const auto& c : cases) {
        provider.resetStatus();
        // Replacing the object also drops the previous one with its timers, so nothing left from
        // the fixture or the last round can set a flag in this one.
        steps = std::make_unique<RealModeTopicSteps>(
            provider, *fixture.provider, installedMockExamServices(),
            QStringList({"我的家乡", "我的朋友"}), [] {}, [] {});
        steps->start();
        advance(13000);
        if (c.tapFirst) {
            steps->tapTopic(1, 0);
            steps->countDownEnded(0);
        } else {
            steps->countDownEnded(0);
            steps->tapTopic(1, 0);
        }
        EXPECT_EQ(provider.state().activeStep, 1) << c.name;
        EXPECT_EQ(steps->selectedIndex(), c.selected) << c.name;
        EXPECT_FALSE(provider.state().topicStepTwoPrepared) << c.name;
        advance(7000);
        EXPECT_TRUE(provider.state().topicStepTwoPrepared) << c.name;
    }
}

TEST_F(RealModeTopicStepsTest, LeavingBeforeATimerFiresCancelsIt) {
    steps.reset();
    // Longer than the 13 seconds of the first period, so a timer that survived its owner would
    // have fired by now.
    advance(20000);
    EXPECT_FALSE(provider.state().topicStepOnePrepared);

    steps = std::make_unique<RealModeTopicSteps>(
        provider, *fixture.provider, installedMockExamServices(),
        QStringList({"我的家乡", "我的朋友"}), [] {}, [] {});
    steps->start();
    advance(13000);
    steps->countDownEnded(0);
    steps.reset();
    // The same for the second period: it lasts 7 seconds, and 10 have passed since the owner went
    // away.
    advance(10000);
    EXPECT_FALSE(provider.state().topicStepTwoPrepared);
}

// ---- reloading the paper ----

class RealModeExamPaperTest : public MachineExamStandinTest {};

TEST_F(RealModeExamPaperTest, AnEmptyPaperIsLoadedForTheExamRoom) {
    RealModeExamProvider provider{RealModeExamModel(), installedMockExamServices()};
    provider.setRoom(std::make_shared<RecordingRealModeExamRoom>());
    provider.initData(1, false, std::nullopt);
    MachineExamProvider& exam = globalProvider().readNotifier(machineExamProvider);
    EXPECT_TRUE(exam.state().isLoading);
    QElapsedTimer waited;
    waited.start();
    // The load is not on the hand-driven timers, so events are processed for real. The ten-second
    // limit keeps a load that never ends from hanging the run.
    while (exam.state().isLoading && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(exam.state().loadError);
    // The first argument of initData() has become the chapter index.
    EXPECT_EQ(exam.state().currentChapterIndex, 1);
    EXPECT_EQ(exam.state().topic.size(), 2);
    // Without direct entry the room stays at its introduction, even once the paper is loaded.
    EXPECT_EQ(provider.state().status, RealModeExamStatus::intro);
}

}  // namespace
