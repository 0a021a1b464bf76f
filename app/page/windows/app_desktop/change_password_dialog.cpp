#include "page/windows/app_desktop/change_password_dialog.h"

#include <QPointer>
#include <QVBoxLayout>

#include "common/provider/app_providers.h"
#include "config/font_config.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/dialog_text.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "lib_base/widgets/text_view.h"
#include "new/utils/user_util.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"

ChangePasswordDialog::ChangePasswordDialog(QWidget* parent)
    : AccountDialogContent(parent), mode_(passwordMode()) {
    column()->addWidget(
        dialogText(QStringLiteral("修改后，新密码将在电脑端和手机 App 同步生效。"),
                   dialogTextStyle(font_config::kNormalWeight, 9, KXTheme::ff203d40With50()),
                   Qt::AlignHCenter));
    const bool byPassword = mode_ == u"0";
    addLabel(byPassword ? QStringLiteral("原密码") : QStringLiteral("输入6位验证码"));
    LoginInput::Options input;
    if (byPassword) {
        input.type = InputType::password;
        input.hintText = QStringLiteral("输入原密码");
        input.tips = QStringLiteral("如忘记原密码，请联系管理员重置密码后修改。");
    } else {
        input.type = InputType::captcha;
        input.hintText = QStringLiteral("输入验证码");
        input.tips = QStringLiteral("请获取验证码进行验证");
        input.codeType = 0;
        input.phoneNumber = [] { return UserUtils::getUserPhone2(); };
    }
    inputField_ = addField(std::move(input), &inputController_);
    addLabel(QStringLiteral("新密码"));
    LoginInput::Options newPassword;
    newPassword.type = InputType::password;
    newPassword.hintText = QStringLiteral("输入新密码");
    addField(std::move(newPassword), &newPwdController_);
    addLabel(QStringLiteral("确认新密码"));
    LoginInput::Options confirmation;
    confirmation.type = InputType::password;
    confirmation.hintText = QStringLiteral("再次输入密码");
    addField(std::move(confirmation), &confirmPwdController_);
    connect(inputController_, &TextEditingController::changed, this,
            &ChangePasswordDialog::onInputChanged);
}

void ChangePasswordDialog::show() {
    showAccountDialog(new ChangePasswordDialog, QStringLiteral("修改密码"), kTag);
}

QString ChangePasswordDialog::passwordMode() {
    const QString type =
        globalProvider().read(onlineParamProvider).change_password_type.value_or("0");
    if (type == u"1" && !UserUtil::havePhone()) {
        return QStringLiteral("0");
    }
    return type;
}

void ChangePasswordDialog::setOldPasswordError(bool error) {
    oldPasswordError_ = error;
    inputField_->setError(error);
}

void ChangePasswordDialog::onInputChanged() {
    const QString& text = inputController_->text();
    if (text == lastOldPassword_) {
        return;
    }
    lastOldPassword_ = text;
    if (oldPasswordError_) {
        setOldPasswordError(false);
    }
}

QCoro::Task<void> ChangePasswordDialog::confirm() {
    const QString submitted = inputController_->text();
    const QString input = submitted.trimmed();
    const QString newPassword = newPwdController_->text().trimmed();
    const QString confirmation = confirmPwdController_->text().trimmed();
    const bool byPassword = mode_ == u"0";
    if (byPassword && input.size() < 6) {
        setOldPasswordError(true);
        toastUtils().show(QStringLiteral("原密码不能少于6位"));
        co_return;
    }
    if (!byPassword && input.size() != 6) {
        toastUtils().show(QStringLiteral("验证码为6位数字"));
        co_return;
    }
    if (newPassword.isEmpty()) {
        toastUtils().show(QStringLiteral("请输入新密码"));
        co_return;
    }
    if (newPassword.size() < 6) {
        toastUtils().show(QStringLiteral("新密码不能少于6位"));
        co_return;
    }
    if (newPassword != confirmation) {
        toastUtils().show(QStringLiteral("两次输入的新密码不一致"));
        co_return;
    }
    AppProvider& app = globalProvider().readNotifier(appProvider);
    const QString phone = UserUtils::getUserPhone2();
    const QString newDigest = UserUtils::generateMd5(newPassword);
    QPointer<ChangePasswordDialog> self(this);
    std::function<void()> onOldPasswordError = [self, submitted] {
        if (self && self->inputController_->text() == submitted) {
            self->setOldPasswordError(true);
        }
    };
    auto pending = byPassword
                       ? app.changePassword(0, phone, newDigest, UserUtils::generateMd5(input),
                                            QString(), std::move(onOldPasswordError))
                       : app.changePassword(1, phone, newDigest, QString(), input);
    const bool changed = co_await std::move(pending);
    clog(QStringLiteral("密码修改结果 ") + (changed ? QStringLiteral("true") : "false"));
    if (changed) {
        dismissDialog(kTag);
    }
}
