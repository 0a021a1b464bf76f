#pragma once

#include <cstdint>
#include <functional>

#include <QCoroTask>
#include <QString>

#include "utils/device_conflict_presenter.h"

class AppDatabase;
class EventBus;
class IdleTimeoutManager;
class MidnightReload;
class QVHttpManager;
class SpUtil;

// The tip dialog of a refused login (title, text, one "好的" button); completes when closed.
class LoginTipPresenter {
public:
    virtual ~LoginTipPresenter() = default;
    virtual QCoro::Task<void> showTip(QString title, QString text) = 0;
};

// The account helpers and the device guard as the user store's login, logout and idle time-out
// reach them from below; start-up installs the desktop ones (DesktopAccountSteps).
class AccountSteps {
public:
    virtual ~AccountSteps() = default;
    // The device guard's session generation, and its reset at a login or logout.
    virtual uint64_t sessionGeneration() = 0;
    virtual void resetSession(const QString& reason) = 0;
    virtual QCoro::Task<void> refreshUserProfile() = 0;
    // Started without waiting once the profile is stored.
    virtual QCoro::Task<QString> getSocialUserId() = 0;
    virtual QCoro::Task<void> logOut() = 0;
};

// What the session, the account helpers and the device guard reach outside themselves. Start-up
// fills it; tests pass fakes. An empty entry is skipped; a null pointer takes the process's
// instance.
struct SessionServices {
    // None: the preference store of the context that holds these services.
    SpUtil* store = nullptr;
    QVHttpManager* http = nullptr;
    IdleTimeoutManager* idle = nullptr;
    EventBus* bus = nullptr;
    MidnightReload* midnight = nullptr;
    LoginTipPresenter* loginTip = nullptr;
    DeviceConflictPresenter* conflictDialog = nullptr;
    AppDatabase* database = nullptr;
    // None: the steps are skipped and the session generation stays 0.
    AccountSteps* accountSteps = nullptr;

    // Navigation: replace every route by one, go back one step, show the login window.
    std::function<void(const QString& route)> offAllNamed;
    std::function<void()> back;
    std::function<void()> backToLogin;
    std::function<void(const QString& message, int seconds)> toast;

    // The per-user steps of start-up.
    std::function<QCoro::Task<void>()> openDatabase;
    std::function<QCoro::Task<void>()> initAppData;
    std::function<QCoro::Task<void>()> clearUserData;
    // What a logout clears outside the session once the session is closed.
    std::function<QCoro::Task<void>()> forgetLoggedOutUser;
    std::function<void()> preloadExamChapters;
    // Starts (true) or stops the periodic upload of the current log file.
    std::function<void(bool run)> currentLogUpload;
    // Asks the views that show the user to refresh (personal page, app and home providers).
    std::function<void()> refreshUserViews;
    // The host's hardware id ("getDeviceId" on the speech channel); may throw.
    std::function<QCoro::Task<QString>()> hardwareDeviceId;
    // The application version sent with logins ("101").
    QString appVersion = QStringLiteral("101");
};

// The services in use; each resolved entry falls back to the process's instance.
const SessionServices& sessionServices();
void setSessionServices(SessionServices services);

SpUtil& sessionStore();
QVHttpManager& sessionHttp();
IdleTimeoutManager& sessionIdle();
EventBus& sessionBus();
MidnightReload& sessionMidnight();
AppDatabase& sessionDatabase();
AccountSteps& sessionAccountSteps();
void sessionToast(const QString& message, int seconds = 1);
