#pragma once

#include "page/windows/app_desktop/account_dialog.h"

// "修改密码": verifies the old password (mode "0") or an SMS code sent to the user's phone
// (mode "1", only with a phone bound), then sets the new password twice typed.
class ChangePasswordDialog : public AccountDialogContent {
    Q_OBJECT

public:
    static inline const QString kTag = QStringLiteral("changePwd");

    explicit ChangePasswordDialog(QWidget* parent = nullptr);
    static void show();

    // The remote parameter "change_password_type", "0" without a phone bound.
    static QString passwordMode();

    const QString& mode() const { return mode_; }
    bool oldPasswordError() const { return oldPasswordError_; }
    TextEditingController* inputController() const { return inputController_; }
    TextEditingController* newPwdController() const { return newPwdController_; }
    TextEditingController* confirmPwdController() const { return confirmPwdController_; }
    LoginInput* inputField() const { return inputField_; }
    QCoro::Task<void> confirm() override;

private:
    void setOldPasswordError(bool error);
    void onInputChanged();

    QString mode_;
    TextEditingController* inputController_ = nullptr;
    TextEditingController* newPwdController_ = nullptr;
    TextEditingController* confirmPwdController_ = nullptr;
    LoginInput* inputField_ = nullptr;
    bool oldPasswordError_ = false;
    QString lastOldPassword_;
};
