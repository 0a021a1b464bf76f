#pragma once

#include <QString>

class AppInfoUtils {
public:
    // "Windows" followed by the system's version text; worked out once.
    static const QString& windowsUserAgent();
    // The light HTTP stack's user agent, unencoded: "ZELTest <version name> /<windowsUserAgent>".
    static QString getAppUserAgent();
};
