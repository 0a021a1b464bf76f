/*
 * Keeps the registered pages as plain pointers in two separate lists and owns none of them, so a
 * page must unregister before it is destroyed.
 */
#include "platform_channel/page_life_cycle_platform_channel.h"

#include "framework/app_context.h"

PageLifeCyclePlatformChannel& PageLifeCyclePlatformChannel::instance() {
    return appContext().state<PageLifeCyclePlatformChannel>();
}

void PageLifeCyclePlatformChannel::registerLifecycleCallback(PageLifecycleCallback* page) {
    if (!lifecycle_.contains(page)) {
        lifecycle_.append(page);
    }
}

void PageLifeCyclePlatformChannel::registerBackPressCallback(PageLifecycleCallback* page) {
    if (!backPress_.contains(page)) {
        backPress_.append(page);
    }
}

void PageLifeCyclePlatformChannel::unregisterCallbacks(PageLifecycleCallback* page) {
    // Removing a page that a list lacks changes nothing, so one call suits pages registered in
    // either list.
    lifecycle_.removeAll(page);
    backPress_.removeAll(page);
}
