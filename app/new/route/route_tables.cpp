#include "new/route/route_tables.h"

#include <chrono>

#include <QRegularExpression>

#include "new/route/navigator_wrapper.h"

RouteTables::RouteTables(std::vector<RouteEntry> routes, TabRoutes winRoutes)
    : routes_(std::move(routes)), winRoutes_(std::move(winRoutes)) {
    allRoutes_ = routes_;
    for (int i = 0; i < static_cast<int>(winRoutes_.size()); ++i) {
        const QString tabKey = winRoutes_[static_cast<size_t>(i)].first;
        PageBuilder tabNavigator = [this, i, tabKey]() -> QWidget* {
            NavigatorWrapperConfig config;
            config.tabIndex = i;
            config.tabKey = tabKey;
            config.transitionType = PageTransitionType::fadeScale;
            config.transitionDuration = std::chrono::milliseconds(100);
            return new NavigatorWrapper(std::move(config), *this);
        };
        allRoutes_.push_back(
            {tabRouteName(i), std::move(tabNavigator), winRoutes_[static_cast<size_t>(i)].second});
    }
    for (const RouteEntry& entry : allRoutes_) {
        registerEntry(entry, QString());
    }
}

PageBuilder RouteTables::find(const QString& name) const {
    if (const PageBuilder exact = tree_.value(name)) {
        return exact;
    }
    static const QRegularExpression tabPrefix(QStringLiteral("^/tab\\d+(?=/)"));
    const QRegularExpressionMatch match = tabPrefix.match(name);
    if (!match.hasMatch()) {
        return {};
    }
    const QString rest = name.mid(match.capturedLength());
    for (int i = 0; i < static_cast<int>(winRoutes_.size()); ++i) {
        if (const PageBuilder inTab = tree_.value(tabRouteName(i) + rest)) {
            return inTab;
        }
    }
    return tree_.value(rest);
}

const std::vector<RouteEntry>* RouteTables::tabEntries(const QString& tabKey) const {
    for (const auto& [key, entries] : winRoutes_) {
        if (key == tabKey) {
            return &entries;
        }
    }
    return nullptr;
}

QString RouteTables::tabRouteName(int tabIndex) {
    return QStringLiteral("/tab") + QString::number(tabIndex);
}

void RouteTables::registerEntry(const RouteEntry& entry, const QString& parentName) {
    const QString fullName = parentName + entry.name;
    tree_.insert(fullName, entry.page);
    for (const RouteEntry& child : entry.children) {
        registerEntry(child, fullName);
    }
}
