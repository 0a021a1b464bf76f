/*
 * Looks up the current overlay anew on each loading call instead of keeping one, so a dismissal
 * reaches the overlay that is current then.
 */
#include "lib_base/dialog/overlay_ui_presenter.h"

#include <QClipboard>
#include <QGuiApplication>

#include "lib_base/dialog/dialog_overlay.h"
#include "utils/toast_utils.h"

void OverlayUiPresenter::toast(const QString& message, int seconds, double yOffset) {
    toastUtils().show(message, seconds, yOffset);
}

void OverlayUiPresenter::showLoading() {
    if (DialogOverlay* overlay = DialogOverlay::current()) {
        overlay->showLoading();
    }
}

void OverlayUiPresenter::dismissLoading() {
    if (DialogOverlay* overlay = DialogOverlay::current()) {
        overlay->dismissLoading();
    }
}

bool OverlayUiPresenter::copyText(const QString& text) {
    // The cast also gives null when no application object exists, so that case returns false too.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        return false;
    }
    QGuiApplication::clipboard()->setText(text);
    return true;
}
