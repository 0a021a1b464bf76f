#include "framework/ui_presenter.h"

#include "framework/app_context.h"

namespace {

// Stands in while no window is there to show anything (before start-up, headless tests).
class SilentUiPresenter : public UiPresenter {
public:
    void toast(const QString&, int, double) override {}
    void showLoading() override {}
    void dismissLoading() override {}
};

struct UiPresenterSlot {
    UiPresenter* presenter = nullptr;
};

UiPresenter*& installedUiPresenter() {
    return AppContext::current("The UI presenter").state<UiPresenterSlot>().presenter;
}

}  // namespace

void setUiPresenter(UiPresenter* presenter) {
    installedUiPresenter() = presenter;
}

UiPresenter& uiPresenter() {
    static SilentUiPresenter silent;  // holds no state
    UiPresenter* presenter = installedUiPresenter();
    return presenter ? *presenter : silent;
}
