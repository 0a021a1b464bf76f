#pragma once

#include <functional>
#include <memory>

#include "lib_webview/web_engine_controller.h"

using WebEngineControllerFactory = std::function<std::unique_ptr<WebEngineController>()>;

// Makes the engine of every web view: Qt WebEngine, from its module (WebEngineModule), unless
// replaced (tests).
std::unique_ptr<WebEngineController> createWebEngineController();
void setWebEngineControllerFactory(WebEngineControllerFactory factory);
