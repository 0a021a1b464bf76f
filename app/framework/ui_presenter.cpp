#include "framework/ui_presenter.h"

namespace {

// Stands in while no window is there to show anything (before start-up, headless tests).
class SilentUiPresenter : public UiPresenter {
public:
    void toast(const QString&, int, double) override {}
    void showLoading() override {}
    void dismissLoading() override {}
};

UiPresenter*& installedUiPresenter() {
    static UiPresenter* presenter = nullptr;
    return presenter;
}

}  // namespace

void setUiPresenter(UiPresenter* presenter) {
    installedUiPresenter() = presenter;
}

UiPresenter& uiPresenter() {
    static SilentUiPresenter silent;
    UiPresenter* presenter = installedUiPresenter();
    return presenter ? *presenter : silent;
}
