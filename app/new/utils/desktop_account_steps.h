#pragma once

#include "new/utils/session_services.h"

// The account steps of the desktop program: the device guard's session and the account helpers.
class DesktopAccountSteps : public AccountSteps {
public:
    uint64_t sessionGeneration() override;
    void resetSession(const QString& reason) override;
    QCoro::Task<void> refreshUserProfile() override;
    QCoro::Task<QString> getSocialUserId() override;
    QCoro::Task<void> logOut() override;
};
