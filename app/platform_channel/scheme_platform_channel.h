#pragma once

#include <QCoroTask>
#include <QString>

namespace runtime {
class BinaryMessenger;
}  // namespace runtime

// Opens another application by a URL scheme ("com.kavro.scheme"). No desktop library handles the
// channel, so a call fails for want of a handler (MissingPluginError); a handler's error or an
// empty reply gives false.
class SchemePlatformChannel {
public:
    static QCoro::Task<bool> openWeChat(runtime::BinaryMessenger& messenger);
    static QCoro::Task<bool> openScheme(runtime::BinaryMessenger& messenger, QString url);
};
