#pragma once

#include <QPointer>

class QWidget;

namespace runtime {

// The frameless-window service: the window is shown only when the app asks, and a press on the
// app's title area starts a system move.
class FramelessWindow {
public:
    static constexpr int kCustomFrame = 1 << 0;
    static constexpr int kHideOnStartup = 1 << 1;

    // Process-wide configuration, set once before any window exists.
    static void configure(int options);
    static int options();

    explicit FramelessWindow(QWidget* view);

    void show();  // marks the window as shown by the app
    void hide();
    void startDragging();

    // Whether a show request of the host itself may take effect: not while hide-on-startup is
    // configured and the app has not shown the window yet.
    bool permitsHostShow() const;

    QWidget* window() const;

private:
    QPointer<QWidget> view_;
    bool shownByApp_ = false;
};

}  // namespace runtime
