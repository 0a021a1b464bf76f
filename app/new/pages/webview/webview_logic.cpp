#include "new/pages/webview/webview_logic.h"

#include <QStringList>
#include <QUrl>

#include "lib_webview/web_view_controller.h"
#include "utils/clog.h"

namespace {

bool webviewIsWebAddress(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

}  // namespace

std::shared_ptr<WebViewController> WebviewLogic::controller() {
    if (!state_->controller) {
        state_->controller = std::make_shared<WebViewController>();
    }
    return state_->controller;
}

void WebviewLogic::onArguments(const QVariant& arguments) {
    if (arguments.typeId() != QMetaType::QStringList || arguments.toStringList().size() != 2) {
        clog(
            QStringLiteral("WebviewLogic: refused, the arguments are not a pair of texts (an "
                           "address and a title)"));
        return;
    }
    const QString address = arguments.toStringList().first();
    if (!webviewIsWebAddress(address)) {
        clog(QStringLiteral("WebviewLogic: refused, not an http(s) address: ") + address);
        return;
    }
    state_->url = address;
}
