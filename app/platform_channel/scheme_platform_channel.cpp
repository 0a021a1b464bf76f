/*
 * Both calls log, pack a single "url" argument into a map and await a boolean reply through the
 * same helper.
 */
#include "platform_channel/scheme_platform_channel.h"

#include "plugins/channels/platform_channel_call.h"
#include "utils/clog.h"

QCoro::Task<bool> SchemePlatformChannel::openWeChat(runtime::BinaryMessenger& messenger) {
    clog(QStringLiteral("invoke: openWeChat url "));
    runtime::EncodableMap arguments{{"url", std::string()}};
    co_return co_await invokeBool(messenger, "com.kavro.scheme", "openWeChat",
                                  std::move(arguments));
}

// The url is taken by value, so the coroutine keeps its own copy while suspended; the messenger is
// a reference and must outlive the call.
QCoro::Task<bool> SchemePlatformChannel::openScheme(runtime::BinaryMessenger& messenger,
                                                    QString url) {
    clog(QStringLiteral("invoke: openScheme url ") + url);
    runtime::EncodableMap arguments{{"url", url.toStdString()}};
    co_return co_await invokeBool(messenger, "com.kavro.scheme", "openScheme",
                                  std::move(arguments));
}
