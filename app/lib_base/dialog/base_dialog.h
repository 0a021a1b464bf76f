#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <Qt>

class QWidget;

// How a tagged dialog is shown on the dialog overlay.
struct DialogOptions {
    Qt::Alignment alignment = Qt::AlignCenter;
    // Whether a tap on the mask closes the dialog.
    bool clickMaskDismiss = false;
    // Runs first when the dialog closes, before the exit animation.
    std::function<void()> onDismiss{};
    // Names the dialog for dismissDialog; an untagged dialog gets a tag nobody knows.
    QString tag{};
    // false: scale animation; true or none: fade animation.
    std::optional<bool> useAnimation{};
    // Whether the system back closes the dialog; when not, the back stops at it.
    bool backDismiss = true;
    // Whether it stays when the page it opened over goes.
    bool outlivesPage = false;
};

// Opens `content` (owned from here on) on the overlay of the active window and returns at once.
// Before an overlay is attached the show is retried on the next frames (three times, then once
// more); shows reach the screen one at a time in call order.
void showDialogKX(QWidget* content, DialogOptions options = {});

// The overlay's close: with a tag the oldest dialog carrying it; without one the loading
// indicator, else the toast, else the newest visible dialog.
void dismissDialog(const QString& tag = {});
