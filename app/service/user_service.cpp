/*
 * Turns account and progress questions into single requests through the shared API client. The
 * methods build a query and return the client's task unchanged, so a missing value reaches the
 * caller just as the client reports it. Queries that hold nothing but the user's id share
 * userIdQuery, and the others write out their own object. Where a user id is sent it comes from
 * the caller, except in updateUserProfile, which reads the signed-in user's.
 */
#include "service/user_service.h"

#include "http/api.h"
#include "http/http.h"
#include "service/service_request.h"

using UserJson = nlohmann::ordered_json;

namespace {

JsonValue userIdQuery(const QString& userId) {
    // The double braces matter: the inner pair is a key with its value, so the result is an object
    // such as {"userId":"42"}. With single braces the library would build the two-element list
    // ["userId","42"].
    return JsonValue(UserJson{{"userId", userId.toStdString()}});
}

}  // namespace

QCoro::Task<std::optional<JsonValue>> UserService::getCountTaskStatus(QString userId) {
    return api().get<JsonValue>(QStringLiteral("/zelTestDuxue/task/countTaskStatusPC?"),
                                {.data = userIdQuery(userId)});
}

QCoro::Task<std::optional<JsonValue>> UserService::getPointDetail(int page, QString userId) {
    // Pages hold 10 entries, a size the caller can't change; page is passed on unchecked.
    const UserJson query{{"userId", userId.toStdString()}, {"page", page}, {"size", 10}};
    return api().get<JsonValue>(QStringLiteral("/zelTestDuxue/student/pointDetails?"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> UserService::getDuxuePoints(QString userId) {
    // The calls under zelTestSocial set otherTag; requests that name no tag keep the field's
    // default. Designated initializers must follow the order of declaration, so .data stays before
    // .clientTag.
    return api().get<JsonValue>(QStringLiteral("/zelTestSocial/Ranks/duxuePoints.do?"),
                                {.data = userIdQuery(userId), .clientTag = otherTag});
}

QCoro::Task<std::optional<QString>> UserService::getUserScoreTotal(QString userId) {
    // Asks for text rather than JsonValue, so the caller gets the whole reply and has to decode it
    // and look at its envelope.
    return api().getText(QStringLiteral("/nuvoPay/scores/desktop/getScoreTotal.do?"),
                         {.data = userIdQuery(userId)});
}

QCoro::Task<std::optional<JsonValue>> UserService::getDuxueComment(int page, int status,
                                                                   QString userId) {
    // Like the points list, this has a fixed page size of 10, and status and page are sent as
    // given.
    const UserJson query{
        {"userId", userId.toStdString()}, {"status", status}, {"page", page}, {"size", 10}};
    return api().get<JsonValue>(QStringLiteral("/nuvoPay/zelTestDuxueCommentsPC.do?"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> UserService::getToneAvgScores(QString userId) {
    return api().get<JsonValue>(QStringLiteral("/zelTestDuxue/student/toneAvgScores?"),
                                {.data = userIdQuery(userId)});
}

QCoro::Task<std::optional<JsonValue>> UserService::getWeekDailyMaxScores(QString userId) {
    return api().get<JsonValue>(QStringLiteral("/nuvoPay/scores/weekDailyMaxScores.do?"),
                                {.data = userIdQuery(userId)});
}

QCoro::Task<std::optional<QString>> UserService::getUserInfo(QString userId) {
    const UserJson query{{"userId", userId.toStdString()}, {"appType", 6}};
    return api().getText(QStringLiteral("/nuvoPay/Login/zelTest/v3/getInfo.do?"),
                         {.data = JsonValue(query)});
}

QCoro::Task<std::optional<QString>> UserService::updateUserProfile(QString nickName) {
    // The id isn't a parameter, so a caller can rename only the signed-in user. An empty nickName
    // is not held back here.
    const UserJson query{{"userId", serviceUserId().toStdString()},
                         {"nickName", nickName.toStdString()}};
    return api().getText(QStringLiteral("/nuvoPay/Login/zelTest/v2/changeName.do?"),
                         {.data = JsonValue(query)});
}

QCoro::Task<std::optional<QString>> UserService::bindPhone(QString userId, QString phone,
                                                           QString code) {
    const UserJson query{{"phoneNumber", phone.toStdString()},
                         {"userId", userId.toStdString()},
                         {"verificationCode", code.toStdString()}};
    // The values travel in the request's query field, not in data as in the other calls here, so
    // this post sets no data of its own.
    return api().postText(QStringLiteral("/zelTestDuxue/student/bindPhone"),
                          {.query = JsonValue(query)});
}

QCoro::Task<std::optional<QString>> UserService::getSocialUser(QString id) {
    return api().getText(
        QStringLiteral("zelTestSocial/community/getUserByDeviceId.do"),
        {.data = JsonValue(UserJson{{"deviceId", id.toStdString()}}), .clientTag = otherTag});
}

QCoro::Task<std::optional<QString>> UserService::inviteDetails(QString userId) {
    return api().getText(QStringLiteral("/zelTestSocial/Ranks/inviteDetails.do?"),
                         {.data = userIdQuery(userId), .clientTag = otherTag});
}

QCoro::Task<std::optional<QString>> UserService::userInviteInfo(QString userId) {
    return api().getText(QStringLiteral("/nuvoPay/Login/zelTest/v3/userInviteInfo.do?"),
                         {.data = userIdQuery(userId)});
}
