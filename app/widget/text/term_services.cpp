/*
 * Hands out the TermServices that the application context keeps as state.
 */
#include "widget/text/term_services.h"

#include "framework/app_context.h"

TermServices& termServices() {
    return appContext().state<TermServices>();
}
