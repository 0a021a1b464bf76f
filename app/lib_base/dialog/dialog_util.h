#pragma once

#include <functional>

#include <QFuture>
#include <QVariant>

class QWidget;

// Sheets and centred dialogs as pop-up routes on the root navigator; their result comes
// through the future and `onSelected` (none when closed without one).
namespace DialogUtil {

using OnSelected = std::function<void(const QVariant& result)>;

// Slides up from the bottom (250 ms in, 200 ms out) with rounded top corners; a barrier tap
// or a downward drag closes it.
QFuture<QVariant> showDialogBottom(QWidget* content, bool isIntrinsicHeight = true,
                                   OnSelected onSelected = {});
// Fades in (300 ms) over a 0x80000000 barrier that a tap does not close.
QFuture<QVariant> showDialogWidget(QWidget* content, bool isIntrinsicHeight = true,
                                   OnSelected onSelected = {});
// Closes the topmost sheet or dialog of the root navigator with `result`.
void close(const QVariant& result = {});
// The desktop speech-error dialog with its exit and retry buttons; returns at once.
void windowsDialog(std::function<void()> onExit, std::function<void()> onRetry, qreal height);

// The speech-error box is 1.35 times as wide as high, plus one.
constexpr qreal windowsDialogWidth(qreal height) {
    return height * 1.35 + 1;
}

}  // namespace DialogUtil
