#include "lib_base/base/base_getx_controller_win.h"

#include <QVariant>

#include "lib_base/route/current_navigator.h"

void BaseGetXControllerWin::onInit() {
    if (const MainTabHost* host = mainTabHost()) {
        const QVariant arguments = host->lastTabArguments();
        if (arguments.isValid() && !arguments.isNull()) {
            onArguments(arguments);
        }
    }
    BaseGetXController::onInit();
}
