#pragma once

#include <functional>

#include <QObject>
#include <QVariant>

#include "lib_base/base/custom_navigator_observer.h"
#include "lib_base/base/history_route_observer.h"
#include "lib_base/route/navigator.h"

// What navigation needs of the main window's controller. The controller registers itself with
// the application's navigation while the main window exists; outside it there is none.
class MainTabHost {
public:
    virtual ~MainTabHost() = default;
    virtual int currentTabIndex() const = 0;
    virtual NavigatorKey* currentTabNavigatorKey() const = 0;
    // Kept in the main window's state for the pages opened by name (replaces what was there).
    virtual void setTabArguments(const QVariant& arguments) = 0;
    // What setTabArguments kept last; none by default.
    virtual QVariant lastTabArguments() const { return {}; }
};

// The application's navigation: the root navigator's key and route observers, and the main
// window whose tabs the screens navigate on. The composition root makes one per context and
// hands it on; a widget shown on the root navigator (or beside it, in its window) finds it with
// `of`.
class AppNavigation : public QObject {
    Q_OBJECT

public:
    AppNavigation() = default;

    // The navigation of the root navigator the widget lies on or beside; none for a widget
    // outside every root navigator.
    static AppNavigation* of(const QWidget* widget);
    // The mounted root navigator of that navigation; none without one.
    static Navigator* rootNavigatorOf(const QWidget* widget);

    // The root navigator opened on `options` (its key and observers added: `options.observers`
    // hear of each change first), owned by `parent`.
    Navigator* buildRoot(Navigator::Options options, QWidget* parent);

    NavigatorKey& rootKey() { return rootKey_; }
    // None while no root navigator is mounted.
    Navigator* rootNavigator() const { return rootKey_.currentState(); }

    // Watches the root navigator for the pages subscribed by route name.
    HistoryRouteObserver& routeHistory() { return routeHistory_; }
    // The routes on the root navigator.
    const CustomNavigatorObserver& routeStack() const { return routeStack_; }

    void setMainTabHost(MainTabHost* host) { mainTabHost_ = host; }  // none to unregister
    MainTabHost* mainTabHost() const { return mainTabHost_; }

    // The application provider's navigator of the current desktop tab (none outside 0 to 5);
    // it may throw. Until one is installed there is none.
    void setCurrentDesktopNavigatorSource(std::function<NavigatorKey*()> source) {
        desktopSource_ = std::move(source);
    }

    // The navigator screens navigate on. Without the desktop check: the root navigator's key.
    // With it: the current desktop tab's navigator when it is mounted, else none (never the
    // root).
    NavigatorKey* currentNavigator(bool checkDesktop = true);

private:
    NavigatorKey rootKey_;
    CustomNavigatorObserver routeStack_;
    HistoryRouteObserver routeHistory_;
    MainTabHost* mainTabHost_ = nullptr;
    std::function<NavigatorKey*()> desktopSource_;
};
