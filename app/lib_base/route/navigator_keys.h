#pragma once

#include <array>

#include "lib_base/route/navigator.h"

// The application's root navigator (the one the root view builds).
NavigatorKey& navigatorKey();

// The key a tab navigator uses when it is given none of its own, one per id.
NavigatorKey& nestedNavigatorKey(int id);

// Handed out by the application provider for the current desktop tab (index 0 to 5). No
// navigator is built with them; the main window keeps keys of its own.
std::array<NavigatorKey, 6>& desktopNavigatorKeys();
