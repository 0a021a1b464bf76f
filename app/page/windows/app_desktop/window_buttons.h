#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "framework/rx.h"
#include "page/windows/app_desktop/window_caption.h"

class WindowCaptionButton;

// The exit confirmation of both windows: "提示", "确定要退出OravinSonara系统吗？", "退出" closes
// the dialog and the window of `window` at once, "取消" only the dialog. While results are held
// unsaved, the question whether to leave them (showUnsavedResultsExitQuestion) is asked instead.
// An open one is replaced, so a second close asks once.
void showExitConfirmation(QWidget* window, qreal messageSize);

// Every way out of the program asks this: first the leave question of a page holding work, and
// once the learner left it, the exit confirmation. A request while one asks is dropped.
void requestProgramExit(QWidget* window, qreal messageSize);

// The close button of a title bar: the close cross in the colours of its state; a press asks
// (requestProgramExit) instead of closing.
class CustomCloseButton : public WindowCaptionButton {
    Q_OBJECT

public:
    explicit CustomCloseButton(WindowButtonColors colors, qreal messageSize = 14,
                               QWidget* parent = nullptr);

    qreal messageSize() const { return messageSize_; }

private:
    qreal messageSize_;
};

// Asks whichever way the window is closed (the window manager's close, Alt+F4, a key) as the
// close button of the title bar it shows does; only a confirmed exit goes through.
class ExitCloseGuard : public QObject {
    Q_OBJECT

public:
    // A child of `window`, watching it.
    explicit ExitCloseGuard(QWidget& window);

    // The learner confirmed: the next close is not asked about.
    void letNextCloseThrough() { letThrough_ = true; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    bool letThrough_ = false;
};

// The login window's title-bar buttons in one row: minimise (black and greys) and close (red
// under the pointer).
class WindowButtons : public QWidget {
    Q_OBJECT

public:
    explicit WindowButtons(QWidget* parent = nullptr);

    const WindowButtonColors& buttonColors() const { return buttonColors_; }
    const WindowButtonColors& closeButtonColors() const { return closeButtonColors_; }
    WindowCaptionButton* minimizeButton() const { return minimize_; }
    CustomCloseButton* closeButton() const { return close_; }

private:
    WindowButtonColors buttonColors_;
    WindowButtonColors closeButtonColors_;
    WindowCaptionButton* minimize_ = nullptr;
    CustomCloseButton* close_ = nullptr;
};

// Two process-wide title-bar states that no view reads: a counter bumped by the midnight reset
// and profile refreshes, and whether the desktop side bar may show (false while a test runs).
struct DesktopTitleStates {
    Rx<int> triggerAppProvider{0};
    Rx<bool> showDesktopSideBarNotifier{true};
};
DesktopTitleStates& desktopTitleStates();
