#include "page/windows/app_desktop/bind_phone_dialog.h"

#include <QPointer>

#include "lib_base/dialog/base_dialog.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "new/utils/user_util.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"

namespace {

constexpr qreal kBindFieldWidth = 321;
constexpr qreal kBindFieldHeight = 34;

}  // namespace

BindPhoneDialog::BindPhoneDialog(QWidget* parent) : AccountDialogContent(parent) {
    addLabel(QStringLiteral("手机号"));
    LoginInput::Options phone;
    phone.type = InputType::phone;
    phone.width = kBindFieldWidth;
    phone.height = kBindFieldHeight;
    addField(std::move(phone), &phoneController_);
    addLabel(QStringLiteral("验证码"));
    LoginInput::Options code;
    code.type = InputType::captcha;
    code.width = kBindFieldWidth;
    code.height = kBindFieldHeight;
    code.codeType = 0;
    code.phoneNumber = [dialog = QPointer<BindPhoneDialog>(this)] {
        return dialog ? dialog->codePhone_ : QString();
    };
    addField(std::move(code), &verifyCodeController_);
    connect(phoneController_, &TextEditingController::changed, this, [this] {
        codePhone_ = phoneController_->text();
        onFieldsChanged();
    });
    connect(verifyCodeController_, &TextEditingController::changed, this,
            &BindPhoneDialog::onFieldsChanged);
}

void BindPhoneDialog::show() {
    showAccountDialog(new BindPhoneDialog, QStringLiteral("绑定手机号"), kTag, true);
}

void BindPhoneDialog::onFieldsChanged() {
    const bool valid = LoginInput::isMobileNumber(phoneController_->text().trimmed()) &&
                       verifyCodeController_->text().trimmed().size() == 6;
    if (valid != formValid_) {
        formValid_ = valid;
        emit confirmEnabledChanged(valid);
    }
}

QCoro::Task<void> BindPhoneDialog::confirm() {
    const QString phone = phoneController_->text().trimmed();
    const QString code = verifyCodeController_->text().trimmed();
    if (!LoginInput::isMobileNumber(phone)) {
        toastUtils().show(QStringLiteral("请输入正确的手机号"));
        co_return;
    }
    if (code.size() != 6) {
        toastUtils().show(QStringLiteral("验证码为6位数字"));
        co_return;
    }
    auto binding = UserUtils::bindPhone(phone, code);
    const std::optional<QString> replaceUserId = co_await std::move(binding);
    if (!replaceUserId) {
        co_return;
    }
    dismissDialog(kTag);
    if (!replaceUserId->isEmpty()) {
        auto reload = UserUtil::getUserInfo(*replaceUserId);
        co_await std::move(reload);
    }
}
