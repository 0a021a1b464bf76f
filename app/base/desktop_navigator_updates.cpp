/*
 * Hands out one tab-change relay, created on first use and kept until the process ends.
 */
#include "base/desktop_navigator_updates.h"

DesktopNavigatorUpdates& desktopNavigatorUpdates() {
    static auto* updates = new DesktopNavigatorUpdates;
    return *updates;
}
