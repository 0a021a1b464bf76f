#include "platform/desktop_touch_keyboard.h"

#include <QDBusReply>
#include <QInputDevice>
#include <algorithm>
#include <utility>

namespace host::platform {

DesktopTouchKeyboard::DesktopTouchKeyboard(std::function<QDBusConnection()> bus)
    : bus_(std::move(bus)) {}

bool DesktopTouchKeyboard::hasTouchDigitizer() const {
    const QList<const QInputDevice*> devices = QInputDevice::devices();
    return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
        return device->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

bool DesktopTouchKeyboard::showKeyboard() {
    return send(QStringLiteral("Show"));
}

void DesktopTouchKeyboard::minimiseKeyboard() {
    send(QStringLiteral("Hide"));
}

// Onboard is not ours to end; closing hides it.
void DesktopTouchKeyboard::closeKeyboard() {
    send(QStringLiteral("Hide"));
}

bool DesktopTouchKeyboard::send(const QString& method) {
    if (!onboard_) {
        onboard_.emplace(bus_(), QStringLiteral("org.onboard.Onboard"),
                         QStringLiteral("/org/onboard/Onboard/Keyboard"),
                         QStringLiteral("org.onboard.Onboard.Keyboard"));
    }
    if (!onboard_->present()) {
        return false;
    }
    const QDBusMessage answer = onboard_->bus().call(onboard_->call(method));
    return answer.type() == QDBusMessage::ReplyMessage;
}

}  // namespace host::platform
