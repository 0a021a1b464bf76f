#include "new/pages/login/forget_password_area.h"

#include <exception>

#include <QPointer>
#include <QVBoxLayout>

#include "framework/task_set.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "new/pages/login/account_form_parts.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"
#include "widget/text/custom_text.h"

namespace {

constexpr int kResetPhoneStep = 1;
constexpr int kResetCodePurpose = 0;
constexpr qreal kResetCodeHeight = 34;

}  // namespace

ForgetPasswordArea::ForgetPasswordArea(TaskSet& tasks, std::function<void(int step)> onStepChanged,
                                       QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      onStepChanged_(std::move(onStepChanged)),
      _phoneFieldController(new TextEditingController(this)),
      _codeController(new TextEditingController(this)),
      _passwordController(new TextEditingController(this)),
      _confirmController(new TextEditingController(this)) {
    QVBoxLayout* column = accountFormColumn(this);
    column->addWidget(
        accountFormTitle(QStringLiteral("忘记密码"), [this] { onStepChanged_(kResetPhoneStep); }));
    addAccountFormGap(column, 6);
    column->addWidget(accountFormSubtitle(QStringLiteral("输入手机号，设置新密码"), 12));
    addAccountFormGap(column, 16);
    LoginInput* phoneInput = accountFormField(InputType::phone, _phoneFieldController);
    column->addWidget(phoneInput);
    focusWhenShown(phoneInput);
    addAccountFormGap(column, 8);
    TextEditingController* phone = _phoneFieldController;
    codeInput_ = accountFormField(
        InputType::captcha, _codeController, kResetCodeHeight, [phone] { return phone->text(); },
        kResetCodePurpose);
    column->addWidget(codeInput_);
    addAccountFormGap(column, 8);
    column->addWidget(accountFormField(InputType::setPassword, _passwordController));
    addAccountFormGap(column, 8);
    column->addWidget(accountFormField(InputType::confirmPassword, _confirmController));
    addAccountFormGap(column, 16);
    submit_ = new AccountFormButton(QStringLiteral("确认"), [this] { press(); });
    column->addWidget(submit_);
    for (TextEditingController* field :
         {_phoneFieldController, _codeController, _passwordController, _confirmController}) {
        connect(field, &TextEditingController::changed, this, &ForgetPasswordArea::refresh);
    }
    refresh();
}

bool ForgetPasswordArea::_phoneValid() const {
    return LoginInput::isMobileNumber(_phoneFieldController->text());
}

bool ForgetPasswordArea::_enabled() const {
    return _phoneValid() && isNewPasswordReady(_codeController->text(), _passwordController->text(),
                                               _confirmController->text());
}

void ForgetPasswordArea::refresh() {
    submit_->setReady(_enabled());
    submit_->setLabel(_submitting ? QStringLiteral("设置中...") : QStringLiteral("确认"));
}

void ForgetPasswordArea::press() {
    pressAccountButton(tasks_, _submitting, _enabled(),
                       QStringLiteral("请正确填写手机号、验证码和密码"),
                       [this] { return _changePassword(); });
}

QCoro::Task<void> ForgetPasswordArea::_changePassword() {
    QPointer<ForgetPasswordArea> self(this);
    _submitting = true;
    refresh();
    const QString phone = _phoneFieldController->text();
    const QString digest = UserUtils::generateMd5(_passwordController->text());
    const QString code = _codeController->text();
    bool changed = false;
    try {
        changed = co_await UserUtils::editPassword(phone, digest, code);
    } catch (const std::exception& error) {
        clog(QStringLiteral("password reset failed: ") + QString::fromUtf8(error.what()));
        toastUtils().show(QStringLiteral("设置失败"));
    }
    if (!self) {
        co_return;
    }
    _submitting = false;
    refresh();
    if (changed) {
        onStepChanged_(kResetPhoneStep);
    }
}
