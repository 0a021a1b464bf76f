/*
 * Looks the dashboard's store up through the application context, asking the function held there
 * on each call and keeping no reference itself.
 */
#include "new/model/home_store.h"

#include <stdexcept>

#include "framework/app_context.h"

HomeStoreSource& homeStoreSource() {
    return AppContext::current("The home store").state<HomeStoreSource>();
}

HomeStore& homeStore() {
    const HomeStoreSource& source = homeStoreSource();
    if (!source.store) {
        throw std::logic_error("The home store was not handed in");
    }
    return source.store();
}
