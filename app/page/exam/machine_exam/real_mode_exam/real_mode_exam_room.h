#pragma once

#include <functional>
#include <memory>

#include <QCoroTask>
#include <QString>

#include "lib_base/dialog_builder/base_dialog_builder.h"

struct MockExamServices;

// One of the exam room's tip dialogs: the icon above the message, one or two buttons.
struct RealModeExamTip {
    QString icon;
    QString message;
    QString positiveLabel;
    QString negativeLabel;
    // Esc answers with the positive button: the exam goes on with it.
    bool escapeConfirms = false;
    DialogActionType actionType = DialogActionType::realModeExamTipSingleAction;
    qreal height = 340;
    qreal width = 400;
};

// What the exam room steers around itself: the running test, the recordings, its dialogs, the
// desktop's tab bar and pages, and the window. The desktop's by default; tests give fakes.
class RealModeExamRoom {
public:
    virtual ~RealModeExamRoom() = default;

    // The running test's interrupt flag.
    virtual void setInterruptExam(bool interrupt) = 0;
    // Stops whatever part records, without scoring it.
    virtual QCoro::Task<void> stopPartRecording() = 0;
    // Ends the topic part's stream recording.
    virtual QCoro::Task<void> stopStreamRecording() = 0;
    // Starts the running part again.
    virtual QCoro::Task<void> restartExam() = 0;

    // Shows the dialog; a button closes it first and then runs its action.
    virtual void showTip(const RealModeExamTip& tip, std::function<void()> onConfirm,
                         std::function<void()> onCancel) = 0;
    // Brings the desktop tab bar and header back.
    virtual void showDesktopTabBar() = 0;
    virtual void leavePage() = 0;
    // Asks for the landscape window; `refresh` runs whatever becomes of the request.
    virtual void setWindowLandSpace(std::function<void()> refresh) = 0;
};

// The desktop's: the global mock test, the recording service, the dialog overlay of the active
// window, the main window's tab bar, the navigation helper and the window-controls channel.
std::shared_ptr<RealModeExamRoom> desktopRealModeExamRoom(const MockExamServices& services);

// The content of a tip dialog: the icon above the message.
QWidget* buildRealModeExamTipContent(const RealModeExamTip& tip);
