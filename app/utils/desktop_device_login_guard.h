#pragma once

#include <cstdint>

#include <QCoroTask>
#include <QString>

// One desktop PC per account: asks the service at each trigger whether this PC still holds the
// session and, when another one took it over, shows the conflict dialog once; closing it logs
// out and returns to the login window. Also owns the session generation, which moves at every
// login, logout and start of the login page.
class DesktopDeviceLoginGuard {
public:
    static QCoro::Task<void> check(QString source);
    static void reset(const QString& reason = QStringLiteral("login page initialized"));

    static uint64_t sessionGeneration();
    static bool isCheckInProgress();
    static bool isConflictShown();

private:
    static QCoro::Task<void> goToLogin();
    static void showConflictDialog();
};
