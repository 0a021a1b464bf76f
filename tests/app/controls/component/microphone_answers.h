#pragma once

#include <optional>

#include <QCoroTask>

#include "lib_permission/permission_util.h"

// Answers of the platform's microphone request for tests that set it.
inline QCoro::Task<std::optional<PermissionStatus>> microphoneRefused() {
    co_return PermissionStatus::denied;
}

inline QCoro::Task<std::optional<PermissionStatus>> microphoneRefusedForGood() {
    co_return PermissionStatus::permanentlyDenied;
}
