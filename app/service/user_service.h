#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

#include "generated/json/base/json_value.h"

// The maker's calls for the user's account and progress. A JsonValue result is the envelope's
// data as decoded, a QString result the whole reply as JSON text; no value when the request
// fails.
class UserService {
public:
    static QCoro::Task<std::optional<JsonValue>> getCountTaskStatus(QString userId);
    static QCoro::Task<std::optional<JsonValue>> getPointDetail(int page, QString userId);
    static QCoro::Task<std::optional<JsonValue>> getDuxuePoints(QString userId);
    static QCoro::Task<std::optional<QString>> getUserScoreTotal(QString userId);
    static QCoro::Task<std::optional<JsonValue>> getDuxueComment(int page, int status,
                                                                 QString userId);
    static QCoro::Task<std::optional<JsonValue>> getToneAvgScores(QString userId);
    static QCoro::Task<std::optional<JsonValue>> getWeekDailyMaxScores(QString userId);
    static QCoro::Task<std::optional<QString>> getUserInfo(QString userId);
    static QCoro::Task<std::optional<QString>> updateUserProfile(QString nickName);
    static QCoro::Task<std::optional<QString>> bindPhone(QString userId, QString phone,
                                                         QString code);
    // The id is sent under "deviceId".
    static QCoro::Task<std::optional<QString>> getSocialUser(QString id);
    static QCoro::Task<std::optional<QString>> inviteDetails(QString userId);
    static QCoro::Task<std::optional<QString>> userInviteInfo(QString userId);
};
