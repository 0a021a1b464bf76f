#include "lib_webview/web_view_controller.h"

#include "utils/clog.h"

QCoro::Task<bool> WebViewController::goBack() {
    try {
        co_await engine_->goBack();
        co_return true;
    } catch (const std::exception& error) {
        clog(QStringLiteral("goBack failed: ") + QString::fromUtf8(error.what()));
        co_return false;
    }
}
