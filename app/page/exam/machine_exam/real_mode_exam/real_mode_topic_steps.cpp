/*
 * Leads the examinee through choosing a topic, preparing and speaking. The first of a valid tap or
 * the end of step 0's count-down reaches goPrepare, which fixes the topic; the end of step 1's
 * count-down reaches goSpeech. This code runs no count-down itself but is told of its end through
 * countDownEnded, while its own two timers set the room's prepared flags.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_topic_steps.h"

#include <utility>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "utils/clog.h"

namespace {

// A fresh context for one timer, the old one's timer cancelled.
QObject* restartedTopicTimer(QPointer<QObject>& timer, QObject* owner) {
    // Deleting null does nothing, so the first start needs no check. The new context belongs to
    // the owner and is destroyed with it.
    delete timer.data();
    timer = new QObject(owner);
    return timer.data();
}

}  // namespace

RealModeTopicSteps::RealModeTopicSteps(RealModeExamProvider& room, MachineTestProvider& test,
                                       const MockExamServices& services, QStringList topics,
                                       std::function<void()> onSpeech,
                                       std::function<void()> playCue, QObject* parent)
    : QObject(parent),
      room_(room),
      test_(test),
      services_(services),
      topics_(std::move(topics)),
      onSpeech_(std::move(onSpeech)),
      playCue_(std::move(playCue)) {}

QString RealModeTopicSteps::prompt(int step) {
    switch (step) {
        case 0:
            return QStringLiteral("请点击选择你的说话题目");
        case 1:
            return QStringLiteral("请在倒计时结束后进行答题");
        default:
            return QStringLiteral("请以“我的说话题目是…”开始答题");
    }
}

int RealModeTopicSteps::countDownSeconds(int step) {
    return step == 0 ? kChoiceCountDownSeconds : kPrepareCountDownSeconds;
}

void RealModeTopicSteps::start() {
    startFirstPrepareTimer();
    setIsTesting(false);
}

void RealModeTopicSteps::startFirstPrepareTimer() {
    QObject* timer = restartedTopicTimer(firstTimer_, this);
    services_.delays.schedule(kFirstPrepare, timer, [this] { room_.setTopicStepOnePrepared(); });
}

void RealModeTopicSteps::startSecondPrepareTimer() {
    QObject* timer = restartedTopicTimer(secondTimer_, this);
    setIsTesting(false);
    services_.delays.schedule(kSecondPrepare, timer, [this] {
        room_.setTopicStepTwoPrepared();
        setIsTesting(true);
    });
}

void RealModeTopicSteps::tapTopic(int index, int builtForStep) {
    const RealModeExamModel& state = room_.state();
    // A tap after the count-down fixed the first topic must not change the topic either.
    if (builtForStep != 0 || !state.topicStepOnePrepared || state.topicStepTwoPrepared ||
        topicFixed_ || index < 0 || index >= topics_.size()) {
        return;
    }
    // Stored before goPrepare, which takes -1 to mean that nothing was picked.
    selectedIndex_ = index;
    goPrepare();
}

void RealModeTopicSteps::countDownEnded(int step) {
    if (step == 0) {
        goPrepare();
    } else if (step == 1) {
        goSpeech();
    }
}

void RealModeTopicSteps::goPrepare() {
    if (topicFixed_) {
        clog(QStringLiteral("goPrepare: the topic is already fixed"));
        return;
    }
    // Set before the room moves on, so a late tap or a repeated count-down end cannot advance the
    // step twice.
    topicFixed_ = true;
    // When the time runs out without a tap, the first topic is used.
    if (selectedIndex_ == -1) {
        selectedIndex_ = 0;
    }
    test_.setTopicTitle(topics_, selectedIndex_, QStringLiteral("real_machine_exam"));
    // Repeats what the first timer does, so the flag holds even if that timer has not fired yet.
    room_.setTopicStepOnePrepared();
    setIsTesting(true);
    room_.nextStep();
    startSecondPrepareTimer();
}

void RealModeTopicSteps::goSpeech() {
    clog(QStringLiteral("goSpeech start -----"));
    // Both callbacks may be empty, and calling an empty std::function throws.
    if (playCue_) {
        playCue_();
    }
    room_.setTopicStepTwoPrepared();
    setIsTesting(true);
    room_.nextStep();
    // Called last, when the room has already moved to the next step.
    if (onSpeech_) {
        onSpeech_();
    }
}

void RealModeTopicSteps::setIsTesting(bool isTesting) {
    // The room returns a task; handing it to the task set lets callers go on without awaiting it.
    services_.tasks.start(room_.setIsTesting(isTesting));
}
