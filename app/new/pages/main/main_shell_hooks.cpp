/*
 * Hands out the MainShellHooks held as state by the running application's context.
 */
#include "new/pages/main/main_shell_hooks.h"

#include "framework/app_context.h"

MainShellHooks& mainShellHooks() {
    return AppContext::current("The main window's hooks").state<MainShellHooks>();
}
