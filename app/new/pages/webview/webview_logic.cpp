#include "new/pages/webview/webview_logic.h"

#include <QStringList>

#include "lib_webview/web_engine_controller.h"
#include "lib_webview/web_view_controller.h"
#include "utils/clog.h"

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
    if (!isHttpWebAddress(address)) {
        clog(QStringLiteral("WebviewLogic: refused, not an http(s) address: ") + address);
        return;
    }
    state_->url = address;
}
