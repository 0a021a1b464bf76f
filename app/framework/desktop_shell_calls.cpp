/*
 * Hands out the context's single call table, built with its defaults at first use.
 */
#include "framework/desktop_shell_calls.h"

#include "framework/app_context.h"

DesktopShellCalls& desktopShellCalls() {
    return AppContext::current("The desktop shell's calls").state<DesktopShellCalls>();
}
