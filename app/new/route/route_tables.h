#pragma once

#include <vector>

#include <QHash>
#include <QString>

#include "lib_base/route/route_resolver.h"

// The root routes, the pages of each desktop tab, and the route tree that resolves a name:
// children are registered under their parent's name followed by their own ("/tab4/study").
class RouteTables : public RouteResolver {
public:
    RouteTables(std::vector<RouteEntry> routes, TabRoutes winRoutes);
    // The tab routes' builders refer to these tables: they stay where they were made.
    RouteTables(const RouteTables&) = delete;
    RouteTables& operator=(const RouteTables&) = delete;

    const std::vector<RouteEntry>& routes() const { return routes_; }
    const TabRoutes& winRoutes() const override { return winRoutes_; }
    // The root routes, then "/tab0" ... one per tab, whose page is the tab's navigator.
    const std::vector<RouteEntry>& allRoutes() const { return allRoutes_; }

    // The registered entry of `name`. A tab's name ("/tab1/exam/Course") that its tab does not
    // register resolves to the page another tab registers under the same name, else to the
    // root entry of the name without the tab prefix.
    PageBuilder find(const QString& name) const override;
    const std::vector<RouteEntry>* tabEntries(const QString& tabKey) const override;

    static QString tabRouteName(int tabIndex);

private:
    void registerEntry(const RouteEntry& entry, const QString& parentName);

    std::vector<RouteEntry> routes_;
    TabRoutes winRoutes_;
    std::vector<RouteEntry> allRoutes_;
    QHash<QString, PageBuilder> tree_;
};
