/*
 * Runs the exam page's count-down, loading dots and topic view on a scheduler that moves only when
 * a test advances it, so long waits pass at once and to the exact second. The topic view goes from
 * choosing (step 0) to preparing (1) to speaking (2); a count-down ends each of the first two
 * steps, and a tap can end the first one early. The choice is also written to the exam provider's
 * paper, so the tests compare the view, the callbacks and that paper.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <QTest>

#include "framework/global_providers.h"
#include "lib_base/widgets/tap_target.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/machine_test/widget/count_down_widget.h"
#include "page/exam/machine_exam/machine_test/widget/loading_widget.h"
#include "page/exam/machine_exam/machine_test/widget/speech_widget.h"
#include "support/controls_grab.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"

namespace {

// A context of its own on hand-driven timers, with a provider container.
class MachineTestWidgetsTest : public testing::Test {
protected:
    MachineTestWidgetsTest() : context(ownedScheduler(scheduler)) {
        // A new container per test gives a new provider, so a topic chosen in one test is not
        // found by the next.
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
    }

    void advanceSeconds(int seconds) { scheduler->advance(std::chrono::seconds(seconds)); }
    MachineTestProvider& provider() { return globalProvider().readNotifier(machineTestProvider); }

    // Has to be declared before the context. Members are initialised in this order: the pointer
    // becomes null first, then building the context fills it in. Declared the other way round, the
    // null would overwrite it. The context owns the scheduler.
    ManualDelayScheduler* scheduler = nullptr;
    TestAppContext context;
};

TEST_F(MachineTestWidgetsTest, CountDownHoldsThenCountsEverySecondAndFinishesOnce) {
    int finished = 0;
    CountDownWidget::Options options;
    options.time = 15;
    options.delay = 5;
    options.onFinish = [&] { ++finished; };
    CountDownWidget count(options, *scheduler);
    advanceSeconds(5);
    EXPECT_EQ(count.remainingTime(), 15);
    std::vector<int> shown;
    // Sixteen ticks: fifteen take the number from 14 down to 0, and in the last it stays at 0
    // while onFinish fires.
    for (int second = 0; second < 16; ++second) {
        advanceSeconds(1);
        shown.push_back(count.remainingTime());
    }
    std::vector<int> expected;
    for (int left = 14; left >= 0; --left) {
        expected.push_back(left);
    }
    expected.push_back(0);
    EXPECT_EQ(shown, expected);
    // One second after 0 is shown, 21 seconds after the start.
    EXPECT_EQ(finished, 1);
    EXPECT_DOUBLE_EQ(count.progress(), 0.0);
    advanceSeconds(10);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(count.isCounting());
}

TEST_F(MachineTestWidgetsTest, CountDownThatIsInterruptedOrGoneNeverFinishes) {
    int finished = 0;
    CountDownWidget::Options options;
    options.time = 3;
    options.delay = 1;
    options.onFinish = [&] { ++finished; };
    options.isInterrupt = true;
    CountDownWidget interrupted(options, *scheduler);
    // The first widget keeps the setting it was built with, so the same options can serve the
    // second one. Both would raise the same counter.
    options.isInterrupt = false;
    auto gone = std::make_unique<CountDownWidget>(options, *scheduler);
    // Destroyed while its start delay is still pending; the scheduled callback must not reach the
    // dead widget.
    gone.reset();
    advanceSeconds(30);
    EXPECT_EQ(interrupted.remainingTime(), 3);
    EXPECT_FALSE(interrupted.isCounting());
    EXPECT_EQ(finished, 0);
}

TEST_F(MachineTestWidgetsTest, ThreeDotsLightInTurnWithTheMiddleTwiceAsLong) {
    ThreeDotsLoading dots;
    std::vector<int> order;
    std::map<int, int> litMs;
    // Samples each millisecond of one 500 ms cycle. A split of about 125, 250 and 125 ms meets the
    // checks, which leave 2 ms for rounding at the edges.
    for (int ms = 0; ms < 500; ++ms) {
        dots.animation().setCurrentTime(ms);
        const int lit = dots.litDot();
        if (order.empty() || order.back() != lit) {
            order.push_back(lit);
        }
        ++litMs[lit];
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_NEAR(litMs[1], 2 * litMs[0], 2);
    EXPECT_NEAR(litMs[0], litMs[2], 2);
    // The cycle repeats.
    dots.animation().setCurrentTime(510);
    EXPECT_EQ(dots.litDot(), 0);
}

class SpeechWidgetTest : public MachineTestWidgetsTest {
protected:
    std::unique_ptr<SpeechWidget> make(bool interrupted = false) {
        SpeechWidget::Options options;
        options.topics = {QStringLiteral("我的家乡"), QStringLiteral("我喜爱的职业")};
        options.onPrepare = [this] { events.append(QStringLiteral("prepare")); };
        options.onSpeech = [this] { events.append(QStringLiteral("speech")); };
        options.isInterrupt = interrupted;
        auto widget = std::make_unique<SpeechWidget>(options, *scheduler);
        widget->resize(432, 600);
        widget->show();
        return widget;
    }
    // Sends a real mouse click to the card's tap target, so the route from the click to the choice
    // is tested too.
    void tapCard(SpeechWidget& view, int card) {
        QTest::mouseClick(view.cards().at(card)->findChild<TapTarget*>(), Qt::LeftButton);
    }

    QStringList events;
};

TEST_F(SpeechWidgetTest, WithoutATapTheFirstTopicIsChosenAndSpeakingFollows) {
    auto view = make();
    // Choosing takes 20 seconds plus the one during which 0 is shown, so the step changes at
    // second 21. The default is index 0, stored in the paper as choice 1, and just the chosen card
    // stays.
    advanceSeconds(20);
    EXPECT_EQ(view->currentStep(), 0);
    EXPECT_TRUE(events.isEmpty());
    advanceSeconds(1);
    EXPECT_EQ(view->currentStep(), 1);
    EXPECT_EQ(view->selectedIndex(), 0);
    EXPECT_EQ(events, QStringList{"prepare"});
    EXPECT_EQ(provider().state().aiPaper->topicChoose, 1);
    EXPECT_EQ(provider().state().topicTitles.size(), 2);
    EXPECT_EQ(view->cards().size(), 1);
    advanceSeconds(36);
    EXPECT_EQ(view->currentStep(), 1);
    advanceSeconds(1);
    EXPECT_EQ(view->currentStep(), 2);
    EXPECT_EQ(events, (QStringList{"prepare", "speech"}));
    EXPECT_EQ(view->countDown(), nullptr);
    advanceSeconds(60);
    EXPECT_EQ(events.size(), 2);
}

TEST_F(SpeechWidgetTest, AnEarlyTapChoosesAtOnceAndLaterTapsChangeNothing) {
    auto view = make();
    advanceSeconds(2);
    tapCard(*view, 1);
    EXPECT_EQ(view->currentStep(), 1);
    EXPECT_EQ(view->selectedIndex(), 1);
    EXPECT_EQ(provider().state().aiPaper->topicChoose, 2);
    EXPECT_EQ(provider().state().aiPaper->topicTitle, QStringLiteral("我喜爱的职业"));
    tapCard(*view, 0);
    // The card of topic 0 is gone after the choice, so a late choice of it is tried by calling the
    // view directly.
    view->tapTopic(0);
    EXPECT_EQ(view->selectedIndex(), 1);
    EXPECT_EQ(events, QStringList{"prepare"});
    // The choice count-down is gone with its step: preparation is 6 + 30 + 1 seconds.
    advanceSeconds(37);
    EXPECT_EQ(events, (QStringList{"prepare", "speech"}));
}

TEST_F(SpeechWidgetTest, AnInterruptedViewRunsNoCountDownButStillTakesATap) {
    auto view = make(true);
    advanceSeconds(120);
    EXPECT_EQ(view->currentStep(), 0);
    tapCard(*view, 0);
    EXPECT_EQ(events, QStringList{"prepare"});
    advanceSeconds(120);
    EXPECT_EQ(view->currentStep(), 1);
    // The tap does create the preparation count-down, but it stays at its full length because the
    // interruption carries over to it.
    EXPECT_EQ(view->countDown()->remainingTime(), SpeechWidget::kPrepareSeconds);
}

TEST_F(SpeechWidgetTest, ARestyleKeepsTheStepAndItsCountDown) {
    auto view = make();
    advanceSeconds(8);
    CountDownWidget* count = view->countDown();
    view->setSelectedTextSize(ChangeTextSize::extraLarge);
    // The same pointer shows that the count-down was kept and not rebuilt. A new one would start
    // at 20 again and still have 7 seconds left after the 13 below, whereas the kept one reaches
    // second 21 and moves on.
    EXPECT_EQ(view->countDown(), count);
    EXPECT_EQ(view->countDown()->remainingTime(), 12);
    advanceSeconds(13);
    EXPECT_EQ(view->currentStep(), 1);
}

}  // namespace
