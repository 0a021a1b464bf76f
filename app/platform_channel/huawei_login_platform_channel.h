#pragma once

#include <QCoroTask>
#include <QString>

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// The one-tap phone-number login ("com.kavro.login"); no desktop handler exists, so the phone
// query fails for want of one and the login stops there.
class HuaweiLoginPlatformChannel {
public:
    static QCoro::Task<QString> getQuickLoginAnonymousPhone(runtime::BinaryMessenger& messenger);
    static void pushHuaweiLogin(runtime::BinaryMessenger& messenger, const QString& phone);
};
