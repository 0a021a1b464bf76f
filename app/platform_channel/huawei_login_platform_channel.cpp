/*
 * Forwards the two login calls to the "com.kavro.login" channel. The phone query is awaited and
 * returns the answer as text, while the push hands the number over and gives its caller no outcome
 * to wait for.
 */
#include "platform_channel/huawei_login_platform_channel.h"

#include "plugins/channels/platform_channel_call.h"
#include "utils/clog.h"

QCoro::Task<QString> HuaweiLoginPlatformChannel::getQuickLoginAnonymousPhone(
    runtime::BinaryMessenger& messenger) {
    clog(QStringLiteral("HuaweiLoginPlatformChannel invoke: getQuickLoginAnonymousPhone"));
    co_return co_await invokeText(messenger, "com.kavro.login", "getQuickLoginAnonymousPhone");
}

void HuaweiLoginPlatformChannel::pushHuaweiLogin(runtime::BinaryMessenger& messenger,
                                                 const QString& phone) {
    clog(QStringLiteral("HuaweiLoginPlatformChannel invoke: pushHuaweiLogin"));
    sendUnobserved(messenger, "com.kavro.login", "pushHuaweiLogin", phone.toStdString());
}
