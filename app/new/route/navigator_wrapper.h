#pragma once

#include <chrono>
#include <functional>

#include <QString>
#include <QWidget>

#include "lib_base/route/navigator.h"
#include "lib_base/route/route_resolver.h"

enum class PageTransitionType { fadeScale };

// "PageTransitionType.fadeScale".
QString toString(PageTransitionType type);

// The single-device check run on every navigation inside a tab: the device login guard unless
// another one is installed (tests); an empty one checks nothing.
using DeviceLoginCheck = std::function<void(const QString& source)>;
void setDeviceLoginCheck(DeviceLoginCheck check);

// Runs the device check on each change of a tab's stack, and tells the tab when a pop brought
// it back to its first page.
class DesktopNavigationObserver : public NavigatorObserver {
public:
    explicit DesktopNavigationObserver(std::function<void()> onReturnToRoot = {});

    void didPush(Route* route, Route* previousRoute) override;
    void didPop(Route* route, Route* previousRoute) override;
    void didReplace(Route* newRoute, Route* oldRoute) override;

private:
    std::function<void()> onReturnToRoot_;
};

struct NavigatorWrapperConfig {
    int tabIndex = 0;
    QString tabKey;
    // Not owned; none for the tab routes, whose navigators nobody reaches by key.
    NavigatorKey* tabNavigatorKey = nullptr;
    // Kept for the tab's pages; the desktop build switches pages without animation.
    PageTransitionType transitionType = PageTransitionType::fadeScale;
    std::chrono::milliseconds transitionDuration{100};
    std::function<void()> onReturnToRoot;
};

// The nested navigator of one desktop tab: it keeps the tab's own page stack while the window
// frame stays. It opens on the tab's root page; a name it is asked for is resolved in the route
// tables, and an unknown one shows the tab's root page.
class NavigatorWrapper : public QWidget {
    Q_OBJECT

public:
    // `tables` must outlive the wrapper.
    NavigatorWrapper(NavigatorWrapperConfig config, const RouteResolver& tables,
                     QWidget* parent = nullptr);

    const NavigatorWrapperConfig& config() const { return config_; }
    Navigator* navigator() const { return navigator_; }

private:
    std::unique_ptr<Route> generateRoute(const RouteSettings& settings) const;
    QWidget* buildTabRoot() const;

    NavigatorWrapperConfig config_;
    const RouteResolver& tables_;
    DesktopNavigationObserver observer_;
    Navigator* navigator_ = nullptr;
};
