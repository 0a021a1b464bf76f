/*
 * Translates the caller's options for the overlay and hands the content to the application's show
 * queue, which decides when it appears. Closing skips the queue, goes straight to the current
 * overlay and does nothing when there is none.
 */
#include "lib_base/dialog/base_dialog.h"

#include <QCoreApplication>

#include "lib_base/dialog/dialog_overlay.h"
#include "lib_base/dialog/dialog_show_queue.h"
#include "utils/clog.h"

void showDialogKX(QWidget* content, DialogOptions options) {
    if (!content) {
        clog(QStringLiteral("showDialogKX: no content"));
        return;
    }
    OverlayShowOptions show;
    show.animation =
        options.useAnimation.value_or(true) ? DialogAnimation::fade : DialogAnimation::scale;
    // An alignment with no flag set falls back to the centre.
    show.alignment = options.alignment ? options.alignment : Qt::AlignCenter;
    show.clickMaskDismiss = options.clickMaskDismiss;
    show.backDismiss = options.backDismiss;
    show.onDismiss = std::move(options.onDismiss);
    show.tag = std::move(options.tag);
    show.outlivesPage = options.outlivesPage;
    DialogShowQueue::of(QCoreApplication::instance()).add(content, std::move(show));
}

void dismissDialog(const QString& tag) {
    if (DialogOverlay* overlay = DialogOverlay::current()) {
        overlay->dismiss(tag);
    }
}
