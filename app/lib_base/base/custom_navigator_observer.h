#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

#include "lib_base/route/navigator.h"

// Keeps the list of routes on the root navigator and logs every push and pop.
class CustomNavigatorObserver : public NavigatorObserver {
public:
    void didPush(Route* route, Route* previousRoute) override;
    void didPop(Route* route, Route* previousRoute) override;
    void didRemove(Route* route, Route* previousRoute) override;
    void didReplace(Route* newRoute, Route* oldRoute) override;

    // The names of the routes on the root navigator, oldest first.
    QStringList routeNames() const;

private:
    void logStack() const;

    QList<QPointer<Route>> routeStack_;
};

namespace RouteUtils {

// Whether a route of `routes` bears `name` or a name containing it.
bool containsPage(const CustomNavigatorObserver& routes, const QString& name);

}  // namespace RouteUtils
