#pragma once

#include <memory>

class AppContext;
struct ControlsServices;

// The shared controls' services over the context's own; they live as long as the returned
// pointer.
std::shared_ptr<ControlsServices> composeControlsServices(AppContext& context);

// The two dialogs a scanned code leads to: the login dialog and the unsupported-code notice.
void installQrCodeDialogRoutes(const ControlsServices& services);
