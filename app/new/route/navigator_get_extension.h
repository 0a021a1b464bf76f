#pragma once

#include "framework/get_extension.h"

class AppNavigation;
class MainTabHost;

// Navigation by route name on the navigator of the main window's current tab.
class NavigatorGetExtension : public TabRouteNavigation {
public:
    explicit NavigatorGetExtension(AppNavigation& navigation) : navigation_(navigation) {}

    std::optional<QFuture<QVariant>> toNamedAuto(const QString& name,
                                                 const QVariant& arguments) override;
    void backAuto(const QVariant& result) override;

private:
    MainTabHost* mainTabHostOrLog() const;

    AppNavigation& navigation_;
};
