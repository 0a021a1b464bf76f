#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

// The maker's calls for the SMS code, the registration check and the password change. Each
// result is the whole reply as JSON text; no value when the request fails.
class LoginService {
public:
    // `type` is the purpose number of the screen (0, 1 or 2).
    static QCoro::Task<std::optional<QString>> getCode(int type, QString phone);
    static QCoro::Task<std::optional<QString>> checkRegistrations(QString phone);
    // `type` 1 with an SMS code, 0 with the old password; `password` is the new password's
    // digest.
    static QCoro::Task<std::optional<QString>> editPassword(int type, QString phone,
                                                            QString password, QString oldPassword,
                                                            QString code);
};
