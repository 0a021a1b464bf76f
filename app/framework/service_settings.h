#pragma once

#include <QString>

// Where the maker's services live. Read once from the environment at start (so a local run or
// the tests can point them at the loopback stand-in); every address ends in "/".
struct ServiceSettings {
    QString apiBase;         // SONARA_API_BASE: the main API host
    QString otherApiBase;    // SONARA_OTHER_API_BASE: the community, ranking and parameter host
    QString contentBase;     // SONARA_CONTENT_BASE: where stored objects are read back
    QString makerWebUrl;     // SONARA_MAKER_WEB_URL: sent as "referer-token" and "referer"
    QString testServerBase;  // SONARA_TEST_SERVER_BASE: the plain-HTTP test server

    // The built-in addresses, each replaced by its environment variable when that is set.
    static ServiceSettings fromEnvironment();
};

// A deployment setting: the environment variable `name`, or `fallback` when it is unset or empty.
QString environmentSetting(const char* name, const QString& fallback);

// The application context's settings.
const ServiceSettings& serviceSettings();
