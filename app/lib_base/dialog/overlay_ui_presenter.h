#pragma once

#include "framework/ui_presenter.h"

// Shows the data layers' toasts through the toast service and the loading indicator on the
// overlay of the current window (none shown while no window has an overlay).
class OverlayUiPresenter : public UiPresenter {
public:
    void toast(const QString& message, int seconds = 1, double yOffset = 0) override;
    void showLoading() override;
    void dismissLoading() override;
    // False without a GUI application, which has the clipboard.
    bool copyText(const QString& text) override;
};
