#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

class AccountFormButton;
class Clock;
class LoginInput;
class TextEditingController;
class TaskSet;

// The account step for a number not registered yet: the SMS code and a new password. The
// account is created and logged in at once; a refusal keeps the fields for another try.
class RegisterFormArea : public QWidget {
    Q_OBJECT
public:
    // `clock` gives the registration's time stamp.
    RegisterFormArea(TaskSet& tasks, QString acceptedPhone,
                     std::function<void(int step)> onStepChanged, const Clock& clock,
                     QWidget* parent = nullptr);

    TextEditingController* codeField() const { return _codeController; }
    TextEditingController* passwordField() const { return _passwordController; }
    TextEditingController* confirmField() const { return _confirmController; }
    LoginInput* codeInput() const { return codeInput_; }
    AccountFormButton* submitButton() const { return submit_; }
    bool isSubmitting() const { return _submitting; }

private:
    bool _enabled() const;
    void press();
    QCoro::Task<void> _register();
    void _refresh();

    TaskSet& tasks_;
    QString acceptedPhone_;
    std::function<void(int step)> onStepChanged_;
    const Clock& clock_;
    TextEditingController* _codeController;
    TextEditingController* _passwordController;
    TextEditingController* _confirmController;
    LoginInput* codeInput_ = nullptr;
    AccountFormButton* submit_ = nullptr;
    bool _submitting = false;
};
