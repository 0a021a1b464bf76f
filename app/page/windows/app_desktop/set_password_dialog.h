#pragma once

#include "page/windows/app_desktop/account_dialog.h"

// "设置密码": the first password of an account, confirmed by an SMS code sent to the stored
// phone; without a phone bound nothing is sent.
class SetPasswordDialog : public AccountDialogContent {
    Q_OBJECT

public:
    static inline const QString kTag = QStringLiteral("changePwd");

    explicit SetPasswordDialog(QWidget* parent = nullptr);
    static void show();

    TextEditingController* inputController() const { return inputController_; }
    TextEditingController* newPwdController() const { return newPwdController_; }
    TextEditingController* confirmPwdController() const { return confirmPwdController_; }
    LoginInput* codeField() const { return codeField_; }
    QCoro::Task<void> confirm() override;

private:
    TextEditingController* inputController_ = nullptr;
    TextEditingController* newPwdController_ = nullptr;
    TextEditingController* confirmPwdController_ = nullptr;
    LoginInput* codeField_ = nullptr;
};
