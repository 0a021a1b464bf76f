/*
 * Logs the request, then awaits a boolean reply to a method call without arguments on the caller's
 * messenger.
 */
#include "platform_channel/permission_platform_channel.h"

#include "plugins/channels/platform_channel_call.h"
#include "utils/clog.h"

QCoro::Task<bool> PermissionPlatformChannel::requestMicro(runtime::BinaryMessenger& messenger) {
    clog(QStringLiteral("PermissionPlatformChannel invoke: requestMicro"));
    co_return co_await invokeBool(messenger, "com.kavro.permission", "requestMicro");
}
