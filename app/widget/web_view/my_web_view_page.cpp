/*
 * Builds a page body around one web view and passes links its engine refuses to the caller's
 * handler when their scheme is listed. An empty address gives a blank body and no controller.
 */
#include "widget/web_view/my_web_view_page.h"

#include <QUrl>

#include "lib_webview/web_view_controller.h"
#include "lib_webview/win_webview_widget.h"

MyWebViewPage::MyWebViewPage(QString privacyUrl, std::optional<QString> privacyName,
                             bool isShowAppBar, SchemeLinks schemeLinks, QWidget* parent)
    : BasePageStateFit(parent),
      privacyUrl_(std::move(privacyUrl)),
      privacyName_(std::move(privacyName)),
      isShowAppBar_(isShowAppBar),
      schemeLinks_(std::move(schemeLinks)) {}

QWidget* MyWebViewPage::buildUI() {
    if (privacyUrl_.isEmpty()) {
        return new QWidget();
    }
    // The controller is kept across builds, so the signal is connected once and a refused link is
    // handed over once.
    if (!_controller) {
        _controller = std::make_shared<WebViewController>();
        connect(&_controller->engine(), &WebEngineController::navigationRefused, this,
                &MyWebViewPage::handOverSchemeLink);
    }
    return new WebViewWidget(privacyUrl_, _controller);
}

void MyWebViewPage::handOverSchemeLink(const QString& link) const {
    const QString scheme = QUrl(link).scheme();
    // A refused link with an unlisted scheme, or with no handler set, is dropped.
    if (schemeLinks_.onSchemeLink && schemeLinks_.schemes.contains(scheme, Qt::CaseInsensitive)) {
        schemeLinks_.onSchemeLink(link);
    }
}
