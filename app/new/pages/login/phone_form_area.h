#pragma once

#include <functional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "new/pages/login/login_type.h"

class AccountFormButton;
class ImageItem;
class LoginInput;
class TextEditingController;
class SpUtil;
class TaskSet;

// The first step of phone mode: one number for both login and registration. It asks the service
// whether the number is registered and hands the number, the answer and the login type to try
// first to the window. Also holds the consent to the agreement and the privacy policy.
class PhoneFormArea : public QWidget {
    Q_OBJECT
public:
    using PhoneChecked =
        std::function<void(const QString& phone, bool isRegistered, LoginType loginType)>;

    // `tasks` owns the check of the number.
    // The number checked is kept in `preferences` as the last one entered.
    PhoneFormArea(TaskSet& tasks, SpUtil& preferences, PhoneChecked onPhoneChecked,
                  QWidget* parent = nullptr);

    // The login type a registration answer suggests (the registration form ignores it).
    static LoginType suggestedLoginType(bool isRegistered, bool hasNoPassword);

    TextEditingController* phoneField() const { return _phoneFieldController; }
    LoginInput* phoneInput() const { return phoneInput_; }
    AccountFormButton* submitButton() const { return submit_; }
    QWidget* consentBox() const { return consentBox_; }
    bool agreed() const { return _agreed; }
    bool isPhoneValid() const { return _isPhoneValid; }
    // The agreement dialog's tag on the overlay.
    static QString agreementDialogTag();

private:
    void _validatePhone();
    void submit();
    QCoro::Task<void> _checkPhone();
    void _showAgreementDialog();
    void setAgreed(bool agreed);
    QWidget* buildConsentLine();

    TaskSet& tasks_;
    SpUtil& preferences_;
    PhoneChecked onPhoneChecked_;
    TextEditingController* _phoneFieldController;
    LoginInput* phoneInput_ = nullptr;
    AccountFormButton* submit_ = nullptr;
    QWidget* consentBox_ = nullptr;
    ImageItem* consentTick_ = nullptr;
    bool _isPhoneValid = false;
    bool _agreed = true;
    bool _checking = false;
};
