#include "lib_webview/web_engines.h"

#include "lib_webview/qt_web_engine_controller.h"

namespace {

WebEngineControllerFactory& webEngineFactorySlot() {
    static WebEngineControllerFactory factory;
    return factory;
}

}  // namespace

std::unique_ptr<WebEngineController> createWebEngineController() {
    if (const WebEngineControllerFactory& factory = webEngineFactorySlot()) {
        return factory();
    }
    return std::make_unique<QtWebEngineController>();
}

void setWebEngineControllerFactory(WebEngineControllerFactory factory) {
    webEngineFactorySlot() = std::move(factory);
}
