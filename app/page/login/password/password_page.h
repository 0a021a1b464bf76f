/*
 * Declares the password panel, whose state follows from the text in its password row: each edit
 * refreshes password_, showClear_ and canSubmit_ together, and the login coroutine reads password_
 * and phoneNumber_ when it starts.
 */
#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "new/enums/login_entry_type.h"
#include "page/login/login_page_timing.h"

struct HomeServices;

class LoginPanelButton;
class LoginPasswordRow;
class QLineEdit;

// The password panel of the login page: 6 to 20 characters, then a login through the account
// helper. Offers the way to a new password and the switch (0) to the code panel.
class PasswordPage : public QWidget {
    Q_OBJECT
public:
    // Pairs with LoginPasswordRow::kMaxLength, which holds the upper end at 20.
    static constexpr int kMinLength = 6;

    PasswordPage(const HomeServices& services, QString phoneNumber,
                 std::function<void(int)> onSwitch, LoginEntryType entryType,
                 LoginPageTiming timing = {}, QWidget* parent = nullptr);

    bool showClear() const { return showClear_; }
    bool passwordVisible() const;
    bool canSubmit() const { return canSubmit_; }
    const QString& password() const { return password_; }
    bool isLoggingIn() const { return loggingIn_; }

    LoginPasswordRow* passwordRow() const { return passwordRow_; }
    QLineEdit* passwordField() const;
    QWidget* forgetLink() const { return forgetLink_; }
    LoginPanelButton* loginButton() const { return loginButton_; }
    LoginPanelButton* switchButton() const { return switchButton_; }

private:
    void _checkPassword(const QString& text);
    void pressLogin();
    QCoro::Task<void> loginRegisterWithPassword();
    void _unfocus();

    // Held by reference, not owned: the services must outlive the panel, as its login and its link
    // to the new-password page use them on a tap.
    const HomeServices& services_;
    QString phoneNumber_;
    std::function<void(int)> onSwitch_;
    LoginEntryType entryType_;
    LoginPageTiming timing_;
    bool showClear_ = false;
    bool canSubmit_ = false;
    // True from the start of loginRegisterWithPassword until its answer has come back.
    bool loggingIn_ = false;
    QString password_;
    LoginPasswordRow* passwordRow_;
    QWidget* forgetLink_;
    LoginPanelButton* loginButton_;
    LoginPanelButton* switchButton_;
};
