#pragma once

#include "framework/get_extension.h"

// Navigation by route name on the navigator of the main window's current tab.
class NavigatorGetExtension : public TabRouteNavigation {
public:
    std::optional<QFuture<QVariant>> toNamedAuto(const QString& name,
                                                 const QVariant& arguments) override;
    void backAuto(const QVariant& result) override;
};
