#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "new/pages/login/login_type.h"

class AccountFormButton;
class CustomText;
class LoginInput;
class QVBoxLayout;
class TextEditingController;
class TaskSet;

// The account step for a registered number: the account password or an SMS code sent to the
// number of the phone step. A successful login leaves the window; the form only reports
// failures and ends its busy state.
class LoginFormArea : public QWidget {
    Q_OBJECT
public:
    LoginFormArea(TaskSet& tasks, QString acceptedPhone, LoginType initialLoginType,
                  std::function<void(int step)> onStepChanged, QWidget* parent = nullptr);

    LoginType loginType() const { return _loginType; }
    bool isLoading() const { return _loading; }
    TextEditingController* field() const { return _fieldController; }
    LoginInput* input() const { return input_; }
    AccountFormButton* submitButton() const { return submit_; }
    CustomText* switchLink() const { return switchLink_; }
    // Flips between the password and the SMS code; what was typed goes.
    void switchLoginType();
    // The "忘记密码" link: the reset-password form.
    void openResetPassword();

private:
    bool _isValid() const;
    void press();
    QCoro::Task<void> _login();
    void buildInput();
    void refresh();

    TaskSet& tasks_;
    QString acceptedPhone_;
    std::function<void(int step)> onStepChanged_;
    TextEditingController* _fieldController;
    LoginType _loginType;
    bool _loading = false;
    QVBoxLayout* inputSlot_ = nullptr;
    LoginInput* input_ = nullptr;
    AccountFormButton* submit_ = nullptr;
    CustomText* switchLink_ = nullptr;
};
