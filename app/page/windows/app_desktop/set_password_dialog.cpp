#include "page/windows/app_desktop/set_password_dialog.h"

#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"

SetPasswordDialog::SetPasswordDialog(QWidget* parent) : AccountDialogContent(parent) {
    addLabel(QStringLiteral("输入6位验证码"));
    LoginInput::Options code;
    code.type = InputType::captcha;
    code.tips = QStringLiteral("请获取验证码进行验证");
    code.codeType = 0;
    // The raw phone: an account without one gets no code (the field asks for a number).
    code.phoneNumber = [] { return UserUtils::getUserPhone2(); };
    codeField_ = addField(std::move(code), &inputController_);
    addLabel(QStringLiteral("设置密码"));
    LoginInput::Options password;
    password.type = InputType::password;
    addField(std::move(password), &newPwdController_);
    addLabel(QStringLiteral("确认密码"));
    LoginInput::Options confirmation;
    confirmation.type = InputType::password;
    addField(std::move(confirmation), &confirmPwdController_);
}

void SetPasswordDialog::show() {
    showAccountDialog(new SetPasswordDialog, QStringLiteral("设置密码"), kTag);
}

QCoro::Task<void> SetPasswordDialog::confirm() {
    const QString code = inputController_->text().trimmed();
    const QString password = newPwdController_->text().trimmed();
    const QString confirmation = confirmPwdController_->text().trimmed();
    if (code.size() != 6) {
        toastUtils().show(QStringLiteral("验证码为6位数字"));
        co_return;
    }
    if (password.size() < 6) {
        toastUtils().show(QStringLiteral("密码不能少于6位"));
        co_return;
    }
    if (password != confirmation) {
        toastUtils().show(QStringLiteral("两次输入的新密码不一致"));
        co_return;
    }
    const QString phone = UserUtils::getUserPhone2();
    if (phone.isEmpty()) {
        toastUtils().show(QStringLiteral("请先绑定手机号"));
        co_return;
    }
    auto pending = UserUtils::editPassword(phone, UserUtils::generateMd5(password), code);
    if (co_await std::move(pending)) {
        dismissDialog(kTag);
    }
}
