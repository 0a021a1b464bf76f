#pragma once

#include <memory>

class AppContext;
class AppNavigation;
struct ShellServices;

// The shell screens' services over the context's own; they live as long as the returned
// pointer.
std::shared_ptr<const ShellServices> composeShellServices(AppContext& context);

// Screens navigate through the helpers of the framework; the navigators behind them are the
// shell's.
void installShellNavigation(AppNavigation& navigation);

// What the layers below call the shell through: the main window's and the login window's hooks,
// and the main window, the personal centre and the task tab the feature pages call
// (desktopShellCalls) without their including any of them.
void installShellHooks(const ShellServices& services);
