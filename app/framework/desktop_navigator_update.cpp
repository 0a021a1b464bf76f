/*
 * Counts up before signalling, so a listener calling value() sees the new number; the first
 * emission is changed(0, 1).
 */
#include "framework/desktop_navigator_update.h"

#include "framework/app_context.h"

void DesktopNavigatorUpdate::increment() {
    const int old = value_++;
    emit changed(old, value_);
}

DesktopNavigatorUpdate& desktopNavigatorUpdate() {
    return AppContext::current("The desktop navigator update").state<DesktopNavigatorUpdate>();
}
