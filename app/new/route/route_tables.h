#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QHash>
#include <QString>

class QWidget;

// Makes a new page for one push; the caller owns it.
using PageBuilder = std::function<QWidget*()>;

// A route name with its page builder; the tab routes carry their pages as children.
struct RouteEntry {
    QString name;
    PageBuilder page;
    std::vector<RouteEntry> children;
};

// Tab key -> the tab's entries, in tab order (a tab's index is its position).
using TabRoutes = std::vector<std::pair<QString, std::vector<RouteEntry>>>;

// The root routes, the pages of each desktop tab, and the route tree that resolves a name:
// children are registered under their parent's name followed by their own ("/tab4/study").
class RouteTables {
public:
    RouteTables(std::vector<RouteEntry> routes, TabRoutes winRoutes);
    // The tab routes' builders refer to these tables: they stay where they were made.
    RouteTables(const RouteTables&) = delete;
    RouteTables& operator=(const RouteTables&) = delete;

    const std::vector<RouteEntry>& routes() const { return routes_; }
    const TabRoutes& winRoutes() const { return winRoutes_; }
    // The root routes, then "/tab0" ... one per tab, whose page is the tab's navigator.
    const std::vector<RouteEntry>& allRoutes() const { return allRoutes_; }

    // The builder registered under a full name; empty when the name is unknown.
    PageBuilder find(const QString& name) const { return tree_.value(name); }
    // The entries of a tab; none when the key is not a tab.
    const std::vector<RouteEntry>* tabEntries(const QString& tabKey) const;

    static QString tabRouteName(int tabIndex);

private:
    void registerEntry(const RouteEntry& entry, const QString& parentName);

    std::vector<RouteEntry> routes_;
    TabRoutes winRoutes_;
    std::vector<RouteEntry> allRoutes_;
    QHash<QString, PageBuilder> tree_;
};
