#pragma once

struct MainShellHooks;

// Points the main window's loads, its retry of every upload that did not complete and its study
// load at the data holders that own them; the running application installs them once at start-up.
void installMainShellLoads(MainShellHooks& hooks);
