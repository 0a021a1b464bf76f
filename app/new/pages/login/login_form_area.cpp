#include "new/pages/login/login_form_area.h"

#include <exception>
#include <optional>

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "framework/task_set.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "new/pages/login/account_form_parts.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/login_input.h"
#include "widget/text/custom_text.h"

namespace {

constexpr int kLoginFormPhoneStep = 1;
constexpr int kLoginFormResetStep = 3;
constexpr int kSmsCodeLength = 6;
constexpr int kPasswordMinLength = 6;

// The number of the phone step in a light, read-only box.
QWidget* acceptedPhoneBox(const QString& phone) {
    auto* inner = new QWidget;
    auto* row = new QHBoxLayout(inner);
    row->setContentsMargins(desktopLength(10), 0, desktopLength(10), 0);
    row->setSpacing(desktopLength(6));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/windows/pctest_login_ic_user@2x.png"),
                                 SizeExtension::setWidth(14), SizeExtension::setWidth(14)),
                   0, Qt::AlignVCenter);
    row->addWidget(new CustomText(phone, font_config::textStyle(font_config::kNormalWeight, 12),
                                  QColor::fromRgba(0xFF203D40)),
                   1, Qt::AlignVCenter);
    inner->setFixedSize(desktopLength(256), desktopLength(28));
    auto* box = new DesktopBox(inner, 6, QColor::fromRgba(0xFFF6F9FB), std::nullopt);
    // The form's column reaches the panel's edge; the box keeps the fields' width.
    box->setFixedSize(inner->size());
    return box;
}

CustomText* accentLink(const QString& text) {
    return new CustomText(text, font_config::textStyle(font_config::kNormalWeight, 10),
                          QColor::fromRgba(KXTheme::kAccentColor));
}

}  // namespace

LoginFormArea::LoginFormArea(TaskSet& tasks, QString acceptedPhone, LoginType initialLoginType,
                             std::function<void(int step)> onStepChanged, QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      acceptedPhone_(std::move(acceptedPhone)),
      onStepChanged_(std::move(onStepChanged)),
      _fieldController(new TextEditingController(this)),
      _loginType(initialLoginType) {
    QVBoxLayout* column = accountFormColumn(this);
    column->addWidget(accountFormTitle(QStringLiteral("欢迎回来"),
                                       [this] { onStepChanged_(kLoginFormPhoneStep); }));
    addAccountFormGap(column, 6);
    column->addWidget(accountFormSubtitle(QStringLiteral("体验真实考试场景·精准估分"), 13));
    addAccountFormGap(column, 20);
    column->addWidget(acceptedPhoneBox(acceptedPhone_));
    addAccountFormGap(column, 12);
    inputSlot_ = new QVBoxLayout;
    inputSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(inputSlot_);
    addAccountFormGap(column, 20);
    submit_ = new AccountFormButton(QStringLiteral("登录"), [this] { press(); });
    column->addWidget(submit_);
    addAccountFormGap(column, 10);

    auto* linkRow = new QWidget;
    linkRow->setFixedWidth(desktopLength(256));
    auto* links = new QHBoxLayout(linkRow);
    links->setContentsMargins(0, 0, 0, 0);
    switchLink_ = accentLink(QString());
    auto* switchTap = new TapTarget(switchLink_, [this] { switchLoginType(); });
    switchTap->setCursor(Qt::PointingHandCursor);
    links->addWidget(switchTap);
    links->addStretch();
    auto* forgetTap =
        new TapTarget(accentLink(QStringLiteral("忘记密码")), [this] { openResetPassword(); });
    forgetTap->setCursor(Qt::PointingHandCursor);
    links->addWidget(forgetTap);
    column->addWidget(linkRow);

    buildInput();
    connect(_fieldController, &TextEditingController::changed, this, &LoginFormArea::refresh);
    refresh();
}

void LoginFormArea::buildInput() {
    delete input_;
    const QString phone = acceptedPhone_;
    input_ = accountFormField(
        _loginType == LoginType::password ? InputType::password : InputType::captcha,
        _fieldController, 40, [phone] { return phone; }, 1);
    inputSlot_->addWidget(input_);
    input_->show();
    focusWhenShown(input_);
}

bool LoginFormArea::_isValid() const {
    const qsizetype length = _fieldController->text().size();
    return _loginType == LoginType::password ? length >= kPasswordMinLength
                                             : length == kSmsCodeLength;
}

void LoginFormArea::refresh() {
    submit_->setReady(_isValid());
    submit_->setLabel(_loading ? QStringLiteral("登录中...") : QStringLiteral("登录"));
    TextSpan span = switchLink_->span();
    span.text = _loginType == LoginType::password ? QStringLiteral("使用验证码登录")
                                                  : QStringLiteral("密码登录");
    switchLink_->setSpan(std::move(span));
}

void LoginFormArea::switchLoginType() {
    _loginType = _loginType == LoginType::password ? LoginType::captcha : LoginType::password;
    _fieldController->clear();
    buildInput();
    refresh();
}

void LoginFormArea::openResetPassword() {
    onStepChanged_(kLoginFormResetStep);
}

void LoginFormArea::press() {
    pressAccountButton(tasks_, _loading, _isValid(),
                       _loginType == LoginType::password ? QStringLiteral("请输入正确的密码")
                                                         : QStringLiteral("请输入正确的验证码"),
                       [this] { return _login(); });
}

QCoro::Task<void> LoginFormArea::_login() {
    QPointer<LoginFormArea> self(this);
    _loading = true;
    refresh();
    const bool byPassword = _loginType == LoginType::password;
    const QString password = byPassword ? _fieldController->text() : QString();
    const std::optional<QString> code =
        byPassword ? std::nullopt : std::optional<QString>(_fieldController->text());
    bool loggedIn = false;
    try {
        loggedIn = co_await UserUtils::login(password, acceptedPhone_, code);
    } catch (const std::exception& error) {
        clog(QStringLiteral("desktop login failed: ") + QString::fromUtf8(error.what()));
        toastUtils().show(QStringLiteral("登录失败"));
    }
    if (!loggedIn && self) {
        _loading = false;
        refresh();
    }
}
