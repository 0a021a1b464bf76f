/*
 * Wraps a page in a route named by its meta-object's class name; a null page gets an empty name.
 */
#include "lib_base/route/get_route.h"

#include <QWidget>

std::unique_ptr<Route> getRoute(const QVariant& arguments, QWidget* page) {
    const QString name = page ? QString::fromLatin1(page->metaObject()->className()) : QString();
    auto route = std::make_unique<Route>(RouteSettings{name, arguments}, page);
    route->setTransitionDuration(std::chrono::milliseconds(200));
    return route;
}
