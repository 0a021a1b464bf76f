#pragma once

// Gives the feature pages the main window, the personal centre and the task tab they call
// (desktopShellCalls), without their including any of them.
void installDesktopShellCalls();
