#include "framework/shared_views.h"

#include "framework/app_context.h"

SharedViews& sharedViews() {
    return AppContext::current("The shared views").state<SharedViews>();
}
