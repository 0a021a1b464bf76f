#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include "lib_base/base/history_route_observer.h"

class QWidget;

// Tells a page when another page is pushed over its route and when its route is on top again,
// on whichever navigator holds it (the route history observer hears the root navigator only).
class RouteCoverWatcher : public QObject {
    Q_OBJECT
public:
    // `subscriber` must live as long as `page`, which owns the watcher.
    RouteCoverWatcher(QWidget* page, RouteAware& subscriber);

    // Starts following the navigator that holds the page; false while none does.
    bool follow();
    // The names of the routes on the page's navigator, oldest first; empty before follow.
    QStringList routeNames() const;

private:
    bool isCovered() const;
    void stackChanged(Navigator* changed);

    QWidget* page_;
    RouteAware& subscriber_;
    QPointer<Route> route_;
    bool covered_ = false;
    QMetaObject::Connection connection_;
};
