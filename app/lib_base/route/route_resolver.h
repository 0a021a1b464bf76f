#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <QString>

#include "framework/page_builder.h"

// A route name with its page builder; the tab routes carry their pages as children.
struct RouteEntry {
    QString name;
    PageBuilder page;
    std::vector<RouteEntry> children;
};

// Tab key -> the tab's entries, in tab order (a tab's index is its position).
using TabRoutes = std::vector<std::pair<QString, std::vector<RouteEntry>>>;

// What a nested navigator looks up in the route tree.
class RouteResolver {
public:
    virtual ~RouteResolver() = default;

    // The builder registered under a full name; empty when the name is unknown.
    virtual PageBuilder find(const QString& name) const = 0;
    // The entries of a tab; none when the key is not a tab.
    virtual const std::vector<RouteEntry>* tabEntries(const QString& tabKey) const = 0;
    virtual const TabRoutes& winRoutes() const = 0;
};
