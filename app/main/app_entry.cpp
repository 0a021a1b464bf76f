#include <QDebug>
#include <QSizeF>
#include <QStringList>

#include "engine/engine.h"
#include "window/frameless_window.h"
#include "window/window_manager.h"

// The entry the runtime calls; it sizes, centres, titles and shows the window.
extern "C" __attribute__((visibility("default"))) void app_main(runtime::Engine& engine,
                                                                const QStringList& /*arguments*/) {
    auto* windowManager = engine.service<runtime::WindowManager>();
    auto* framelessWindow = engine.service<runtime::FramelessWindow>();
    if (!windowManager || !framelessWindow) {
        qWarning() << "The window services are not registered; the window stays hidden";
        return;
    }
    const QSizeF desktopInitialSize(1228.8, 768);
    windowManager->setMinimumSize(desktopInitialSize);
    windowManager->setSize(desktopInitialSize);
    windowManager->center();
    windowManager->setTitle(QStringLiteral("OravinSonara系统"));
    framelessWindow->show();
    windowManager->show();
}
