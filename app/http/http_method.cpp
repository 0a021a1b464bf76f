/*
 * Gives fixed texts for the two enums; whatever is not get or json takes the other name, so a new
 * enumerator needs its own case.
 */
#include "http/http_method.h"

QString httpMethodName(HttpMethod method) {
    return method == HttpMethod::get ? QStringLiteral("get") : QStringLiteral("post");
}

QString httpMethodText(HttpMethod method) {
    return QStringLiteral("HttpMethod.") + httpMethodName(method);
}

QString requestTypeText(RequestType type) {
    return type == RequestType::json ? QStringLiteral("RequestType.json")
                                     : QStringLiteral("RequestType.form");
}
