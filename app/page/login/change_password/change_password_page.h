#pragma once

#include <QPointer>
#include <QString>

#include "new/base/base_page.h"

struct HomeServices;

namespace change_password {
class myPhonePage;
}  // namespace change_password

// Sets a new password for a phone number by SMS code; needs no logged-in user. It closes by its
// close button or once the change is accepted, handing nothing back.
class ChangePasswordPage : public BasePage {
    Q_OBJECT

public:
    ChangePasswordPage(const HomeServices& services, QString phoneNumber,
                       QWidget* parent = nullptr);

    const QString& phoneNumber() const { return phoneNumber_; }
    change_password::myPhonePage* form() const { return form_; }

protected:
    QWidget* onBuild() override;
    bool onFullScreen() override { return true; }
    void resizeEvent(QResizeEvent* event) override;

private:
    const HomeServices& services_;
    QString phoneNumber_;
    QPointer<QWidget> screen_;
    change_password::myPhonePage* form_ = nullptr;
};
