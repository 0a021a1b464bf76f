#include "lib_base/base/history_route_observer.h"

void HistoryRouteObserver::subscribe(RouteAware* subscriber, const Route* route) {
    if (!subscriber || !route || route->name().isEmpty()) {
        return;
    }
    QList<RouteAware*>& named = subscribers_[route->name()];
    if (!named.contains(subscriber)) {
        named.append(subscriber);
    }
}

void HistoryRouteObserver::unsubscribe(RouteAware* subscriber) {
    for (QList<RouteAware*>& named : subscribers_) {
        named.removeAll(subscriber);
    }
}

void HistoryRouteObserver::addCustomRoute(const QString& name) {
    customRoutes_.append(name);
    recordName(name);
}

void HistoryRouteObserver::removeLastCustomRoute() {
    if (!customRoutes_.isEmpty()) {
        customRoutes_.removeLast();
    }
}

void HistoryRouteObserver::clearCustomRoutes() {
    customRoutes_.clear();
}

void HistoryRouteObserver::didPush(Route* route, Route* previousRoute) {
    history_.append(route);
    record(route);
    notifySubscribers(previousRoute, &RouteAware::didPushNext);
    notifySubscribers(route, &RouteAware::didPopNext);
}

void HistoryRouteObserver::didPop(Route* route, Route* previousRoute) {
    history_.removeAll(route);
    drop(route);
    notifySubscribers(route, &RouteAware::didPushNext);
    notifySubscribers(previousRoute, &RouteAware::didPopNext);
}

void HistoryRouteObserver::didRemove(Route* route, Route*) {
    history_.removeAll(route);
    drop(route);
    notifySubscribers(route, &RouteAware::didPopNext);
}

void HistoryRouteObserver::didReplace(Route* newRoute, Route* oldRoute) {
    if (oldRoute) {
        history_.removeAll(oldRoute);
        drop(oldRoute);
    }
    history_.append(newRoute);
    record(newRoute);
    if (oldRoute) {
        notifySubscribers(oldRoute, &RouteAware::didPopNext);
    }
    notifySubscribers(newRoute, &RouteAware::didPopNext);
}

QList<Route*> HistoryRouteObserver::history() const {
    QList<Route*> routes;
    for (const QPointer<Route>& route : history_) {
        if (route) {
            routes.append(route);
        }
    }
    return routes;
}

QString HistoryRouteObserver::nestedParentOf(const QString& name) {
    if (!name.startsWith(QLatin1String("/tab"))) {
        return {};
    }
    const QStringList parts = name.split('/');
    if (parts.size() <= 2) {
        return {};
    }
    return '/' + parts[1] + '/' + parts[2];
}

void HistoryRouteObserver::notifySubscribers(const Route* route, void (RouteAware::*operation)()) {
    if (!route || route->name().isEmpty()) {
        return;
    }
    const auto named = subscribers_.constFind(route->name());
    if (named == subscribers_.constEnd()) {
        return;
    }
    // A subscriber may unsubscribe (or subscribe others) while it hears the news.
    const QList<RouteAware*> listeners = *named;
    for (RouteAware* listener : listeners) {
        if (subscribers_.value(route->name()).contains(listener)) {
            (listener->*operation)();
        }
    }
}

void HistoryRouteObserver::record(const Route* route) {
    if (route) {
        recordName(route->name());
    }
}

void HistoryRouteObserver::drop(const Route* route) {
    if (route) {
        dropName(route->name());
    }
}

void HistoryRouteObserver::recordName(const QString& name) {
    const QString parent = nestedParentOf(name);
    if (parent.isEmpty()) {
        return;
    }
    for (auto& [key, names] : nestedHistory_) {
        if (key == parent) {
            names.append(name);
            return;
        }
    }
    nestedHistory_.emplace_back(parent, QStringList{name});
}

void HistoryRouteObserver::dropName(const QString& name) {
    if (name.isEmpty()) {
        return;
    }
    for (auto& entry : nestedHistory_) {
        entry.second.removeAll(name);
    }
}
