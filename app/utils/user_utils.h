#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/invite_user_detail.h"
#include "entity/user_invite_info.h"
#include "new/enums/login_entry_type.h"

// The registration salt: a deployment setting (SONARA_REGISTER_SALT).
QString registrationSalt();

// Account helpers beside the session: login, registration, logout, the stored profile ("user"),
// the stable device id of this PC, password, phone and invitations.
class UserUtils {
public:
    // A code login when verifyCode is given and not empty.
    static QCoro::Task<bool> login(QString password, QString phone,
                                   std::optional<QString> verifyCode = std::nullopt);
    static QCoro::Task<bool> userRegister(QString password, QString phone, QString signature,
                                          QString timeStamp,
                                          std::optional<QString> verifyCode = std::nullopt);
    // MD5 of the UTF-8 bytes as 32 lower-case hexadecimal digits.
    static QString generateMd5(const QString& text);
    // The registration signature: MD5 of time stamp, phone and salt.
    static QString registerSignature(const QString& timeStamp, const QString& phone);
    // Returns at once; the reply shows as a toast.
    static void getVerifyCode(int type, QString phone);
    // Pushes the phone login page on the current navigator; completes when that page is done.
    static QCoro::Task<void> goLoginPage(LoginEntryType entryType = LoginEntryType::normal);
    // The account helpers know no page: the login page installs how it is opened.
    using LoginPageOpener = std::function<QCoro::Task<void>(LoginEntryType entryType)>;
    static void setLoginPageOpener(LoginPageOpener opener);

    // The full logout; completes when the session and the user's rows are cleared.
    static QCoro::Task<void> logOut();
    static QCoro::Task<void> refreshUserProfile();
    static QCoro::Task<void> updateUserInfo();
    // Raises the personal centre's reload counter.
    static void refreshMineHomePage();

    static QCoro::Task<QString> getSocialUserId();
    static void updateCommunityUserId(int64_t id);
    static QString getUserSocialPortrait();

    // One id per PC, loaded once per process: the stored one, the host's, or a generated one.
    static QCoro::Task<QString> getWindowsDeviceId();
    static QCoro::Task<std::optional<QString>> getDeviceCode();
    // Whether a stored or reported id carries anything besides dashes and blanks.
    static bool isValidDeviceId(const QString& id);
    // A random version-4 UUID in lower case.
    static QString generateDeviceId();

    static QCoro::Task<void> updateUserName(QString nickName);
    static QCoro::Task<bool> editPassword(QString phone, QString md5Password, QString code);
    static void updateUserPassWord();
    // The server's replacing user id (may be empty) once the phone is bound; none on failure.
    static QCoro::Task<std::optional<QString>> bindPhone(QString phone, QString code);
    static void updateUserPhoneNumber(const QString& phone);

    static QCoro::Task<std::vector<InviteUserDetail>> inviteDetails();
    static QCoro::Task<UserInviteInfoModel> userInviteInfo();

    static QString getUserPortrait();
    static bool getHavePassword();
    static QString getUserPhone();
    static QString getUserPhone2();
    static bool getUserSign();
    static int64_t getSignNum();

    // The stored profile ("user"), read on first use and at each refresh.
    static const nlohmann::ordered_json& userProfile();

    // Forgets the memo of the device id (a fresh process).
    static void resetDeviceIdMemo();
};
