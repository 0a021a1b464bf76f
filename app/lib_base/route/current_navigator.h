#pragma once

#include <functional>

#include <QVariant>

class NavigatorKey;

// What navigation needs of the main window's controller. The controller registers itself with
// setMainTabHost while the main window exists; outside it there is none.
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

void setMainTabHost(MainTabHost* host);  // none to unregister
MainTabHost* mainTabHost();

// The application provider's navigator of the current desktop tab (none outside 0 to 5); it may
// throw. Until one is installed there is none.
void setCurrentDesktopNavigatorSource(std::function<NavigatorKey*()> source);

// The navigator screens navigate on. Without the desktop check: the root navigator's key. With
// it: the current desktop tab's navigator when it is mounted, else none (never the root).
NavigatorKey* getCurrentNavigator(bool checkDesktop = true);
