#pragma once

#include "base/app_lifecycle_state.h"

// What a page that hears lifecycle changes offers the lifecycle channel's lists.
class PageLifecycleCallback {
public:
    virtual ~PageLifecycleCallback() = default;
    virtual void didPageLifecycleChanged(AppLifecycleState state) = 0;
};
