/*
 * Hands ownership of the services to a slot and reads them back by the same type and name, so
 * installing comes before any get.
 */
#include "page/home/home_services.h"

#include <utility>

#include "framework/installed_service.h"

namespace {

constexpr const char* kHomeServicesName = "The home services";

}  // namespace

const HomeServices& installHomeServices(std::unique_ptr<const HomeServices> services) {
    InstalledService<const HomeServices>::install(kHomeServicesName, std::move(services));
    return homeServices();
}

const HomeServices& homeServices() {
    return InstalledService<const HomeServices>::get(kHomeServicesName);
}
