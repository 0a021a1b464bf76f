#pragma once

#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "lib_base/route/app_navigation.h"
#include "support/test_app_context.h"

// The navigation of the running test's context, as the composition root hands it to screens.
inline AppNavigation& testNavigation() {
    return TestAppContext::current().context().controls().navigation;
}
