#pragma once

struct ControlsServices;

// Installs the dialogs that lower layers open through hooks: the word dialog and the basic
// training word card of the term cells, and the two dialogs of a scanned code.
void installSharedDialogRoutes(const ControlsServices& services);
