#include "lib_base/base/base_getx_controller.h"

void BaseGetXController::start(const QVariant& routeArguments) {
    if (stage_ != Stage::created) {
        return;
    }
    stage_ = Stage::initialised;
    if (routeArguments.isValid()) {
        onArguments(routeArguments);
    }
    onInit();
}

void BaseGetXController::ready() {
    if (stage_ != Stage::initialised) {
        return;
    }
    stage_ = Stage::ready;
    onReady();
}

void BaseGetXController::close() {
    if (stage_ == Stage::closed) {
        return;
    }
    stage_ = Stage::closed;
    onClose();
}
