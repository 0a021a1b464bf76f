#include "framework/service_settings.h"

#include <QtGlobal>

#include "framework/app_context.h"

QString environmentSetting(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

namespace {

QString serviceSettingFromEnvironment(const char* name, const QString& fallback) {
    QString value = environmentSetting(name, fallback);
    if (!value.endsWith(u'/')) {
        value += u'/';
    }
    return value;
}

}  // namespace

ServiceSettings ServiceSettings::fromEnvironment() {
    ServiceSettings settings;
    settings.apiBase = serviceSettingFromEnvironment("SONARA_API_BASE",
                                                     QStringLiteral("https://api.kavro.example/"));
    settings.otherApiBase = serviceSettingFromEnvironment(
        "SONARA_OTHER_API_BASE", QStringLiteral("https://social.kavro.example/"));
    settings.contentBase = serviceSettingFromEnvironment(
        "SONARA_CONTENT_BASE", QStringLiteral("https://content.kavro.example/"));
    settings.makerWebUrl = serviceSettingFromEnvironment(
        "SONARA_MAKER_WEB_URL", QStringLiteral("https://www.kavro.example/"));
    settings.testServerBase = serviceSettingFromEnvironment(
        "SONARA_TEST_SERVER_BASE", QStringLiteral("http://192.168.1.100:8080/"));
    return settings;
}

const ServiceSettings& serviceSettings() {
    return AppContext::current("The service settings").settings();
}
