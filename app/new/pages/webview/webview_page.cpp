#include "new/pages/webview/webview_page.h"

#include <QPointer>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "lib_base/route/navigator.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_webview/web_view_controller.h"
#include "lib_webview/win_webview_widget.h"
#include "new/pages/webview/webview_logic.h"

WebviewPage::WebviewPage(QWidget* parent) : BasePage(parent) {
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
    appContext().tasks().start(goBackOrLeave());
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
