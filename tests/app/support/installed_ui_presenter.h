#pragma once

#include "framework/ui_presenter.h"
#include "lib_base/dialog/overlay_ui_presenter.h"

// Shows the data layers' toasts and loading indicator on the overlay, as start-up does, for the
// life of the object.
class InstalledOverlayPresenter {
public:
    InstalledOverlayPresenter() { setUiPresenter(&presenter_); }
    ~InstalledOverlayPresenter() { setUiPresenter(nullptr); }
    InstalledOverlayPresenter(const InstalledOverlayPresenter&) = delete;
    InstalledOverlayPresenter& operator=(const InstalledOverlayPresenter&) = delete;

private:
    OverlayUiPresenter presenter_;
};
