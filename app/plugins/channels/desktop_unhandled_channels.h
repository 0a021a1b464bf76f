#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// The clients of the channels no desktop library handles: every call there fails for want of a
// handler, and these fix what the application does then.

// Opens another application by a URL scheme ("com.kavro.scheme"); no desktop handler exists.
class SchemePlatformChannel {
public:
    static QCoro::Task<bool> openWeChat(runtime::BinaryMessenger& messenger);
    static QCoro::Task<bool> openScheme(runtime::BinaryMessenger& messenger, QString url);
};

// The microphone permission request ("com.kavro.permission").
class PermissionPlatformChannel {
public:
    static QCoro::Task<bool> requestMicro(runtime::BinaryMessenger& messenger);
};

// The one-tap phone-number login ("com.kavro.login").
class HuaweiLoginPlatformChannel {
public:
    static QCoro::Task<QString> getQuickLoginAnonymousPhone(runtime::BinaryMessenger& messenger);
    static void pushHuaweiLogin(runtime::BinaryMessenger& messenger, const QString& phone);
};

// Window orientation and privacy mode ("com.kavro.windowControls"), sent without waiting.
class WindowControlsPlatformChannel {
public:
    // `refreshExamPage` runs whatever became of the call.
    static void setWindowLandSpace(runtime::BinaryMessenger& messenger,
                                   const std::function<void()>& refreshExamPage);
    static void setWindowPrivacy(runtime::BinaryMessenger& messenger, bool isPrivacyMode);
};
