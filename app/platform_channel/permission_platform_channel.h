#pragma once

#include <QCoroTask>

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// The microphone permission request ("com.kavro.permission"); no desktop handler exists, so the
// call fails for want of one.
class PermissionPlatformChannel {
public:
    static QCoro::Task<bool> requestMicro(runtime::BinaryMessenger& messenger);
};
