/*
 * Finds the store through the current AppContext on every call, so one handed in later is picked
 * up by the next call.
 */
#include "new/model/frequent_word_store.h"

#include <stdexcept>

#include "framework/app_context.h"

FrequentWordStoreSource& frequentWordStoreSource() {
    return AppContext::current("The frequent-word store").state<FrequentWordStoreSource>();
}

FrequentWordStore& frequentWordStore() {
    const FrequentWordStoreSource& source = frequentWordStoreSource();
    // Calling an empty std::function would throw std::bad_function_call; this test gives an error
    // that names the cause.
    if (!source.store) {
        throw std::logic_error("The frequent-word store was not handed in");
    }
    return source.store();
}
