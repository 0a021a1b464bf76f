#pragma once

#include <chrono>
#include <functional>

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class MachineTestProvider;
struct MockExamServices;
class RealModeExamProvider;

// The exam room's topic part as the official test runs it: a first instruction period, the
// choice of one topic within a count-down (the first one when none is tapped), a second
// period, the preparation count-down, the cue and the speaking. The sub-step lives in the exam
// room's state; the topic view draws it and forwards its taps and count-down ends here.
class RealModeTopicSteps : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFirstPrepare{13000};
    static constexpr std::chrono::milliseconds kSecondPrepare{7000};
    static constexpr int kChoiceCountDownSeconds = 15;
    static constexpr int kPrepareCountDownSeconds = 30;

    // `onSpeech` starts the speaking phase of the test page; `playCue` sounds the cue before it.
    RealModeTopicSteps(RealModeExamProvider& room, MachineTestProvider& test,
                       const MockExamServices& services, QStringList topics,
                       std::function<void()> onSpeech, std::function<void()> playCue,
                       QObject* parent = nullptr);

    // The view has started: the first period runs, the room is not testing.
    void start();

    // The prompt of a sub-step.
    static QString prompt(int step);
    // Where the count-down of a sub-step starts.
    static int countDownSeconds(int step);
    int selectedIndex() const { return selectedIndex_; }

    // A tap on topic `index` of the view built for sub-step `builtForStep`: accepted only while
    // the topic may be chosen.
    void tapTopic(int index, int builtForStep);
    // The count-down of sub-step `step` reached 0.
    void countDownEnded(int step);

private:
    void startFirstPrepareTimer();
    void startSecondPrepareTimer();
    // Fixes the topic; a second call within the part (a tap racing the count-down's end) is
    // ignored, so the sub-step never skips the preparation.
    void goPrepare();
    void goSpeech();
    void setIsTesting(bool isTesting);

    RealModeExamProvider& room_;
    MachineTestProvider& test_;
    const MockExamServices& services_;
    QStringList topics_;
    std::function<void()> onSpeech_;
    std::function<void()> playCue_;
    int selectedIndex_ = -1;
    bool topicFixed_ = false;
    // Each timer's context: deleting it cancels the timer.
    QPointer<QObject> firstTimer_;
    QPointer<QObject> secondTimer_;
};
