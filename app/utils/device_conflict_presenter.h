#pragma once

#include <functional>

// The device guard's conflict dialog; `onClose` runs for its button and its close control.
class DeviceConflictPresenter {
public:
    virtual ~DeviceConflictPresenter() = default;
    virtual void show(std::function<void()> onClose) = 0;
    virtual void close() = 0;
};
