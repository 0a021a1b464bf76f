#pragma once

#include <functional>

#include <QString>

#include "new/base/page_builders/machine_result_desktop_page.h"

// The five dialogs of a running mock test.
enum class MachineTestDialog {
    leaveTest,
    incompleteReading,
    topicTooShort,
    skipTopic,
    speechError
};

// What a running mock test asks of the screens around it: its dialogs, the loading overlay and
// the way out of the test page. The desktop one shows the real dialogs; tests answer them.
class MachineTestShell {
public:
    virtual ~MachineTestShell() = default;

    // Opens the dialog; `onNegative` and `onPositive` run when its buttons are pressed (the left
    // and the right one: "退出" and "重试" for the speech error).
    virtual void showDialog(MachineTestDialog dialog, std::function<void()> onNegative,
                            std::function<void()> onPositive) = 0;
    // Closes the newest dialog, or the dialog of the kind.
    virtual void dismissTop() = 0;
    virtual void dismiss(MachineTestDialog dialog) = 0;
    // "加载中...", which a tap beside it does not close.
    virtual void showLoading() = 0;
    // "判分中…" while the topic is scored, under the tag "finish_test_loading".
    virtual void showFinishLoading() = 0;
    virtual void dismissFinishLoading() = 0;

    // The exam home's `isTestStarted`, written in place.
    virtual void setExamHomeTestStarted(bool started) = 0;
    // Brings the desktop tab bar back.
    virtual void showDesktopTabBar() = 0;
    virtual void leaveTestPage() = 0;
    // Replaces the test page with the result of the finished test or of its one part.
    virtual void openMachineResult(MachineResultPageArgs args) = 0;
    virtual void openPartResult(MachinePartResultArgs args) = 0;
    // A toast that a finished test could not be saved, with a button that tries again.
    virtual void showRetryToast(const QString& text, std::function<void()> retry) = 0;
};
