#pragma once

#include <memory>

#include <QCoroTask>

#include "new/base/base_page.h"

class TaskSet;
class WebViewWidget;
class WebviewLogic;
struct ShellServices;

// The screen of "/webview": one web address in the web view. Its back control steps back
// through the web history while there is one, then leaves the page. A refused route shows
// only the back control.
class WebviewPage : public BasePage {
    Q_OBJECT
public:
    explicit WebviewPage(const ShellServices& services, QWidget* parent = nullptr);
    ~WebviewPage() override;

    WebviewLogic& logic() const { return *logic_; }
    // None while the address was refused or the body is not built.
    WebViewWidget* webView() const { return webView_; }

    QCoro::Task<void> goBackOrLeave();

protected:
    bool onShowBack() override { return true; }
    // The title of the arguments is not shown; the back control is the page's only one.
    QWidget* onTitleWidget() override { return nullptr; }
    QWidget* onBuild() override;
    void onClickBack() override;

private:
    TaskSet& tasks_;
    std::shared_ptr<WebviewLogic> logic_;
    WebViewWidget* webView_ = nullptr;
};
