#include "lib_base/route/app_navigation.h"

#include <exception>

namespace {

// The property by which a root navigator names the navigation it was built with.
constexpr char kNavigationProperty[] = "appNavigation";

bool isMountedKey(const NavigatorKey* key) {
    return key && key->isMounted();
}

}  // namespace

AppNavigation* AppNavigation::of(const QWidget* widget) {
    if (!widget) {
        return nullptr;
    }
    // Windows of their own (pop-ups, dialogs) keep their parent: the search starts at the top.
    const QWidget* top = widget;
    while (const QWidget* parent = top->parentWidget()) {
        top = parent;
    }
    auto navigationOf = [](const QObject* navigator) {
        return qobject_cast<AppNavigation*>(
            navigator->property(kNavigationProperty).value<QObject*>());
    };
    if (AppNavigation* navigation = navigationOf(top)) {
        return navigation;
    }
    for (const Navigator* navigator : top->findChildren<Navigator*>()) {
        if (AppNavigation* navigation = navigationOf(navigator)) {
            return navigation;
        }
    }
    return nullptr;
}

Navigator* AppNavigation::rootNavigatorOf(const QWidget* widget) {
    const AppNavigation* navigation = of(widget);
    return navigation ? navigation->rootNavigator() : nullptr;
}

Navigator* AppNavigation::buildRoot(Navigator::Options options, QWidget* parent) {
    options.observers.append({&routeStack_, &routeHistory_});
    options.key = &rootKey_;
    auto* root = new Navigator(std::move(options), parent);
    root->setProperty(kNavigationProperty, QVariant::fromValue<QObject*>(this));
    return root;
}

NavigatorKey* AppNavigation::currentNavigator(bool checkDesktop) {
    if (!checkDesktop) {
        return &rootKey_;
    }
    if (desktopSource_) {
        try {
            if (NavigatorKey* key = desktopSource_(); isMountedKey(key)) {
                return key;
            }
        } catch (const std::exception&) {
            return &rootKey_;
        }
    }
    if (mainTabHost_) {
        try {
            if (NavigatorKey* key = mainTabHost_->currentTabNavigatorKey(); isMountedKey(key)) {
                return key;
            }
        } catch (const std::exception&) {
            // The main window is going away; there is no tab to navigate on.
        }
    }
    return nullptr;
}
