/*
 * Looks the lock up in the current application context at each call.
 */
#include "plugins/screen_wake_lock.h"

#include "framework/app_context.h"

ScreenWakeLock& ScreenWakeLock::instance() {
    return AppContext::current("The screen wake lock").state<ScreenWakeLock>();
}
