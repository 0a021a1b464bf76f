#include "new/route/navigator_keys.h"

#include <map>
#include <memory>

NavigatorKey& navigatorKey() {
    static NavigatorKey key;
    return key;
}

NavigatorKey& nestedNavigatorKey(int id) {
    static std::map<int, std::unique_ptr<NavigatorKey>> keys;
    std::unique_ptr<NavigatorKey>& key = keys[id];
    if (!key) {
        key = std::make_unique<NavigatorKey>();
    }
    return *key;
}

std::array<NavigatorKey, 6>& desktopNavigatorKeys() {
    static std::array<NavigatorKey, 6> keys;
    return keys;
}
