#include "new/utils/user_util.h"

#include <array>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "framework/app_context.h"
#include "framework/event_bus_util.h"
#include "generated/json/base/bounded_json.h"
#include "http/http.h"
#include "http/qv_http_manager.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "manager/idle_timeout_manager.h"
#include "manager/midnight_reload.h"
#include "new/model/get_binding_model.h"
#include "new/model/user_by_device_id_model.h"
#include "new/utils/logout_gate.h"
#include "new/utils/provinces.h"
#include "new/utils/session_services.h"
#include "service/word_pinyin_match_service.h"
#include "utils/clog.h"
#include "utils/lock_service.h"

namespace user_session_detail {

using UserJson = nlohmann::ordered_json;

const QString kGetInfoPath = QStringLiteral("nuvoPay/Login/zelTest/v3/getInfo.do");

ConstantStorage sessionConstants() {
    return ConstantStorage(sessionStore());
}

// The login in flight is still the session that started it.
class SessionTicket {
public:
    SessionTicket() : generation_(sessionAccountSteps().sessionGeneration()) {}

    bool isCurrent(const char* step) const {
        if (sessionAccountSteps().sessionGeneration() == generation_) {
            return true;
        }
        clog(QStringLiteral("desktop login stopped, session ended before: ") +
             QString::fromLatin1(step) + QStringLiteral(" generation=") +
             QString::number(generation_));
        return false;
    }
    uint64_t generation() const { return generation_; }

private:
    uint64_t generation_;
};

// A user-info answer as the session reads it.
struct UserInfoAnswer {
    std::optional<UserInfo> user;  // the answer's data when the request succeeded
    bool succeeded = false;
    int failCode = 0;
    QString failMessage;
};

QCoro::Task<UserInfoAnswer> requestUserInfo(QString userId, bool addDefaultParam) {
    auto answer = std::make_shared<UserInfoAnswer>();
    QVRequestOptions options;
    options.addDefaultParam = addDefaultParam;
    options.showToastOnError = false;
    options.isPrint = false;
    options.data = [userId](DataBuild& data) {
        data.put(QStringLiteral("userId"), userId.toStdString());
        data.put(QStringLiteral("appType"), 6);
    };
    options.onFail = [answer](int code, const QString& message) {
        answer->failCode = code;
        answer->failMessage = message;
    };
    auto pending = sessionHttp().getRequest<JsonValue>(kGetInfoPath, options);
    const auto reply = co_await std::move(pending);
    if (!reply || !reply->json().is_object()) {
        co_return *answer;
    }
    const UserJson& body = reply->json();
    const auto code = body.find("code");
    if (code == body.end() || !code->is_number() || *code != 200) {
        answer->failCode = code != body.end() && code->is_number() ? code->get<int>() : 0;
        answer->failMessage = QString::fromStdString(body.value("msg", std::string()));
        co_return *answer;
    }
    answer->succeeded = true;
    const auto data = body.find("data");
    if (data != body.end() && data->is_object()) {
        answer->user = UserInfo::fromJson(*data);
    }
    co_return *answer;
}

QString userIdForLog(const UserInfo& user) {
    return QStringLiteral("userId=") + user.userId;
}

// The record of the login answer stands when the profile cannot be had.
QCoro::Task<void> keepLoginRecord(const UserInfo& loginUser) {
    co_await UserUtil::saveUser(loginUser);
    sessionConstants().save(PreferenceKeys::user, loginUser.toJson());
}

void requestSocialUserId() {
    appContext().tasks().start(sessionAccountSteps().getSocialUserId());
}

QCoro::Task<void> loadWordPinyinMatchList() {
    QVRequestOptions options;
    options.requestType = RequestType::form;
    options.showToastOnError = false;
    options.isDirectReturn = true;
    options.onFail = [](int code, const QString& message) {
        clog(QStringLiteral("getWordPinyinMatchlistListAll error: ") + QString::number(code) +
             u' ' + message);
    };
    auto pending = sessionHttp().postRequest<JsonValue>(
        QStringLiteral("zelTestDuxue/zelTestScore/getWordPinyinMatchlistListAll"), options);
    const auto reply = co_await std::move(pending);
    if (reply && reply->json().is_object() && reply->json().contains("data")) {
        WordPinyinMatchService::instance().updateMatchList(reply->json()["data"]);
    }
}

void armIdleTimeout(const UserInfo& loginUser) {
    IdleTimeoutManager& idle = sessionIdle();
    idle.setOnTimeout([&idle] {
        clog(QStringLiteral("desktop idle timeout: userId=") + UserUtil::user().userId +
             QStringLiteral(" minutes=") + QString::number(idle.timeoutMinutes()));
        sessionToast(QStringLiteral("登录已过期，请重新登录"), 1);
        appContext().tasks().start(sessionAccountSteps().logOut());
        if (const auto& offAllNamed = sessionServices().offAllNamed) {
            offAllNamed(QStringLiteral("/main"));
        }
    });
    const QString idleText = loginUser.duxueParam ? loginUser.duxueParam->idleTimeout : QString();
    bool isNumber = false;
    const qlonglong minutes = idleText.trimmed().toLongLong(&isNumber);
    if (isNumber && minutes > 0) {
        idle.start(minutes);
    }
}

bool isUserInfoCurrent(uint64_t generation, const QString& userId) {
    if (sessionAccountSteps().sessionGeneration() == generation) {
        return true;
    }
    clog(QStringLiteral("desktop user info ignored stale response: userId=") + userId +
         QStringLiteral(" generation=") + QString::number(generation));
    return false;
}

}  // namespace user_session_detail

using namespace user_session_detail;

UserInfo UserUtil::user() {
    try {
        if (const auto stored = sessionStore().getObject(PreferenceKeys::userInfo)) {
            return UserInfo::fromJson(*stored);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("stored user unreadable: ") + QString::fromUtf8(error.what()));
    }
    return UserInfo{};
}

bool UserUtil::isLogin() {
    return !user().userId.isEmpty();
}

QString UserUtil::userName() {
    const UserInfo stored = user();
    if (!stored.nickName.isEmpty()) {
        return stored.nickName;
    }
    if (!stored.userId.isEmpty()) {
        return QStringLiteral("user") + stored.userId.right(6);
    }
    return QStringLiteral("user");
}

QString UserUtil::avatar() {
    return user().onlineAvatar;
}

bool UserUtil::havePhone() {
    return user().havePhone;
}

QString UserUtil::phone() {
    return user().phone;
}

QString UserUtil::studentNumber() {
    return user().studentNumber;
}

QString UserUtil::studentName() {
    return user().studentName;
}

QString UserUtil::signDate() {
    return user().signDate;
}

double UserUtil::baseScore() {
    return user().baseScore;
}

bool UserUtil::isDuXue() {
    return user().duxueUserOrg > 0;
}

int64_t UserUtil::duXueId() {
    return user().duxueUserOrg;
}

int64_t UserUtil::studentDuration() {
    return user().duxueTotalStudyDuration;
}

GetInfoDataDuxueParam UserUtil::duXueParam() {
    return user().duxueParam.value_or(GetInfoDataDuxueParam{});
}

QCoro::Task<void> UserUtil::loginSuccess(UserInfo loginUser, bool isRegister) {
    if (LogoutGate::isLogoutRunning()) {
        clog(QStringLiteral("desktop login waits for the logout in flight: userId=") +
             loginUser.userId);
        co_await LogoutGate::waitForLogout();
    }
    sessionAccountSteps().resetSession(QStringLiteral("login response accepted"));
    // The login's preferences reach the disk together, once, when it ends.
    const SpUtil::SaveBatch preferenceSaves(sessionStore());
    const SessionTicket ticket;
    sessionIdle()._stop();

    UserInfoAnswer answer = co_await requestUserInfo(loginUser.userId, true);
    if (!ticket.isCurrent("user info")) {
        co_return;
    }
    if (answer.succeeded && answer.user) {
        UserInfo profile = std::move(*answer.user);
        co_await getPhone(profile);
        if (!ticket.isCurrent("phone")) {
            co_return;
        }
        co_await getAvatar(profile, isRegister);
        if (!ticket.isCurrent("avatar")) {
            co_return;
        }
        co_await saveUser(profile);
        sessionConstants().save(PreferenceKeys::user, profile.toJson());
        requestSocialUserId();
    } else {
        if (answer.succeeded) {
            clog(QStringLiteral("获取用户信息失败:null"));
        } else {
            clog(QStringLiteral("获取用户信息失败 onFailSync ") + QString::number(answer.failCode) +
                 QStringLiteral(" ,") + answer.failMessage);
        }
        co_await keepLoginRecord(loginUser);
    }
    ConstantStorage constants = sessionConstants();
    constants.save(PreferenceKeys::phoneNumber, loginUser.phone.toStdString());
    constants.save(PreferenceKeys::deviceId,
                   sessionStore().getString(PreferenceKeys::uuId).toStdString());

    if (const auto& openDatabase = sessionServices().openDatabase) {
        co_await openDatabase();
        if (!ticket.isCurrent("database")) {
            co_return;
        }
    }
    LockService(sessionStore()).unlock();
    co_await sessionAccountSteps().refreshUserProfile();
    if (!ticket.isCurrent("profile")) {
        co_return;
    }
    co_await loadWordPinyinMatchList();
    if (!ticket.isCurrent("pinyin match list")) {
        co_return;
    }
    if (const auto& initAppData = sessionServices().initAppData) {
        co_await initAppData();
        if (!ticket.isCurrent("user data")) {
            co_return;
        }
    }
    if (const auto& preload = sessionServices().preloadExamChapters) {
        preload();
    }
    sessionBus().fire(EventUpInviteUser{});
    sessionBus().fire(EventLoginSuccess{});
    if (const auto& logUpload = sessionServices().currentLogUpload) {
        logUpload(duXueParam().ossLogEnabled);
    }
    armIdleTimeout(loginUser);
    if (const auto& offAllNamed = sessionServices().offAllNamed) {
        offAllNamed(QStringLiteral("/mainWin"));
    }
}

QCoro::Task<void> UserUtil::loginOut() {
    sessionAccountSteps().resetSession(QStringLiteral("logout"));
    sessionIdle()._stop();
    sessionMidnight().cancel();
    if (const auto& logUpload = sessionServices().currentLogUpload) {
        logUpload(false);
    }
    SpUtil& store = sessionStore();
    for (const QLatin1String key : {PreferenceKeys::userInfo, PreferenceKeys::region,
                                    PreferenceKeys::regionPy, PreferenceKeys::paperType}) {
        store.remove(key);
    }
    if (const auto& clearUserData = sessionServices().clearUserData) {
        co_await clearUserData();
    }
    ConstantStorage constants = sessionConstants();
    for (const QLatin1String key :
         {PreferenceKeys::user, PreferenceKeys::deviceId, PreferenceKeys::socialUser}) {
        constants.remove(key);
    }
    try {
        for (const QString& tag : {commonTag, otherTag}) {
            if (const auto client = httpClients().lookup(tag)) {
                client->removeDefaultHeader(QStringLiteral("User-Agent"));
                client->removeDefaultHeader(QStringLiteral("Authorization"));
            }
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("loginOut: removing the client headers failed: ") +
             QString::fromUtf8(error.what()));
    }
    sessionBus().fire(EventLoginOut{});
}

QCoro::Task<void> UserUtil::getUserInfo(QString replaceUserId) {
    const QString userId = replaceUserId.isEmpty() ? user().userId : replaceUserId;
    if (userId.isEmpty()) {
        co_return;
    }
    const uint64_t generation = sessionAccountSteps().sessionGeneration();
    // The profile's preferences reach the disk together, once, when the refresh ends.
    const SpUtil::SaveBatch preferenceSaves(sessionStore());
    UserInfoAnswer answer = co_await requestUserInfo(userId, false);
    if (!answer.succeeded || !isUserInfoCurrent(generation, userId)) {
        co_return;
    }
    if (!answer.user) {
        clog(QStringLiteral("获取用户信息失败:null"));
        co_return;
    }
    UserInfo profile = std::move(*answer.user);
    co_await getPhone(profile);
    co_await getAvatar(profile, false);
    if (!isUserInfoCurrent(generation, userId)) {
        co_return;
    }
    co_await saveUser(profile);
    if (!isUserInfoCurrent(generation, userId)) {
        co_return;
    }
    UserUpdate update;
    update.studentName = profile.studentName;
    co_await updateUser(std::move(update));
    if (!isUserInfoCurrent(generation, userId)) {
        co_return;
    }
    sessionConstants().save(PreferenceKeys::user, profile.toJson());
    requestSocialUserId();
}

QCoro::Task<void> UserUtil::updateUser(UserUpdate update) {
    UserInfo stored = user();
    if (update.phone) {
        stored.phone = *update.phone;
        stored.havePhone = true;
    }
    if (update.userName) {
        stored.nickName = *update.userName;
    }
    if (update.studentName) {
        stored.studentName = *update.studentName;
    }
    if (update.onlineAvatar) {
        stored.onlineAvatar = *update.onlineAvatar;
    }
    if (update.region) {
        stored.region = *update.region;
    }
    co_await saveUser(std::move(stored));
    sessionBus().fire(EventUpUserSuccess{});
}

std::pair<QString, QString> UserUtil::regionNames(const QString& region) {
    QString name = region.trimmed();
    QString pinyin = name;
    for (const ProvinceEntry& entry : kProvinces) {
        if (name == QString::fromUtf16(entry.name)) {
            pinyin = QString::fromLatin1(entry.pinyin);
            break;
        }
    }
    for (const ProvinceEntry& entry : kProvinces) {
        if (pinyin == QLatin1String(entry.pinyin)) {
            name = QString::fromUtf16(entry.name);
            break;
        }
    }
    return {name, pinyin};
}

QCoro::Task<void> UserUtil::saveUser(UserInfo record) {
    clog(QStringLiteral("保存用户信息:") + userIdForLog(record));
    SpUtil& store = sessionStore();
    store.putObject(PreferenceKeys::userInfo, record.toJson());
    const auto [name, pinyin] = regionNames(record.region);
    if (store.getString(PreferenceKeys::region) == name &&
        store.getString(PreferenceKeys::regionPy) == pinyin) {
        co_return;
    }
    store.putString(PreferenceKeys::region, name);
    store.putString(PreferenceKeys::regionPy, pinyin);
    if (name.isEmpty() && store.getInt(PreferenceKeys::paperType) == 1) {
        store.putInt(PreferenceKeys::paperType, 0);
    }
    sessionBus().fire(EventSetRegion{name, pinyin});
}

QCoro::Task<void> UserUtil::getPhone(UserInfo& record) {
    if (!record.havePhone) {
        co_return;
    }
    const QString userId = record.userId;
    QVRequestOptions options;
    options.isPrint = false;
    options.data = [userId](DataBuild& data) {
        data.put(QStringLiteral("userId"), userId.toStdString());
    };
    QString phone;
    QVSuccess<GetBindingModel> success;
    success.onSuccess = [&phone](const GetBindingModel& bindings) {
        for (const GetBindingData& binding : bindings.data) {
            if (binding.title == u"手机号码") {
                phone = binding.info;
                return;
            }
        }
    };
    co_await sessionHttp().getRequest<GetBindingModel>(
        QStringLiteral("nuvoPay/Login/zelTest/v2/getBinding.do"), std::move(options), success);
    if (!phone.isEmpty()) {
        record.phone = phone;
    }
}

namespace user_session_detail {

// The raw reply of a community call, decoded when it holds JSON text.
std::optional<UserJson> socialReplyJson(const std::optional<JsonValue>& reply) {
    if (!reply) {
        return std::nullopt;
    }
    const UserJson& body = reply->json();
    if (body.is_string()) {
        const std::string text = body.get<std::string>();
        if (text.empty()) {
            return std::nullopt;
        }
        UserJson decoded = BoundedJson::tryParse<UserJson>(text);
        return decoded.is_discarded() ? std::nullopt : std::optional<UserJson>(decoded);
    }
    if (body.is_null() || (body.is_object() && body.empty())) {
        return std::nullopt;
    }
    return body;
}

QVRequestOptions socialRequestOptions(std::function<void(DataBuild&)> fill) {
    QVRequestOptions options;
    options.otherUrl = true;
    options.isDirectReturn = true;
    options.isPrint = false;  // the community record of the user
    options.showToastOnError = false;
    options.data = std::move(fill);
    return options;
}

}  // namespace user_session_detail

using namespace user_session_detail;

QCoro::Task<void> UserUtil::getAvatar(UserInfo& record, bool registerAgain) {
    const QString userId = record.userId;
    QVRequestOptions options = socialRequestOptions(
        [userId](DataBuild& data) { data.put(QStringLiteral("deviceId"), userId.toStdString()); });
    auto pending = sessionHttp().getRequest<JsonValue>(
        QStringLiteral("zelTestSocial/community/getUserByDeviceId.do"), std::move(options));
    const auto reply = socialReplyJson(co_await std::move(pending));
    if (reply && reply->is_object()) {
        try {
            record.onlineAvatar = UserByDeviceIdModel::fromJson(*reply).onlineAvatar;
        } catch (const std::exception& error) {
            clog(QStringLiteral("getAvatar: unreadable community user: ") +
                 QString::fromUtf8(error.what()));
        }
    }
    if (!record.userId.isEmpty() && !registerAgain && reply) {
        co_return;
    }
    co_await addUser(record);
}

QCoro::Task<void> UserUtil::addUser(UserInfo record) {
    const QString userId = record.userId;
    const QString nickName = record.nickName;
    QVRequestOptions options = socialRequestOptions([userId, nickName](DataBuild& data) {
        data.put(QStringLiteral("deviceId"), userId.toStdString());
        data.put(QStringLiteral("username"), nickName.toStdString());
        data.put(QStringLiteral("onlineAvatar"), "");
        data.put(QStringLiteral("mockLevel"), 0);
        data.put(QStringLiteral("testNum"), 0);
    });
    auto pending = sessionHttp().getRequest<JsonValue>(
        QStringLiteral("zelTestSocial/community/addUser.do"), std::move(options));
    const auto reply = socialReplyJson(co_await std::move(pending));
    if (reply) {
        sessionConstants().save(PreferenceKeys::socialUser, *reply);
    }
}
