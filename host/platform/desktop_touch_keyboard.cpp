#include "platform/desktop_touch_keyboard.h"

#include <QInputDevice>
#include <algorithm>

namespace host::platform {

bool DesktopTouchKeyboard::hasTouchDigitizer() const {
    const QList<const QInputDevice*> devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
        return device->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

}  // namespace host::platform
