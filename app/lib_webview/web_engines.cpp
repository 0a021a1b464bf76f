#include "lib_webview/web_engines.h"

#include "framework/app_context.h"
#include "lib_webview/web_engine_module.h"

namespace {

struct WebEngineFactorySlot {
    WebEngineControllerFactory factory;
    // Loaded at the first web page; QLibrary never unloads it.
    std::unique_ptr<WebEngineModule> module;
};

WebEngineFactorySlot& webEngineSlot() {
    return AppContext::current("The web engine factory").state<WebEngineFactorySlot>();
}

}  // namespace

std::unique_ptr<WebEngineController> createWebEngineController() {
    WebEngineFactorySlot& slot = webEngineSlot();
    if (slot.factory) {
        return slot.factory();
    }
    if (!slot.module) {
        slot.module = std::make_unique<WebEngineModule>(WebEngineModule::defaultPath());
    }
    return slot.module->createController();
}

void setWebEngineControllerFactory(WebEngineControllerFactory factory) {
    webEngineSlot().factory = std::move(factory);
}
