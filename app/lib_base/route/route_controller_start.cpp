#include "lib_base/route/route_controller_start.h"

#include <QMetaObject>
#include <QVariant>
#include <QWidget>

#include "lib_base/base/base_getx_controller.h"
#include "lib_base/route/navigator.h"

void startOnRoute(const std::shared_ptr<BaseGetXController>& logic, QWidget* page) {
    if (logic->isInitialised()) {
        return;
    }
    const Route* route = Route::of(page);
    logic->start(route ? route->arguments() : QVariant());
    QMetaObject::invokeMethod(
        page, [logic] { logic->ready(); }, Qt::QueuedConnection);
}
