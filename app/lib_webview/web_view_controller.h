#pragma once

#include <memory>

#include <QCoroTask>

#include "lib_webview/web_engines.h"

// Holds the engine of one full web view. The WinWebviewWidget that shows it disposes the
// engine, so one controller serves one view.
class WebViewController {
public:
    WebViewController() : engine_(createWebEngineController()) {}

    WebEngineController& engine() const { return *engine_; }

    // Back one page in the engine's history; false when the engine could not (never throws),
    // so callers fall back to their own back action.
    QCoro::Task<bool> goBack();
    // Whether the engine's history holds a page before the one shown.
    bool canGoBack() const { return engine_->canGoBack(); }

private:
    std::unique_ptr<WebEngineController> engine_;
};
