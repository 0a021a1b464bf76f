/*
 * Wraps four host channels as static calls that log first and then go through shared helpers.
 * Calls whose answer matters are coroutines that await a boolean or a text; the others return void
 * and leave the outcome unobserved. No state is kept between calls, and the caller supplies the
 * messenger each time.
 */
#include "plugins/channels/desktop_unhandled_channels.h"

#include "plugins/channels/platform_channel_call.h"
#include "utils/clog.h"

QCoro::Task<bool> SchemePlatformChannel::openWeChat(runtime::BinaryMessenger& messenger) {
    clog(QStringLiteral("invoke: openWeChat url "));
    // Carries the same "url" key as openScheme, so both methods send a map of one shape.
    runtime::EncodableMap arguments{{"url", std::string()}};
    co_return co_await invokeBool(messenger, "com.kavro.scheme", "openWeChat",
                                  std::move(arguments));
}

// Taking the url by value gives the coroutine its own copy; the messenger stays a reference and
// must live until the awaited call ends.
QCoro::Task<bool> SchemePlatformChannel::openScheme(runtime::BinaryMessenger& messenger,
                                                    QString url) {
    clog(QStringLiteral("invoke: openScheme url ") + url);
    runtime::EncodableMap arguments{{"url", url.toStdString()}};
    co_return co_await invokeBool(messenger, "com.kavro.scheme", "openScheme",
                                  std::move(arguments));
}

QCoro::Task<bool> PermissionPlatformChannel::requestMicro(runtime::BinaryMessenger& messenger) {
    clog(QStringLiteral("PermissionPlatformChannel invoke: requestMicro"));
    co_return co_await invokeBool(messenger, "com.kavro.permission", "requestMicro");
}

QCoro::Task<QString> HuaweiLoginPlatformChannel::getQuickLoginAnonymousPhone(
    runtime::BinaryMessenger& messenger) {
    clog(QStringLiteral("HuaweiLoginPlatformChannel invoke: getQuickLoginAnonymousPhone"));
    co_return co_await invokeText(messenger, "com.kavro.login", "getQuickLoginAnonymousPhone");
}

void HuaweiLoginPlatformChannel::pushHuaweiLogin(runtime::BinaryMessenger& messenger,
                                                 const QString& phone) {
    clog(QStringLiteral("HuaweiLoginPlatformChannel invoke: pushHuaweiLogin"));
    // The phone number travels as a bare UTF-8 string, not inside a map as the url and privacy
    // arguments do.
    sendUnobserved(messenger, "com.kavro.login", "pushHuaweiLogin", phone.toStdString());
}

void WindowControlsPlatformChannel::setWindowLandSpace(
    runtime::BinaryMessenger& messenger, const std::function<void()>& refreshExamPage) {
    clog(QStringLiteral("WindowControlsPlatformChannel invoke: setWindowLandSpace"));
    sendUnobserved(messenger, "com.kavro.windowControls", "setWindowLandSpace");
    // The refresh follows the send at once and does not wait for the window to turn; an empty
    // callback is skipped.
    if (refreshExamPage) {
        refreshExamPage();
    }
}

void WindowControlsPlatformChannel::setWindowPrivacy(runtime::BinaryMessenger& messenger,
                                                     bool isPrivacyMode) {
    clog(QStringLiteral("WindowControlsPlatformChannel invoke: setWindowPrivacy"));
    // The flag goes out as a boolean under its own key, so one method serves for switching privacy
    // both on and off.
    runtime::EncodableMap arguments{{"isPrivacyMode", isPrivacyMode}};
    sendUnobserved(messenger, "com.kavro.windowControls", "setWindowPrivacy", std::move(arguments));
}
