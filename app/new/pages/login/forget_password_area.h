#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

class AccountFormButton;
class LoginInput;
class TextEditingController;
class TaskSet;

// Sets a new password with an SMS code sent to the number typed here; after a reset the window
// goes back to the phone step.
class ForgetPasswordArea : public QWidget {
    Q_OBJECT
public:
    ForgetPasswordArea(TaskSet& tasks, std::function<void(int step)> onStepChanged,
                       QWidget* parent = nullptr);

    TextEditingController* phoneField() const { return _phoneFieldController; }
    TextEditingController* codeField() const { return _codeController; }
    TextEditingController* passwordField() const { return _passwordController; }
    TextEditingController* confirmField() const { return _confirmController; }
    LoginInput* codeInput() const { return codeInput_; }
    AccountFormButton* submitButton() const { return submit_; }
    bool isSubmitting() const { return _submitting; }

private:
    bool _phoneValid() const;
    bool _enabled() const;
    void press();
    QCoro::Task<void> _changePassword();
    void refresh();

    TaskSet& tasks_;
    std::function<void(int step)> onStepChanged_;
    TextEditingController* _phoneFieldController;
    TextEditingController* _codeController;
    TextEditingController* _passwordController;
    TextEditingController* _confirmController;
    LoginInput* codeInput_ = nullptr;
    AccountFormButton* submit_ = nullptr;
    bool _submitting = false;
};
