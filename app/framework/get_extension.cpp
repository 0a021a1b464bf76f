/*
 * Forwards navigation by route name to the implementation handed to install, which has to come
 * before the first navigation because the forwarding has no fallback of its own.
 */
#include "framework/get_extension.h"

#include "framework/installed_service.h"

namespace {

constexpr const char* kTabRouteNavigationName = "The navigation by route name";

TabRouteNavigation& tabRouteNavigation() {
    return InstalledService<TabRouteNavigation>::get(kTabRouteNavigationName);
}

}  // namespace

std::optional<QFuture<QVariant>> GetExtension::toNamedAuto(const QString& name,
                                                           const QVariant& arguments) {
    return tabRouteNavigation().toNamedAuto(name, arguments);
}

void GetExtension::backAuto(const QVariant& result) {
    tabRouteNavigation().backAuto(result);
}

void GetExtension::install(std::unique_ptr<TabRouteNavigation> navigation) {
    // Ownership passes on here, under the same name the lookup uses.
    InstalledService<TabRouteNavigation>::install(kTabRouteNavigationName, std::move(navigation));
}
