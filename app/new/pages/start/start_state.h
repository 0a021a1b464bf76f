#pragma once

#include <QString>

#include "framework/rx.h"

// The observable state of the start page.
struct StartState {
    // True once the background initialisation finished without error.
    Rx<bool> initDone{false};
    // True after a failed initialisation or when the time limit struck.
    Rx<bool> error{false};
    // The failure that ended the initialisation.
    Rx<QString> errorText{QString()};
};
