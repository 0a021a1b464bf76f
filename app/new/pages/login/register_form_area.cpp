#include "new/pages/login/register_form_area.h"

#include <chrono>
#include <exception>
#include <optional>

#include <QPointer>
#include <QVBoxLayout>

#include "framework/task_set.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "new/pages/login/account_form_parts.h"
#include "utils/clock.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"
#include "widget/text/custom_text.h"

namespace {

constexpr int kRegisterPhoneStep = 1;
constexpr int kRegisterCodePurpose = 2;
constexpr qreal kRegisterFieldHeight = 34;

}  // namespace

RegisterFormArea::RegisterFormArea(TaskSet& tasks, QString acceptedPhone,
                                   std::function<void(int step)> onStepChanged, const Clock& clock,
                                   QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      acceptedPhone_(std::move(acceptedPhone)),
      onStepChanged_(std::move(onStepChanged)),
      clock_(clock),
      _codeController(new TextEditingController(this)),
      _passwordController(new TextEditingController(this)),
      _confirmController(new TextEditingController(this)) {
    QVBoxLayout* column = accountFormColumn(this);
    column->addWidget(accountFormTitle(QStringLiteral("注册账号"),
                                       [this] { onStepChanged_(kRegisterPhoneStep); }));
    addAccountFormGap(column, 6);
    column->addWidget(accountFormSubtitle(
        QStringLiteral("请输入发送至 ") + acceptedPhone_ + QStringLiteral(" 的6位验证码。"), 12));
    addAccountFormGap(column, 16);
    const QString phone = acceptedPhone_;
    codeInput_ = accountFormField(
        InputType::captcha, _codeController, kRegisterFieldHeight, [phone] { return phone; },
        kRegisterCodePurpose);
    column->addWidget(codeInput_);
    focusWhenShown(codeInput_);
    addAccountFormGap(column, 8);
    column->addWidget(
        accountFormField(InputType::setPassword, _passwordController, kRegisterFieldHeight));
    addAccountFormGap(column, 8);
    column->addWidget(
        accountFormField(InputType::confirmPassword, _confirmController, kRegisterFieldHeight));
    addAccountFormGap(column, 16);
    submit_ = new AccountFormButton(QStringLiteral("注册"), [this] { press(); });
    column->addWidget(submit_);
    for (TextEditingController* field :
         {_codeController, _passwordController, _confirmController}) {
        connect(field, &TextEditingController::changed, this, &RegisterFormArea::_refresh);
    }
    _refresh();
}

bool RegisterFormArea::_enabled() const {
    return isNewPasswordReady(_codeController->text(), _passwordController->text(),
                              _confirmController->text());
}

void RegisterFormArea::_refresh() {
    submit_->setReady(_enabled());
    submit_->setLabel(_submitting ? QStringLiteral("注册中...") : QStringLiteral("注册"));
}

void RegisterFormArea::press() {
    pressAccountButton(tasks_, _submitting, _enabled(), QStringLiteral("请正确填写验证码和密码"),
                       [this] { return _register(); });
}

QCoro::Task<void> RegisterFormArea::_register() {
    QPointer<RegisterFormArea> self(this);
    _submitting = true;
    _refresh();
    const auto sinceEpoch = clock_.now().time_since_epoch();
    const QString timeStamp =
        QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
    const QString signature = UserUtils::registerSignature(timeStamp, acceptedPhone_);
    const QString password = _passwordController->text();
    const std::optional<QString> code(_codeController->text());
    bool registered = false;
    try {
        registered =
            co_await UserUtils::userRegister(password, acceptedPhone_, signature, timeStamp, code);
    } catch (const std::exception& error) {
        clog(QStringLiteral("desktop registration failed: ") + QString::fromUtf8(error.what()));
        toastUtils().show(QStringLiteral("注册失败"));
    }
    if (!registered && self) {
        _submitting = false;
        _refresh();
    }
}
