/*
 * Reaches the personal centre's store through the function held in the application context, called
 * afresh each time; an empty function ends in an exception.
 */
#include "new/model/mine_desktop_store.h"

#include <stdexcept>

#include "framework/app_context.h"

MineDesktopStoreSource& mineDesktopStoreSource() {
    return AppContext::current("The personal centre's store").state<MineDesktopStoreSource>();
}

MineDesktopStore& mineDesktopStore() {
    const MineDesktopStoreSource& source = mineDesktopStoreSource();
    if (!source.store) {
        throw std::logic_error("The personal centre's store was not handed in");
    }
    return source.store();
}
