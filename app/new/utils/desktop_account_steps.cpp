#include "new/utils/desktop_account_steps.h"

#include "utils/desktop_device_login_guard.h"
#include "utils/user_utils.h"

uint64_t DesktopAccountSteps::sessionGeneration() {
    return DesktopDeviceLoginGuard::sessionGeneration();
}

void DesktopAccountSteps::resetSession(const QString& reason) {
    DesktopDeviceLoginGuard::reset(reason);
}

QCoro::Task<void> DesktopAccountSteps::refreshUserProfile() {
    return UserUtils::refreshUserProfile();
}

QCoro::Task<QString> DesktopAccountSteps::getSocialUserId() {
    return UserUtils::getSocialUserId();
}

QCoro::Task<void> DesktopAccountSteps::logOut() {
    return UserUtils::logOut();
}
