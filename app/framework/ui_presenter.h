#pragma once

#include <QString>

// What the data layers (HTTP, services, utilities) show on screen without knowing the widgets
// that show it: short toasts, the loading indicator and the clipboard. The UI layer implements
// it.
class UiPresenter {
public:
    virtual ~UiPresenter() = default;

    // `yOffset`: -1 the top edge, 0 the centre, 1 the bottom edge.
    virtual void toast(const QString& message, int seconds = 1, double yOffset = 0) = 0;
    virtual void showLoading() = 0;
    virtual void dismissLoading() = 0;
    // Puts the text on the system clipboard; false where there is none.
    virtual bool copyText(const QString&) { return false; }
};

// The presenter installed at start-up (not owned; it must outlive its use). Null uninstalls it;
// without one, toasts and the loading indicator are not shown.
void setUiPresenter(UiPresenter* presenter);
UiPresenter& uiPresenter();
