#include "new/route/desktop_navigator_update.h"

void DesktopNavigatorUpdate::increment() {
    const int old = value_++;
    emit changed(old, value_);
}

DesktopNavigatorUpdate& desktopNavigatorUpdate() {
    static DesktopNavigatorUpdate counter;
    return counter;
}
