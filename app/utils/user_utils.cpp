#include "utils/user_utils.h"

#include <array>
#include <exception>
#include <memory>
#include <utility>

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFuture>
#include <QPromise>
#include <QRandomGenerator>
#include <QTimer>

#include <nlohmann/json.hpp>

#include "constant/constant_storage.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "framework/app_context.h"
#include "framework/event_bus_util.h"
#include "framework/service_settings.h"
#include "generated/json/base/bounded_json.h"
#include "http/qv_http_manager.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/model/quick_login_model.h"
#include "new/utils/logout_gate.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "service/login_service.h"
#include "service/user_service.h"
#include "utils/clog.h"
#include "utils/lock_service.h"

namespace user_utils_detail {

using AccountJson = nlohmann::ordered_json;

// The signed-in account's profile as stored, read once.
struct StoredProfile {
    AccountJson profile;
    bool loaded = false;
};

StoredProfile& storedProfileState() {
    return AppContext::current("The stored profile").state<StoredProfile>();
}

AccountJson& storedProfile() {
    return storedProfileState().profile;
}

bool& profileLoaded() {
    return storedProfileState().loaded;
}

void reloadProfile() {
    storedProfile() = ConstantStorage(sessionStore()).get(PreferenceKeys::user);
    profileLoaded() = true;
}

void saveProfile() {
    if (storedProfile().is_object()) {
        ConstantStorage(sessionStore()).save(PreferenceKeys::user, storedProfile());
    }
}

// Sets one entry of the stored profile; a profile that is no object (nobody logged in) stays.
void setProfileEntry(const char* key, const AccountJson& value) {
    UserUtils::userProfile();
    if (!storedProfile().is_object()) {
        clog(QStringLiteral("profile update skipped, no stored profile: ") +
             QString::fromLatin1(key));
        return;
    }
    storedProfile()[key] = value;
}

QString accountValueText(const AccountJson& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

QString accountMemberText(const AccountJson& object, const char* key) {
    if (!object.is_object()) {
        return {};
    }
    const auto found = object.find(key);
    return found == object.end() ? QString() : accountValueText(*found);
}

AccountJson decodeAccountReply(const std::optional<QString>& text) {
    if (!text) {
        return AccountJson();
    }
    AccountJson decoded = BoundedJson::tryParse<AccountJson>(text->toStdString());
    return decoded.is_discarded() ? AccountJson() : decoded;
}

QString accountSha256(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

void runAfterOneSecond(std::function<void()> step) {
    QTimer::singleShot(std::chrono::seconds(1), Qt::PreciseTimer, qApp, std::move(step));
}

// The form fields of a login or registration that the two share, in their order.
struct AccountForm {
    QString phone;
    int type = 0;  // 1: a code login, 0: a password login
    QString deviceId;
    QString password;
    QString verifyCode;

    // A code login when a verification code is given.
    static AccountForm of(QString phone, QString password, const std::optional<QString>& code,
                          QString deviceId) {
        const int type = code && !code->isEmpty() ? 1 : 0;
        return {std::move(phone), type, std::move(deviceId), std::move(password),
                code.value_or(QString())};
    }

    void fillStart(DataBuild& data) const {
        data.put(QStringLiteral("phoneNumber"), phone.toStdString());
        data.put(QStringLiteral("type"), type);
        data.put(QStringLiteral("oaid"),
                 sessionStore().getString(PreferenceKeys::udId).toStdString());
        data.put(QStringLiteral("deviceId"), deviceId.toStdString());
        data.put(QStringLiteral("version"), sessionServices().appVersion.toStdString());
        data.put(QStringLiteral("password"), UserUtils::generateMd5(password).toStdString());
        data.put(QStringLiteral("verificationCode"), verifyCode.toStdString());
    }
};

QVRequestOptions accountPostOptions() {
    QVRequestOptions options;
    options.method = HttpMethod::post;
    options.requestType = RequestType::form;
    options.showToastOnError = false;
    options.isPrint = false;  // replies carry the profile
    return options;
}

QCoro::Task<void> completeLogin(UserInfo user, bool isRegister) {
    co_await UserUtil::loginSuccess(std::move(user), isRegister);
}

QString loginRefusalText(const QString& code, const QString& message) {
    static const std::array<std::pair<const char*, const char16_t*>, 5> texts{{
        {"404", u"该手机号的用户不存在"},
        {"405", u"请输入正确的密码"},
        {"407", u"验证码失效"},
        {"408", u"请输入正确的验证码"},
        {"501", u"需机构账号才可登录"},
    }};
    for (const auto& [known, text] : texts) {
        if (code == QLatin1String(known)) {
            return QString::fromUtf16(text);
        }
    }
    return message.isEmpty() ? QStringLiteral("登录失败") : message;
}

QString registerRefusalText(int code) {
    switch (code) {
        case 406:
            return QStringLiteral("该手机号已被注册");
        case 407:
            return QStringLiteral("验证码失效");
        case 408:
            return QStringLiteral("验证码错误");
        default:
            return QStringLiteral("注册失败");
    }
}

QCoro::Task<void> showLoginRefusalDialog(QString message) {
    const QStringList pieces = message.split(QStringLiteral("，"));
    const QString title =
        pieces.value(0).isEmpty() ? QStringLiteral("登录设备数量已达上限") : pieces.value(0);
    const QString text =
        pieces.size() < 2 ? QStringLiteral("请移除其他登录设备后重试") : pieces.value(1);
    if (auto* tip = sessionServices().loginTip) {
        co_await tip->showTip(title, text);
    }
}

// The device id memo: one load per context, shared by callers that arrive while it runs.
struct DeviceIdMemo {
    bool started = false;
    QFuture<QString> future;
};

DeviceIdMemo& deviceIdMemo() {
    return AppContext::current("The device id").state<DeviceIdMemo>();
}

QCoro::Task<QString> loadDeviceId() {
    SpUtil& store = sessionStore();
    const QString stored = store.getString(PreferenceKeys::windowsStableDeviceId);
    if (UserUtils::isValidDeviceId(stored)) {
        co_return stored;
    }
    QString answer;
    if (const auto& hardwareId = sessionServices().hardwareDeviceId) {
        try {
            answer = co_await hardwareId();
        } catch (const std::exception& error) {
            clog(QStringLiteral("Failed to get device ID: ") + QString::fromUtf8(error.what()));
        }
    }
    if (!UserUtils::isValidDeviceId(answer)) {
        answer = UserUtils::generateDeviceId();
        clog(QStringLiteral("Hardware device ID unavailable; generated a local fallback ID."));
    }
    store.putString(PreferenceKeys::windowsStableDeviceId, answer);
    co_return answer;
}

// Deletes the user's rows; the first failure ends it.
void clearUserTables() {
    static constexpr std::array<std::string_view, 6> tables{"ai_paper",       "dye_word_pin",
                                                            "train_ai_paper", "test_word",
                                                            "train_data",     "wrong_word_retest"};
    try {
        const auto db = sessionDatabase().database();
        for (const std::string_view table : tables) {
            DBHelper::clearTable(*db, ModelReflector::instance().classForTable(table));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("logOut: failed to clear local database: ") +
             QString::fromUtf8(error.what()));
    }
}

}  // namespace user_utils_detail

using namespace user_utils_detail;

QString registrationSalt() {
    return environmentSetting("SONARA_REGISTER_SALT", QStringLiteral("k7Rv2Q"));
}

QString UserUtils::generateMd5(const QString& text) {
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString UserUtils::registerSignature(const QString& timeStamp, const QString& phone) {
    return generateMd5(timeStamp + phone + registrationSalt());
}

QCoro::Task<bool> UserUtils::login(QString password, QString phone,
                                   std::optional<QString> verifyCode) {
    const QString deviceId = co_await getWindowsDeviceId();
    const AccountForm form = AccountForm::of(phone, password, verifyCode, deviceId);
    clog(QStringLiteral("desktop phone login request: type=") + QString::number(form.type) +
         QStringLiteral(" deviceHash=") + accountSha256(form.deviceId));

    QVRequestOptions options = accountPostOptions();
    options.data = [form](DataBuild& data) {
        form.fillStart(data);
        data.put(QStringLiteral("channelId"), "win");
    };
    QVSuccess<QuickLoginModel> success;
    success.onSuccess = [](const QuickLoginModel& reply) {
        const UserInfo& user = reply.user.value();
        clog(QStringLiteral("desktop phone login response accepted: code=") +
             accountValueText(reply.code.json()) + QStringLiteral(" userId=") + user.userId);
        sessionToast(QStringLiteral("登录成功"), 1);
        appContext().tasks().start([](UserInfo accepted) -> QCoro::Task<void> {
            co_await completeLogin(std::move(accepted), false);
            if (const auto& back = sessionServices().back) {
                back();
            }
        }(user));
    };
    const auto reply = co_await sessionHttp().request<QuickLoginModel>(
        QStringLiteral("nuvoPay/Login/zelTest/v3/login.do"), std::move(options), success);
    if (!reply || !reply->json().is_object()) {
        clog(QStringLiteral("login onSuccess null"));
        sessionToast(QStringLiteral("登录失败"), 2);
        co_return false;
    }
    const AccountJson& body = reply->json();
    const QString code = accountMemberText(body, "code");
    const QString message = accountMemberText(body, "msg");
    clog(QStringLiteral("login onSuccess code=") + code);
    if (code == u"500" && accountMemberText(body, "popup") == u"1" && !message.isEmpty()) {
        co_await showLoginRefusalDialog(message);
        co_return false;
    }
    if (code == u"200") {
        co_return true;
    }
    sessionToast(loginRefusalText(code, message), 2);
    co_return false;
}

QCoro::Task<bool> UserUtils::userRegister(QString password, QString phone, QString signature,
                                          QString timeStamp, std::optional<QString> verifyCode) {
    const QString deviceId = co_await getWindowsDeviceId();
    const AccountForm form = AccountForm::of(phone, password, verifyCode, deviceId);

    auto registered = std::make_shared<bool>(false);
    auto failure = std::make_shared<std::optional<std::pair<int, QString>>>();
    QVRequestOptions options = accountPostOptions();
    options.data = [form, timeStamp, signature](DataBuild& data) {
        form.fillStart(data);
        data.put(QStringLiteral("timeStamp"), timeStamp.toStdString());
        data.put(QStringLiteral("signature"), signature.toStdString());
        data.put(QStringLiteral("appType"), 6);
        data.put(QStringLiteral("appId"), 7);
        data.put(QStringLiteral("channelId"), "win");
    };
    options.onFail = [failure](int code, const QString& message) {
        *failure = std::make_pair(code, message);
    };
    QVSuccess<QuickLoginModel> success;
    success.onSuccess = [registered](const QuickLoginModel& reply) {
        *registered = true;
        sessionToast(QStringLiteral("注册成功"), 1);
        appContext().tasks().start(completeLogin(reply.user.value(), true));
    };
    const auto reply = co_await sessionHttp().request<QuickLoginModel>(
        QStringLiteral("nuvoPay/Login/zelTest/v3/register.do"), std::move(options), success);
    if (*failure) {
        // Without a reply the exchange failed: the server's codes do not apply.
        const QString text =
            reply ? registerRefusalText((*failure)->first) : QStringLiteral("注册失败");
        sessionToast(text, 1);
        clog(QStringLiteral("userRegister msg ") + text + QStringLiteral(" ,code ") +
             QString::number((*failure)->first));
    }
    co_return *registered;
}

void UserUtils::getVerifyCode(int type, QString phone) {
    appContext().tasks().start([](int purpose, QString number) -> QCoro::Task<void> {
        const AccountJson reply =
            decodeAccountReply(co_await LoginService::getCode(purpose, number));
        const auto code = reply.is_object() ? reply.find("code") : reply.end();
        if (!reply.is_object() || code == reply.end() || !code->is_number_integer()) {
            co_return;
        }
        switch (code->get<int>()) {
            case 200:
                sessionToast(QStringLiteral("已发送验证码"), 1);
                break;
            case 409:
                sessionToast(QStringLiteral("已发送验证码，请勿重复操作"), 1);
                break;
            case 404:
                sessionToast(QStringLiteral("该手机未被注册"), 1);
                break;
            default:
                break;
        }
    }(type, std::move(phone)));
}

QCoro::Task<void> UserUtils::logOut() {
    const LogoutGate::Hold running;
    co_await UserUtil::loginOut();
    if (const auto& forget = sessionServices().forgetLoggedOutUser) {
        co_await forget();
    }
    clog(QStringLiteral("socialUsers logOut3：") +
         (ConstantStorage(sessionStore()).get(PreferenceKeys::socialUser).is_object()
              ? QStringLiteral("stored")
              : QStringLiteral("none")));
    clog(QStringLiteral("清除用户个人资料"));
    LockService(sessionStore()).unlock();
    co_await refreshUserProfile();
    clearUserTables();
}

QCoro::Task<void> UserUtils::refreshUserProfile() {
    clog(QStringLiteral("userurils refreshUserProfile"));
    reloadProfile();
    clog(QStringLiteral("userurils refreshUserProfile userId: ") +
         accountMemberText(storedProfile(), "userId"));
    if (const auto& refreshViews = sessionServices().refreshUserViews) {
        refreshViews();
    }
    co_return;
}

void UserUtils::refreshMineHomePage() {
    EventBusUtil::getInstance().fire(EventRefreshMineHome{});
}

QCoro::Task<void> UserUtils::updateUserInfo() {
    clog(QStringLiteral("userurils updateUserInfo userId1: ") + UserUtil::user().userId);
    co_await UserUtil::getUserInfo();
    sessionBus().fire(EventUpUserSuccess{});
    co_await refreshUserProfile();
}

const nlohmann::ordered_json& UserUtils::userProfile() {
    if (!profileLoaded()) {
        reloadProfile();
    }
    return storedProfile();
}

QCoro::Task<QString> UserUtils::getSocialUserId() {
    try {
        const AccountJson reply =
            decodeAccountReply(co_await UserService::getSocialUser(UserUtil::user().userId));
        if (reply.is_object() && reply.contains("userId")) {
            const AccountJson& id = reply["userId"];
            const int64_t value =
                id.is_string() ? std::stoll(id.get<std::string>()) : id.get<int64_t>();
            updateCommunityUserId(value);
            co_return QString::number(value);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getSocialUserId error: ") + QString::fromUtf8(error.what()));
    }
    co_return QString();
}

void UserUtils::updateCommunityUserId(int64_t id) {
    setProfileEntry("CommunityUserId", id);
    if (storedProfile().is_object()) {
        ConstantStorage constants(sessionStore());
        constants.save(PreferenceKeys::user, storedProfile());
        constants.save(PreferenceKeys::socialUser, storedProfile());
    }
}

QString UserUtils::getUserSocialPortrait() {
    const AccountJson social = ConstantStorage(sessionStore()).get(PreferenceKeys::socialUser);
    clog(QStringLiteral("socialUserProfile ") +
         (social.is_object() ? QStringLiteral("true") : QStringLiteral("false")));
    const QString avatar = accountMemberText(social, "onlineAvatar");
    if (!avatar.isEmpty()) {
        return avatar;
    }
    return serviceSettings().contentBase +
           QStringLiteral("zeltest/picture/profile_img_default_gray.png");
}

bool UserUtils::isValidDeviceId(const QString& id) {
    QString stripped = id.trimmed();
    stripped.remove(u'-');
    return !stripped.trimmed().isEmpty();
}

QString UserUtils::generateDeviceId() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), 16);
    bytes[6] = char((uchar(bytes[6]) & 0x0F) | 0x40);
    bytes[8] = char((uchar(bytes[8]) & 0x3F) | 0x80);
    const QString hex = QString::fromLatin1(bytes.toHex());
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) +
           u'-' + hex.mid(20, 12);
}

QCoro::Task<QString> UserUtils::getWindowsDeviceId() {
    DeviceIdMemo& memo = deviceIdMemo();
    if (memo.started) {
        co_return co_await memo.future;
    }
    auto promise = std::make_shared<QPromise<QString>>();
    memo.started = true;
    memo.future = promise->future();
    promise->start();
    const QString id = co_await loadDeviceId();
    promise->addResult(id);
    promise->finish();
    co_return id;
}

void UserUtils::resetDeviceIdMemo() {
    deviceIdMemo() = DeviceIdMemo{};
}

QCoro::Task<std::optional<QString>> UserUtils::getDeviceCode() {
    const QString deviceId = co_await getWindowsDeviceId();
    QVRequestOptions options;
    options.requestType = RequestType::form;
    options.showToastOnError = false;
    options.isDirectReturn = true;
    options.data = [deviceId](DataBuild& data) {
        data.put(QStringLiteral("deviceId"), deviceId.toStdString());
    };
    auto pending = sessionHttp().getRequest<JsonValue>(
        QStringLiteral("zelTestDuxue/device/deviceCode"), std::move(options));
    const auto reply = co_await std::move(pending);
    if (reply && reply->json().is_object() && reply->json().value("code", AccountJson()) == 200) {
        co_return accountMemberText(reply->json(), "data");
    }
    co_return std::nullopt;
}

QCoro::Task<void> UserUtils::updateUserName(QString nickName) {
    UserUpdate update;
    update.userName = nickName;
    co_await UserUtil::updateUser(std::move(update));
    setProfileEntry("nickName", nickName.toStdString());
    saveProfile();
    runAfterOneSecond([] {
        try {
            if (const auto& refreshViews = sessionServices().refreshUserViews) {
                refreshViews();
            }
        } catch (const std::exception& error) {
            clog(QStringLiteral("updateUserName delayed error: ") +
                 QString::fromUtf8(error.what()));
        }
    });
}

QCoro::Task<bool> UserUtils::editPassword(QString phone, QString md5Password, QString code) {
    const AccountJson reply = decodeAccountReply(
        co_await LoginService::editPassword(1, phone, md5Password, QString(), code));
    const QString replyCode = accountMemberText(reply, "code");
    if (replyCode == u"200") {
        updateUserPassWord();
        sessionToast(QStringLiteral("设置密码成功"), 1);
        co_return true;
    }
    if (replyCode == u"407" || replyCode == u"408") {
        sessionToast(QStringLiteral("请输入正确的验证码"), 1);
        co_return false;
    }
    sessionToast(QStringLiteral("设置失败"), 1);
    co_return false;
}

void UserUtils::updateUserPassWord() {
    setProfileEntry("hp", false);
    saveProfile();
}

QCoro::Task<std::optional<QString>> UserUtils::bindPhone(QString phone, QString code) {
    const AccountJson reply =
        decodeAccountReply(co_await UserService::bindPhone(UserUtil::user().userId, phone, code));
    const auto replyCode = reply.is_object() ? reply.find("code") : reply.end();
    if (reply.is_object() && replyCode != reply.end() && replyCode->is_number() &&
        *replyCode == 200) {
        ConstantStorage(sessionStore()).save(PreferenceKeys::phoneNumber, phone.toStdString());
        UserUpdate update;
        update.phone = phone;
        appContext().tasks().start(UserUtil::updateUser(std::move(update)));
        updateUserPhoneNumber(phone);
        sessionToast(QStringLiteral("绑定手机号成功"), 1);
        co_return accountMemberText(reply, "replaceUserId");
    }
    const QString message = accountMemberText(reply, "msg");
    sessionToast(message.isEmpty() ? QStringLiteral("绑定手机号失败") : message, 1);
    co_return std::nullopt;
}

void UserUtils::updateUserPhoneNumber(const QString& phone) {
    UserUpdate update;
    update.phone = phone;
    appContext().tasks().start(UserUtil::updateUser(std::move(update)));
    setProfileEntry("phoneNumber", phone.toStdString());
    saveProfile();
}

QCoro::Task<std::vector<InviteUserDetail>> UserUtils::inviteDetails() {
    std::vector<InviteUserDetail> details;
    try {
        const AccountJson reply =
            decodeAccountReply(co_await UserService::inviteDetails(UserUtil::user().userId));
        if (reply.is_object() && reply.value("code", AccountJson()) == 200 &&
            reply.contains("data") && reply["data"].is_array()) {
            for (const AccountJson& element : reply["data"]) {
                details.push_back(InviteUserDetail::fromJson(element));
            }
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("inviteDetails error: ") + QString::fromUtf8(error.what()));
        details.clear();
    }
    co_return details;
}

QCoro::Task<UserInviteInfoModel> UserUtils::userInviteInfo() {
    try {
        const AccountJson reply =
            decodeAccountReply(co_await UserService::userInviteInfo(UserUtil::user().userId));
        if (reply.is_object() && reply.value("code", AccountJson()) == 200) {
            co_return UserInviteInfoModel::fromJson(reply.value("data", AccountJson()));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("userInviteInfo error: ") + QString::fromUtf8(error.what()));
    }
    co_return UserInviteInfoModel{};
}

QString UserUtils::getUserPortrait() {
    const UserInfo user = UserUtil::user();
    if (user.userId.isEmpty()) {
        return QStringLiteral("assets/image/home/profile_img_default_gray@2x.png");
    }
    return user.onlineAvatar.isEmpty() ? QStringLiteral("avatar0@3x.png") : user.onlineAvatar;
}

bool UserUtils::getHavePassword() {
    const AccountJson& profile = userProfile();
    if (!profile.is_object() || !profile.contains("hp") || !profile["hp"].is_boolean()) {
        return true;
    }
    return profile["hp"].get<bool>();
}

QString UserUtils::getUserPhone() {
    const QString phone = UserUtil::phone();
    return phone.isEmpty() ? QStringLiteral("暂未绑定手机号") : phone;
}

QString UserUtils::getUserPhone2() {
    return UserUtil::phone();
}

bool UserUtils::getUserSign() {
    QDateTime signedAt = QDateTime::fromString(UserUtil::signDate(), Qt::ISODateWithMs);
    if (!signedAt.isValid()) {
        signedAt =
            QDateTime::fromString(UserUtil::signDate(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return signedAt.isValid() && signedAt.toLocalTime().date() == QDate::currentDate();
}

int64_t UserUtils::getSignNum() {
    return UserUtil::user().signNum;
}

namespace {

struct LoginPageSlot {
    UserUtils::LoginPageOpener opener;
};

}  // namespace

void UserUtils::setLoginPageOpener(LoginPageOpener opener) {
    appContext().state<LoginPageSlot>().opener = std::move(opener);
}

QCoro::Task<void> UserUtils::goLoginPage(LoginEntryType entryType) {
    const LoginPageOpener opener = appContext().state<LoginPageSlot>().opener;
    if (!opener) {
        clog(QStringLiteral("no login page is registered"));
        co_return;
    }
    co_await opener(entryType);
}
