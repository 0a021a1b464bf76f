#pragma once

#include <QString>
#include <memory>

#include "lib_webview/web_engine_controller.h"
#include "platform/data_module.h"

// The web views' engine on Qt WebEngine lives in a module of its own, loaded when the first
// engine is made: start-up maps none of Qt WebEngine's libraries and creates no GL context.
class WebEngineModule {
public:
    explicit WebEngineModule(QString path);

    // The program's module, in data/ beside the library that holds this loader.
    static QString defaultPath();

    // A new engine from the module; when the module cannot be loaded, an engine whose every
    // call fails with the reason.
    std::unique_ptr<WebEngineController> createController();

private:
    using ControllerFactory = WebEngineController* (*)();

    bool load();

    runtime::DataModule module_;
    ControllerFactory factory_ = nullptr;
};
