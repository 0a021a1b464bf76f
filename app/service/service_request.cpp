#include "service/service_request.h"

#include "framework/service_settings.h"
#include "http/network_session.h"

HttpHeaderList ServiceHeaders::refererToken() {
    return {{QStringLiteral("referer-token"), serviceSettings().makerWebUrl}};
}

HttpHeaderList ServiceHeaders::json() {
    return {{QStringLiteral("Content-Type"), QStringLiteral("application/json")},
            {QStringLiteral("Accept"), QStringLiteral("application/json")},
            {QStringLiteral("referer"), serviceSettings().makerWebUrl}};
}

QString serviceUserId() {
    return networkSession().userId();
}
