#include "lib_base/route/navigator_keys.h"

#include <map>
#include <memory>

#include "framework/app_context.h"

namespace {

// The root key, the nested navigators' keys by id and the desktop's tab keys.
struct NavigatorKeys {
    NavigatorKey root;
    std::map<int, std::unique_ptr<NavigatorKey>> nested;
    std::array<NavigatorKey, 6> desktop;
};

NavigatorKeys& navigatorKeys() {
    return AppContext::current("The navigator keys").state<NavigatorKeys>();
}

}  // namespace

NavigatorKey& navigatorKey() {
    return navigatorKeys().root;
}

NavigatorKey& nestedNavigatorKey(int id) {
    std::unique_ptr<NavigatorKey>& key = navigatorKeys().nested[id];
    if (!key) {
        key = std::make_unique<NavigatorKey>();
    }
    return *key;
}

std::array<NavigatorKey, 6>& desktopNavigatorKeys() {
    return navigatorKeys().desktop;
}
