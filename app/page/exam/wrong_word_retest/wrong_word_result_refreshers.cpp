/*
 * Gives access to the refreshers kept as state of the current application context.
 */
#include "page/exam/wrong_word_retest/wrong_word_result_refreshers.h"

#include "framework/app_context.h"

WrongWordResultRefreshers& wrongWordResultRefreshers() {
    return AppContext::current("The wrong-word result refreshers")
        .state<WrongWordResultRefreshers>();
}
