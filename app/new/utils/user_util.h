#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

#include "new/model/get_info_model.h"

// The fields updateUser can change; each applied only when given.
struct UserUpdate {
    std::optional<QString> onlineAvatar;
    std::optional<QString> phone;
    std::optional<QString> region;
    std::optional<QString> studentName;
    std::optional<QString> userName;
};

// The session of the logged-in learner. The record lives in the preference store under
// "userInfo" and is read afresh at every access.
class UserUtil {
public:
    static UserInfo user();
    static bool isLogin();
    static QString userName();
    static QString avatar();
    static bool havePhone();
    static QString phone();
    static QString studentNumber();
    static QString studentName();
    static QString signDate();
    static double baseScore();
    static bool isDuXue();
    static int64_t duXueId();
    static int64_t studentDuration();
    static GetInfoDataDuxueParam duXueParam();

    // Stores the user, loads the user's data, arms the idle timeout and opens "/mainWin". A
    // logout (or another login) while it waits stops it at the next step.
    static QCoro::Task<void> loginSuccess(UserInfo loginUser, bool isRegister = false);
    static QCoro::Task<void> loginOut();
    // Reloads the stored user (or `replaceUserId`'s) and drops a reply of an ended session.
    static QCoro::Task<void> getUserInfo(QString replaceUserId = QString());
    static QCoro::Task<void> updateUser(UserUpdate update);
    static QCoro::Task<void> saveUser(UserInfo user);

    static QCoro::Task<void> getPhone(UserInfo& user);
    static QCoro::Task<void> getAvatar(UserInfo& user, bool registerAgain);
    static QCoro::Task<void> addUser(UserInfo user);

    // The province name and pinyin stored for a region text (pinyin given as a key is
    // stored by its province name).
    static std::pair<QString, QString> regionNames(const QString& region);
};
