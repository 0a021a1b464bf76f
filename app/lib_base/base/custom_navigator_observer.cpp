#include "lib_base/base/custom_navigator_observer.h"

#include "utils/clog.h"

namespace {

const QString kCustomNavigatorLogTag = QStringLiteral("CustomNavigatorObserver");

}  // namespace

void CustomNavigatorObserver::didPush(Route* route, Route*) {
    routeStack_.append(route);
    clog(kCustomNavigatorLogTag + " Pushed route: " + route->name());
    logStack();
}

void CustomNavigatorObserver::didPop(Route* route, Route*) {
    routeStack_.removeAll(route);
    clog(kCustomNavigatorLogTag + " Popped route: " + route->name());
    logStack();
}

void CustomNavigatorObserver::didRemove(Route* route, Route*) {
    routeStack_.removeAll(route);
}

void CustomNavigatorObserver::didReplace(Route* newRoute, Route* oldRoute) {
    const qsizetype at = oldRoute ? routeStack_.indexOf(oldRoute) : -1;
    if (at >= 0) {
        routeStack_[at] = newRoute;
    }
}

QStringList CustomNavigatorObserver::routeNames() const {
    QStringList names;
    for (const QPointer<Route>& route : routeStack_) {
        if (route) {
            names.append(route->name());
        }
    }
    return names;
}

void CustomNavigatorObserver::logStack() const {
    clog(kCustomNavigatorLogTag + " Current route stack: [" + routeNames().join(", ") + "]");
}

bool RouteUtils::containsPage(const CustomNavigatorObserver& routes, const QString& name) {
    const QStringList stack = routes.routeNames();
    for (const QString& entry : stack) {
        // A route without a name is no page.
        if (!entry.isEmpty() && entry.contains(name)) {
            return true;
        }
    }
    return false;
}
