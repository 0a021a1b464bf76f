/*
 * Holds the state of the exam room and moves it from status to status, driving the room object for
 * window, recordings, tips and leaving. Some changes are made in place through mutableState and
 * reach listeners at a later publish, while others go straight through setState. The dialogs share
 * one path: showDialog raises the flags and shows the tip, then runConfirm or runCancel carries
 * out the answer as a task of its own. Work that resumes after a wait first checks a QPointer to
 * timerContext_, which turns null once the provider is gone. The lifecycle function at the end
 * turns a paused or hidden application into an audio pause event.
 */
#include "page/exam/machine_exam/real_mode_exam/real_mode_exam_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"

#include <algorithm>
#include <utility>

#include <QDebug>
#include <QPointer>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/machine_test_delay.h"
#include "framework/service_locator.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/permission_utils.h"
#include "utils/random_source.h"

// The model is registered before it is fetched. The constructor takes it by value, so the notifier
// edits its own copy and not the one in the locator.
const Provider<RealModeExamProvider> realModeExamProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<RealModeExamModel>();
    return std::make_unique<RealModeExamProvider>(locator.get<RealModeExamModel>(),
                                                  installedMockExamServices());
}};

const Provider<AudioPauseEventNotifier> audioPauseEventProvider{
    [](ProviderContainer&) { return std::make_unique<AudioPauseEventNotifier>(); }};

namespace {

const QString kRealModeIcons = QStringLiteral("assets/image/simulate/");

QString realModeFlag(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// One step forward, capped at test: stepping from test gives test again. This relies on the
// enumerators being declared in the order the exam runs through them.
RealModeExamStatus realModeStatusAfter(RealModeExamStatus status) {
    return static_cast<RealModeExamStatus>(
        std::min(static_cast<int>(status) + 1, static_cast<int>(RealModeExamStatus::test)));
}

// A one-button tip with the icon of the folder.
RealModeExamTip realModeTip(const QString& icon, const QString& message, const QString& label) {
    RealModeExamTip tip;
    tip.icon = kRealModeIcons + icon;
    tip.message = message;
    tip.positiveLabel = label;
    // Suits a tip whose positive button is the harmless answer. topicLess3MinDialog turns it off
    // because its positive button submits; showExitDialog keeps it because there the positive
    // button continues the exam.
    tip.escapeConfirms = true;
    return tip;
}

}  // namespace

RealModeExamProvider::RealModeExamProvider(RealModeExamModel initial,
                                           const MockExamServices& services)
    : StateNotifier(std::move(initial)),
      services_(services),
      clock_(&Clock::system()),
      random_(&RandomSource::system()) {}

// Passing null drops the present room, and the next call of room() then builds the desktop one.
void RealModeExamProvider::setRoom(std::shared_ptr<RealModeExamRoom> room) {
    room_ = std::move(room);
}

// Null goes back to the system clock. The pointer is not owned, so a clock passed in must outlive
// its use here.
void RealModeExamProvider::setClock(const Clock* clock) {
    clock_ = clock ? clock : &Clock::system();
}

void RealModeExamProvider::setRandomSource(const RandomSource* random) {
    random_ = random ? random : &RandomSource::system();
}

RealModeExamRoom& RealModeExamProvider::room() {
    if (!room_) {
        room_ = desktopRealModeExamRoom(services_);
    }
    return *room_;
}

// Follows an edit made through mutableState: handing a copy of the current state to setState is
// what brings that edit to the listeners.
void RealModeExamProvider::publish() {
    RealModeExamModel copy = state();
    setState(std::move(copy));
}

// Gives false when the provider was destroyed during the wait. The answer comes from a local
// QPointer, so no member is touched after the wait; callers must return on false before using
// this.
QCoro::Task<bool> RealModeExamProvider::roomDelay(std::chrono::milliseconds delay) {
    QPointer<QObject> alive(timerContext_.get());
    co_await machineTestDelay(delay, timerContext_.get());
    co_return !alive.isNull();
}

// ---- status ----

void RealModeExamProvider::initData(std::optional<int> chapterIndex, bool directExamination,
                                    std::optional<QString> region) {
    // Exam data is loaded when at least one of the three pin lists or the topic is empty;
    // otherwise what is already there is kept. The load is started and not awaited.
    const MachineExamModel& exam = globalProvider().read(machineExamProvider);
    if (exam.dyeWordPins.empty() || exam.dyeTermPins.empty() || exam.dyeArticlePins.empty() ||
        exam.topic.isEmpty()) {
        MachineExamInitOptions options;
        options.chapterIndex = chapterIndex;
        options.directExamination = directExamination;
        services_.tasks.start(
            globalProvider().readNotifier(machineExamProvider).initData(region, options));
    }
    // Runs without waiting for the load started above, so the room may change status before the
    // exam data has arrived.
    if (directExamination) {
        goNext();
    }
}

// Without the recorder permission the status stays where it is, so a later call can try again.
QCoro::Task<void> RealModeExamProvider::goToTest() {
    if (!PermissionUtils::initAudioRecorderPermission()) {
        co_return;
    }
    goNext();
}

void RealModeExamProvider::goNext() {
    if (state().status == RealModeExamStatus::test) {
        return;
    }
    // Must come before the status step: for landing it resets the room to intro, which would undo
    // a step already taken.
    setScreenOrientation(realModeStatusAfter(state().status));
    DelayScheduler& scheduler = services_.delays;
    scheduler.schedule(kNextStatusDelay, timerContext_.get(), [this] {
        // The status is read when the timer fires, not when goNext was called, so the step starts
        // from whatever a reset has left in the meantime.
        mutableState().status = realModeStatusAfter(state().status);
        publish();
    });
}

// Takes the status about to be entered, not the current one. Landing resets the room and leaves
// the window alone; other statuses ask for the window change, and its callback moves the refresh
// counter so that the page rebuilds its child.
void RealModeExamProvider::setScreenOrientation(RealModeExamStatus status) {
    if (status == RealModeExamStatus::landing) {
        resetStatus();
        return;
    }
    QPointer<QObject> alive(timerContext_.get());
    room().setWindowLandSpace([this, alive] {
        if (alive) {
            refreshPage();
        }
    });
}

// In a direct examination the room leaves the page itself, and false keeps the caller from popping
// it a second time. Otherwise going back is allowed at intro alone.
bool RealModeExamProvider::goPrevious(bool directExamination) {
    qDebug().noquote() << QStringLiteral("goPrevious:") + realModeFlag(directExamination);
    if (directExamination) {
        room().leavePage();
        return false;
    }
    const bool atIntro = state().status == RealModeExamStatus::intro;
    clog(QStringLiteral("goPrevious back : ") + realModeFlag(atIntro));
    return atIntro;
}

// Edits in place and does not publish, so listeners learn of the reset at the next publish. A new
// seat number is drawn, while examNumber is left as it was.
void RealModeExamProvider::resetStatus() {
    RealModeExamModel& current = mutableState();
    current.status = RealModeExamStatus::intro;
    current.seatNumber = RealModeExamModel::drawSeatNumber(*random_);
    current.activeStep = 0;
    current.isTestMode = false;
    current.isTesting = false;
    current.isAudition = true;
    current.topicStepOnePrepared = false;
    current.topicStepTwoPrepared = false;
    current.refreshPage = 0;
}

// The page names its child after this counter: going from 0 to 1 no longer matches a child named
// "0", which forces a new one.
void RealModeExamProvider::refreshPage() {
    clog(QStringLiteral("refreshPage ") + QString::number(state().refreshPage));
    RealModeExamModel next = state();
    ++next.refreshPage;
    setState(std::move(next));
}

// Not published here; listeners see the number with the next published state.
void RealModeExamProvider::generateExamNumber() {
    mutableState().examNumber = RealModeExamModel::generateCustomString(*clock_, *random_);
}

void RealModeExamProvider::setTestMode() {
    mutableState().isTestMode = true;
    publish();
}

QCoro::Task<void> RealModeExamProvider::setIsTesting(bool isTesting) {
    // Set at once for code that reads the state directly, while listeners are told after
    // kPublishDelay.
    mutableState().isTesting = isTesting;
    auto waited = roomDelay(kPublishDelay);
    const bool alive = co_await std::move(waited);
    if (!alive) {
        co_return;
    }
    RealModeExamModel next = state();
    // Set again because another call may have changed the flag during the wait. If true is
    // followed by false within the delay, the first call still publishes true and the second then
    // publishes false.
    next.isTesting = isTesting;
    setState(std::move(next));
}

// Takes no value: it ends the audition by clearing the flag, which resetStatus raises again. As in
// setIsTesting, the change is immediate and the publish delayed.
QCoro::Task<void> RealModeExamProvider::setIsAudition() {
    mutableState().isAudition = false;
    auto waited = roomDelay(kPublishDelay);
    const bool alive = co_await std::move(waited);
    if (!alive) {
        co_return;
    }
    publish();
}

// ---- topic part ----

void RealModeExamProvider::nextStep() {
    // No upper limit is applied; the step keeps counting until resetStatus puts it back to 0.
    const int step = state().activeStep;
    clog(QStringLiteral("speech buikld activeStep oldValue: ") + QString::number(step));
    clog(QStringLiteral("speech buikld activeStep newValue: ") + QString::number(step + 1));
    RealModeExamModel next = state();
    next.activeStep = step + 1;
    setState(std::move(next));
    clog(QStringLiteral("speech buikld activeStep nextStep: ") +
         QString::number(state().activeStep));
}

void RealModeExamProvider::setTopicStepOnePrepared() {
    mutableState().topicStepOnePrepared = true;
    publish();
}

void RealModeExamProvider::setTopicStepTwoPrepared() {
    mutableState().topicStepTwoPrepared = true;
    publish();
}

// ---- dialogs ----

QCoro::Task<void> RealModeExamProvider::showDialog(RealModeExamTip tip,
                                                   std::function<QCoro::Task<void>()> onConfirm,
                                                   RealModeExamDialogOptions options) {
    // Raised before the wait below, so the exam already counts as interrupted while the tip is
    // still to come.
    if (options.canInterruptExam) {
        room().setInterruptExam(true);
    }
    QPointer<QObject> alive(timerContext_.get());
    co_await setIsTesting(true);
    // setIsTesting returns normally even when the provider is gone, so this has to be checked
    // again before room() is used.
    if (!alive) {
        co_return;
    }
    // The answer is not awaited: showDialog finishes once the tip has been handed over. The tip
    // may outlast the provider, hence the check in both callbacks.
    room().showTip(
        tip,
        [this, alive, onConfirm, options] {
            if (alive) {
                services_.tasks.start(runConfirm(onConfirm, options));
            }
        },
        [this, alive, options] {
            if (alive) {
                services_.tasks.start(runCancel(options));
            }
        });
}

QCoro::Task<void> RealModeExamProvider::runConfirm(std::function<QCoro::Task<void>()> onConfirm,
                                                   RealModeExamDialogOptions options) {
    // onConfirm is a by-value parameter on purpose: a coroutine lambda keeps its captures in the
    // lambda object, which must live until the awaited task ends.
    QPointer<QObject> alive(timerContext_.get());
    if (onConfirm) {
        co_await onConfirm();
    }
    // After the action, the flag takes the value of setInterrupterOnConfirm. With canInterruptExam
    // alone it is lowered, with setInterrupterOnConfirm it is raised, and with neither it is left
    // untouched.
    if (alive && (options.canInterruptExam || options.setInterrupterOnConfirm)) {
        room().setInterruptExam(options.setInterrupterOnConfirm);
    }
}

QCoro::Task<void> RealModeExamProvider::runCancel(RealModeExamDialogOptions options) {
    QPointer<QObject> alive(timerContext_.get());
    if (options.onCancel) {
        co_await options.onCancel();
    }
    // Comes after onCancel, so it also lowers a flag that onCancel raised itself, as the restart
    // in topicLess3MinDialog does.
    if (alive && options.canInterruptExam) {
        room().setInterruptExam(false);
    }
}

void RealModeExamProvider::showTopicLess3MinDialog(std::function<void()> onSubmit,
                                                   bool canInterruptExam) {
    services_.tasks.start(topicLess3MinDialog(std::move(onSubmit), canInterruptExam));
}

QCoro::Task<void> RealModeExamProvider::topicLess3MinDialog(std::function<void()> onSubmit,
                                                            bool canInterruptExam) {
    RealModeExamTip tip =
        realModeTip(QStringLiteral("realtest_ic_warning.png"),
                    QStringLiteral(" 命题说话有效时长过短\n实际考试中需说满3分钟"),
                    QStringLiteral("\t\t\t\t提交\t\t\t\t"));
    tip.negativeLabel = QStringLiteral("继续考试");
    tip.escapeConfirms = false;
    tip.actionType = DialogActionType::realModeExamTipDualAction;
    // The stopwatch starts when the dialog opens.
    auto opened = std::make_shared<std::chrono::system_clock::time_point>(clock_->now());
    RealModeExamDialogOptions options;
    options.canInterruptExam = canInterruptExam;
    options.setInterrupterOnConfirm = true;
    // Runs when the user chooses to continue, by which time the enclosing coroutine may have
    // ended. The start time is therefore shared through a pointer, which also lets it be corrected
    // after the tip is shown.
    options.onCancel = [this, opened]() -> QCoro::Task<void> {
        const auto open = clock_->now() - *opened;
        clog(QStringLiteral("showTopicLess3MinDialog: continued after ") +
             QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(open).count()) +
             QStringLiteral(" ms"));
        // A quick answer resumes the part where it was. From exactly kTopicRestartAfter onwards
        // the stream recording is stopped and the part restarted.
        if (open < kTopicRestartAfter) {
            co_return;
        }
        QPointer<QObject> alive(timerContext_.get());
        room().setInterruptExam(true);
        co_await room().stopStreamRecording();
        if (!alive) {
            co_return;
        }
        co_await room().restartExam();
    };
    std::function<QCoro::Task<void>()> confirm = [onSubmit =
                                                      std::move(onSubmit)]() -> QCoro::Task<void> {
        if (onSubmit) {
            onSubmit();
        }
        co_return;
    };
    QPointer<QObject> alive(timerContext_.get());
    auto shown = showDialog(std::move(tip), std::move(confirm), std::move(options));
    co_await std::move(shown);
    // showDialog waits before the tip appears, so the stopwatch is set anew here to leave that
    // delay out of the measured time.
    if (alive) {
        *opened = clock_->now();
    }
}

void RealModeExamProvider::showAuditionSuccessDialog() {
    services_.tasks.start(auditionSuccessDialog());
}

QCoro::Task<void> RealModeExamProvider::auditionSuccessDialog() {
    QPointer<QObject> alive(timerContext_.get());
    // The recording is stopped before the tip appears, unlike showAuditionFinishedDialog, which
    // stops it after the confirmation.
    co_await room().stopPartRecording();
    if (!alive) {
        co_return;
    }
    RealModeExamTip tip =
        realModeTip(QStringLiteral("realtest_ic_success.png"),
                    QStringLiteral("试音成功，点击“确定”按钮继续考试！"), QStringLiteral("确定"));
    std::function<QCoro::Task<void>()> confirm = [this] { return setIsAudition(); };
    RealModeExamDialogOptions options;
    auto shown = showDialog(std::move(tip), std::move(confirm), std::move(options));
    co_await std::move(shown);
}

void RealModeExamProvider::showAuditionFinishedDialog() {
    RealModeExamTip tip =
        realModeTip(QStringLiteral("realtest_ic_warning.png"),
                    QStringLiteral("试音结束，点击“确定”按钮继续考试！"), QStringLiteral("确定"));
    services_.tasks.start(showDialog(std::move(tip), [this]() -> QCoro::Task<void> {
        QPointer<QObject> alive(timerContext_.get());
        // The audition flag is cleared and published first, and the recording stops after that.
        // The provider may vanish during the publish delay, so it is checked in between.
        co_await setIsAudition();
        if (alive) {
            co_await room().stopPartRecording();
        }
    }));
}

void RealModeExamProvider::showAuditionFailedDialog() {
    RealModeExamTip tip =
        realModeTip(QStringLiteral("realtest_ic_failure.png"),
                    QStringLiteral("试音不成功，需要再次试音！"), QStringLiteral("重新试音"));
    // The audition flag is not cleared, so the restarted part is still an audition.
    services_.tasks.start(showDialog(std::move(tip), [this] { return room().restartExam(); }));
}

void RealModeExamProvider::showExitDialog() {
    RealModeExamTip tip = realModeTip(QStringLiteral("realtest_ic_warning (1).png"),
                                      QStringLiteral(" 确定现在退出考试吗？\n若继续考试将重考本题"),
                                      QStringLiteral("继续考试"));
    tip.negativeLabel = QStringLiteral("退出考试");
    tip.actionType = DialogActionType::realModeExamTipDualAction;
    RealModeExamDialogOptions options;
    // "继续考试" retakes the part: raising the interrupt flag again after the restart would leave
    // the retaken part on an interrupted bar that never records.
    options.setInterrupterOnConfirm = false;
    // The negative button is the one that leaves, so the exit sits in onCancel and the restart in
    // the confirm action.
    options.onCancel = [this]() -> QCoro::Task<void> {
        room().showDesktopTabBar();
        room().leavePage();
        co_return;
    };
    services_.tasks.start(showDialog(
        std::move(tip), [this] { return room().restartExam(); }, std::move(options)));
    // Started beside the dialog task, so recording stops without waiting for the user's answer.
    services_.tasks.start(stopRunningPart());
}

// Stops the two recordings one after the other, and skips the second if the provider went away
// during the first.
QCoro::Task<void> RealModeExamProvider::stopRunningPart() {
    QPointer<QObject> alive(timerContext_.get());
    co_await room().stopPartRecording();
    if (alive) {
        co_await room().stopStreamRecording();
    }
}

// ---- page lifecycle ----

void didRealModeExamPageLifecycleChanged(AppLifecycleState state) {
    clog(QStringLiteral("RealModeExamPage didPageLifecycleChanged: ") + toString(state));
    // Either state raises the pause event, so passing through both raises it twice; listeners must
    // cope with a repeat. Other states are just logged, and nothing here resumes the audio.
    if (state == AppLifecycleState::paused || state == AppLifecycleState::hidden) {
        globalProvider().readNotifier(audioPauseEventProvider).raise();
    }
}
