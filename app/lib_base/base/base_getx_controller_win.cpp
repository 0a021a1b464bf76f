#include "lib_base/base/base_getx_controller_win.h"

#include <QVariant>

#include "lib_base/route/app_navigation.h"

void BaseGetXControllerWin::onInit() {
    if (const MainTabHost* host = navigation_.mainTabHost()) {
        const QVariant arguments = host->lastTabArguments();
        if (arguments.isValid() && !arguments.isNull()) {
            onArguments(arguments);
        }
    }
    BaseGetXController::onInit();
}
