#pragma once

#include <functional>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "new/enums/login_entry_type.h"
#include "page/login/login_page_timing.h"
#include "page/login/verify_code/count_down.h"

struct HomeServices;

class CustomText;
class LoginPanelButton;
class LoginPasswordRow;
class QLineEdit;

// The SMS-code panel of the login page: a registered number logs in with a 6-digit code, a new
// one registers with the code and a first password (6 to 20 characters). The code button counts
// 60 seconds down before a new code can be asked for; a registered number may switch (1) to the
// password panel.
class VerifyCodePage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCodeLength = 6;
    static constexpr int kMinPasswordLength = 6;

    VerifyCodePage(const HomeServices& services, QString phoneNumber, bool isRegistered,
                   std::function<void(int)> onSwitch, LoginEntryType entryType,
                   LoginPageTiming timing = {}, QWidget* parent = nullptr);

    bool isRegistered() const { return isRegistered_; }
    bool codeValid() const { return codeValid_; }
    bool passwordValid() const { return passwordValid_; }
    bool canSubmit() const { return canSubmit_; }
    const QString& code() const { return code_; }
    const QString& password() const { return password_; }
    bool showClear() const { return showClear_; }
    int codeButtonState() const { return codeButtonState_; }
    bool isSubmitting() const { return submitting_; }
    // The message a press of the submit button would toast now.
    QString submitMessage() const;

    QLineEdit* codeField() const { return codeField_; }
    QWidget* codeButton() const { return codeButton_; }
    // "获取验证码" or "重新发送"; hidden while the count-down runs.
    QWidget* codeTapArea() const { return codeTapArea_; }
    QString codeTapLabel() const;
    verify_code::countDown* countDownView() const { return countDown_; }
    // Null for a registered number.
    LoginPasswordRow* passwordRow() const { return passwordRow_; }
    LoginPanelButton* submitButton() const { return submitButton_; }
    // Null for a new number.
    LoginPanelButton* switchButton() const { return switchButton_; }

    void receiveValueFromChild(int state);

private:
    void tapCodeButton();
    void getVerifyCode();
    void _checkVerifyCode(const QString& text);
    void _checkPassword(const QString& text);
    void pressSubmit();
    QCoro::Task<void> loginAndRegisterWithCode();
    void _unfocus();
    void showCodeButtonState();

    const HomeServices& services_;
    QString phoneNumber_;
    bool isRegistered_;
    std::function<void(int)> onSwitch_;
    LoginEntryType entryType_;
    LoginPageTiming timing_;
    bool codeValid_ = false;
    bool passwordValid_ = false;
    bool canSubmit_ = false;
    QString code_;
    int codeButtonState_ = 0;
    QString password_;
    bool showClear_ = false;
    bool submitting_ = false;

    QLineEdit* codeField_;
    QWidget* codeButton_;
    CustomText* codeButtonText_;
    QWidget* codeTapArea_;
    QPointer<verify_code::countDown> countDown_;
    LoginPasswordRow* passwordRow_ = nullptr;
    LoginPanelButton* submitButton_;
    LoginPanelButton* switchButton_ = nullptr;
};
