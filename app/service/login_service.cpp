/*
 * Passes three account requests to the shared API object and returns its task for the reply's
 * text. All of them carry the referer token headers. The two lookups use getText with their fields
 * as data, while the password change uses postText with its fields as query.
 */
#include "service/login_service.h"

#include "http/api.h"
#include "service/service_request.h"

using LoginServiceJson = nlohmann::ordered_json;

QCoro::Task<std::optional<QString>> LoginService::getCode(int type, QString phone) {
    // The phone number is sent as text, which keeps leading zeros and a plus sign; `type` is a
    // number.
    const LoginServiceJson query{{"phoneNumber", phone.toStdString()}, {"type", type}};
    return api().getText(QStringLiteral("/nuvoPay/Login/zelTest/v2/sendSms.do"),
                         {.data = JsonValue(query), .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<std::optional<QString>> LoginService::checkRegistrations(QString phone) {
    return api().getText(QStringLiteral("/nuvoPay/Login/zelTest/v3/checkRegistrations.do"),
                         {.data = JsonValue(LoginServiceJson{{"phoneNumber", phone.toStdString()}}),
                          .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<std::optional<QString>> LoginService::editPassword(int type, QString phone,
                                                               QString password,
                                                               QString oldPassword, QString code) {
    // All five keys are sent for either `type`, so the caller passes an empty string for whichever
    // of `oldPassword` and `code` does not apply.
    const LoginServiceJson query{{"type", type},
                                 {"phoneNumber", phone.toStdString()},
                                 {"password", password.toStdString()},
                                 {"oldPassword", oldPassword.toStdString()},
                                 {"verificationCode", code.toStdString()}};
    return api().postText(QStringLiteral("/nuvoPay/Login/zelTest/v2/editPassword.do"),
                          {.headers = ServiceHeaders::refererToken(), .query = JsonValue(query)});
}
