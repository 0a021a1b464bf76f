#pragma once

#include <QString>

#include "new/base/base_page.h"

// Sets a new password for a phone number by SMS code; needs no logged-in user.
class ChangePasswordPage : public BasePage {
    Q_OBJECT

public:
    explicit ChangePasswordPage(QString phoneNumber, QWidget* parent = nullptr);

    const QString& phoneNumber() const { return phoneNumber_; }

protected:
    QWidget* onBuild() override;

private:
    QString phoneNumber_;
};
