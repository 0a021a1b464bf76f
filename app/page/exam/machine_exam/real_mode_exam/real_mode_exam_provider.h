#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QObject>
#include <QString>

#include "base/app_lifecycle_state.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "new/model/real_mode_exam_model.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_room.h"

class Clock;
struct MockExamServices;
class RandomSource;

// The named arguments of the room's tip dialog.
struct RealModeExamDialogOptions {
    // The dialog interrupts the running test while it is open.
    bool canInterruptExam = true;
    // The interrupt flag after the confirm action.
    bool setInterrupterOnConfirm = false;
    std::function<QCoro::Task<void>()> onCancel;
};

// The exam room: its page status, ticket and seat, the sound check, the topic part's sub-step,
// its tip dialogs and the way out of a running exam. Operations either write the state in place
// (nobody is told) or publish a copy (watchers rebuild); each says which.
class RealModeExamProvider : public StateNotifier<RealModeExamModel> {
public:
    static constexpr std::chrono::milliseconds kNextStatusDelay{50};
    static constexpr std::chrono::milliseconds kPublishDelay{200};
    // A "继续考试" this long after the too-short dialog opened restarts the topic part.
    static constexpr std::chrono::seconds kTopicRestartAfter{10};

    RealModeExamProvider(RealModeExamModel initial, const MockExamServices& services);

    // Test seams; the desktop's room, the machine's clock and chance by default.
    void setRoom(std::shared_ptr<RealModeExamRoom> room);
    void setClock(const Clock* clock);
    void setRandomSource(const RandomSource* random);

    // Status.
    void initData(std::optional<int> chapterIndex, bool directExamination,
                  std::optional<QString> region);
    QCoro::Task<void> goToTest();
    // One status on, 50 ms after the window was turned for it; nothing past `test`.
    void goNext();
    void setScreenOrientation(RealModeExamStatus status);
    // Whether the system back action may leave the page.
    bool goPrevious(bool directExamination);
    // In place: the room as it is entered, with a new seat; the ticket stays.
    void resetStatus();
    // Publishes the refresh counter one higher.
    void refreshPage();
    // In place: a new ticket number.
    void generateExamNumber();
    void setTestMode();
    // In place at once, published 200 ms later.
    QCoro::Task<void> setIsTesting(bool isTesting);
    // The sound check is over: in place at once, published 200 ms later.
    QCoro::Task<void> setIsAudition();

    // The topic part.
    void nextStep();
    void setTopicStepOnePrepared();
    void setTopicStepTwoPrepared();

    // The room's tip dialog; completes once it is shown.
    QCoro::Task<void> showDialog(RealModeExamTip tip, std::function<QCoro::Task<void>()> onConfirm,
                                 RealModeExamDialogOptions options = {});
    void showTopicLess3MinDialog(std::function<void()> onSubmit, bool canInterruptExam = true);
    void showAuditionSuccessDialog();
    void showAuditionFinishedDialog();
    void showAuditionFailedDialog();
    // Stops the running part and asks whether to leave the exam; returns at once.
    void showExitDialog();

private:
    QCoro::Task<void> topicLess3MinDialog(std::function<void()> onSubmit, bool canInterruptExam);
    QCoro::Task<void> auditionSuccessDialog();
    QCoro::Task<void> stopRunningPart();
    QCoro::Task<void> runConfirm(std::function<QCoro::Task<void>()> onConfirm,
                                 RealModeExamDialogOptions options);
    QCoro::Task<void> runCancel(RealModeExamDialogOptions options);
    // Waits on the context's scheduler; false when the provider went meanwhile.
    QCoro::Task<bool> roomDelay(std::chrono::milliseconds delay);
    void publish();
    RealModeExamRoom& room();

    const MockExamServices& services_;
    std::shared_ptr<RealModeExamRoom> room_;
    const Clock* clock_;
    const RandomSource* random_;
    std::unique_ptr<QObject> timerContext_ = std::make_unique<QObject>();
};

extern const Provider<RealModeExamProvider> realModeExamProvider;

// Raised by one whenever the exam-room page sees the application paused or hidden; the landing
// page pauses its audio on each change.
class AudioPauseEventNotifier : public StateNotifier<int> {
public:
    AudioPauseEventNotifier() : StateNotifier(0) {}
    void raise() { setState(state() + 1); }
};

extern const Provider<AudioPauseEventNotifier> audioPauseEventProvider;

// The exam-room page's lifecycle hook. Only a minimised or hidden window counts as paused:
// focus moving to another program changes nothing.
void didRealModeExamPageLifecycleChanged(AppLifecycleState state);
