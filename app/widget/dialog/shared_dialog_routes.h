#pragma once

struct ControlsServices;

// Installs the dialogs that lower layers open through hooks: the word dialog and the basic
// training word card of the term cells.
void installSharedDialogRoutes(const ControlsServices& services);
