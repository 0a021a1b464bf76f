#include "new/pages/webview/webview_page.h"

#include <QPointer>

#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_webview/web_view_controller.h"
#include "lib_webview/win_webview_widget.h"
#include "new/pages/webview/webview_logic.h"
#include "page/windows/shell_services.h"

WebviewPage::WebviewPage(const ShellServices& services, QWidget* parent)
    : BasePage(parent), tasks_(services.tasks) {
    logic_ = ControllerRegistry::instance().putOwned(
        std::make_shared<WebviewLogic>(std::make_shared<WebviewState>()));
}

WebviewPage::~WebviewPage() {
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

QWidget* WebviewPage::onBuild() {
    // The address comes from the route: the controller starts before the body is built.
    startOnRoute(logic_, this);
    const QString& url = logic_->state().url;
    if (url.isEmpty()) {
        return new QWidget;
    }
    webView_ = new WebViewWidget(url, logic_->controller());
    return webView_;
}

void WebviewPage::onClickBack() {
    tasks_.start(goBackOrLeave());
}

QCoro::Task<void> WebviewPage::goBackOrLeave() {
    const std::shared_ptr<WebViewController> controller = logic_->state().controller;
    if (controller && controller->canGoBack()) {
        QPointer<WebviewPage> self(this);
        const bool wentBack = co_await controller->goBack();
        if (!self || wentBack) {
            co_return;
        }
    }
    Route::popIfCurrent(this);
}
