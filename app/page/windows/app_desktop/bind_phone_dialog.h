#pragma once

#include "page/windows/app_desktop/account_dialog.h"

// "绑定手机号": a mainland mobile number and the 6-character code sent to it; the confirm
// button is enabled only while both are well formed.
class BindPhoneDialog : public AccountDialogContent {
    Q_OBJECT

public:
    static inline const QString kTag = QStringLiteral("bindPhone");

    explicit BindPhoneDialog(QWidget* parent = nullptr);
    static void show();

    bool formValid() const { return formValid_; }
    const QString& codePhone() const { return codePhone_; }
    TextEditingController* phoneController() const { return phoneController_; }
    TextEditingController* verifyCodeController() const { return verifyCodeController_; }
    QCoro::Task<void> confirm() override;

private:
    void onFieldsChanged();

    TextEditingController* phoneController_ = nullptr;
    TextEditingController* verifyCodeController_ = nullptr;
    QString codePhone_;
    bool formValid_ = false;
};
