/*
 * Looks up the notifier through a function kept in the application context, calling it anew on
 * each request instead of caching the result.
 */
#include "new/base/article_reading_store.h"

#include <stdexcept>

#include "framework/app_context.h"

ArticleReadingStoreSource& articleReadingStoreSource() {
    return AppContext::current("The article-reading notifier").state<ArticleReadingStoreSource>();
}

ArticleReadingStore& articleReadingStore() {
    const ArticleReadingStoreSource& source = articleReadingStoreSource();
    // Checked first because calling an empty std::function would throw std::bad_function_call
    // instead.
    if (!source.store) {
        throw std::logic_error("The article-reading notifier was not handed in");
    }
    return source.store();
}
