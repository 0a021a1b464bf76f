#pragma once

#include <functional>

#include <QString>

#include "utils/device_conflict_presenter.h"

// The device guard's notice that the account was signed in on another PC: a desktop dialog
// whose one button and close control both run the guard's return to login.
class DesktopDeviceConflictDialog : public DeviceConflictPresenter {
public:
    static inline const QString kTag = QStringLiteral("desktop_device_login_conflict");

    void show(std::function<void()> onClose) override;
    void close() override;
};
