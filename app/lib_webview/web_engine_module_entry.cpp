#include <QQuickWindow>

#include "lib_webview/qt_web_engine_controller.h"

// The module's one entry, resolved by WebEngineModule.
extern "C" __attribute__((visibility("default"))) WebEngineController*
create_web_engine_controller() {
    // Pages are composited in software, as the rest of the window is drawn: a GL context would
    // load the GL driver for the views alone. Set before the first view makes its Quick window.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    return new QtWebEngineController();
}
