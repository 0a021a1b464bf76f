#pragma once

#include "lib_base/base/base_getx_controller.h"

class AppNavigation;

// The base of the desktop controllers: their start also takes the main window's last named-tab
// arguments, when there are any, before the controller's own start.
class BaseGetXControllerWin : public BaseGetXController {
    Q_OBJECT
public:
    explicit BaseGetXControllerWin(const AppNavigation& navigation, QObject* parent = nullptr)
        : BaseGetXController(parent), navigation_(navigation) {}

protected:
    void onInit() override;

private:
    const AppNavigation& navigation_;
};
