#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

// One small floating panel over a window, anchored to a control, closed by a tap outside it.
// There is never more than one: showing a new one removes the one before.
class UserInfoPopup {
public:
    struct Options {
        // Taps on the barrier close the popup and reach nothing under it; otherwise they close
        // it and still reach the screen.
        bool absorbGestures = false;
        // The panel's bottom edge meets the target's top edge (needs `targetKey`).
        bool alignToBottom = false;
        // Followed: the panel moves with it and hides while it is not on screen.
        QPointer<QWidget> layerLink;
        // Placed once at its top left corner.
        QPointer<QWidget> targetKey;
        // Run when the barrier closes the popup (not on hide()).
        std::function<void()> onClose;
    };

    // Takes over `content`; the popup goes over the window that holds `context`.
    static void show(QWidget* content, QWidget* context, QPoint offset, Options options);
    static void show(QWidget* content, QWidget* context, QPoint offset) {
        show(content, context, offset, Options());
    }
    // Removes the popup, if there is one.
    static void hide();

    // The panel on screen; none when no popup is shown.
    static QWidget* panel();
    static bool isShown();
};
