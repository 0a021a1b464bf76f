#include "lib_base/dialog/overlay_ui_presenter.h"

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
