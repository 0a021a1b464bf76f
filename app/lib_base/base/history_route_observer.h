#pragma once

#include <utility>
#include <vector>

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "lib_base/route/navigator.h"

// A page that wants to hear when another page covers it or when it shows again.
class RouteAware {
public:
    virtual ~RouteAware() = default;
    virtual void didPushNext() {}  // another route now covers this one
    virtual void didPopNext() {}   // this route shows again
};

// Watches the root navigator: tells the pages subscribed under a route name about the routes of
// that name, and keeps a history of routes and of the names opened inside the desktop tabs.
class HistoryRouteObserver : public NavigatorObserver {
public:
    using NestedHistory = std::vector<std::pair<QString, QStringList>>;

    // Under the route's name; a route without a name changes nothing.
    void subscribe(RouteAware* subscriber, const Route* route);
    // From every name; call it before the subscriber goes away.
    void unsubscribe(RouteAware* subscriber);
    void addCustomRoute(const QString& name);

    // Drops the newest custom name, when there is one.
    void removeLastCustomRoute();
    void clearCustomRoutes();

    void didPush(Route* route, Route* previousRoute) override;
    void didPop(Route* route, Route* previousRoute) override;
    void didRemove(Route* route, Route* previousRoute) override;
    void didReplace(Route* newRoute, Route* oldRoute) override;

    // Bookkeeping, oldest first.
    QList<Route*> history() const;
    const NestedHistory& nestedHistory() const { return nestedHistory_; }
    const QStringList& customRoutes() const { return customRoutes_; }

    // The tab prefix a name is recorded under: "/tab0/exam" for "/tab0/exam/x"; empty for names
    // outside the tabs.
    static QString nestedParentOf(const QString& name);

private:
    void notifySubscribers(const Route* route, void (RouteAware::*operation)());
    void record(const Route* route);
    void drop(const Route* route);
    void recordName(const QString& name);
    void dropName(const QString& name);

    QList<QPointer<Route>> history_;
    NestedHistory nestedHistory_;
    QStringList customRoutes_;
    QHash<QString, QList<RouteAware*>> subscribers_;
};
