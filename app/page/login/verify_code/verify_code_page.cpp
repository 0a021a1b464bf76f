#include "page/login/verify_code/verify_code_page.h"

#include <chrono>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "new/pages/login/account_form_parts.h"
#include "page/home/home_services.h"
#include "page/login/login_panel_parts.h"
#include "page/login/password/qr_follow_up.h"
#include "page/login/verify_code/count_down.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/user_utils.h"
#include "widget/desktop/safe_input_formatter.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr int kCodeLoginPurpose = 1;
constexpr int kCodeRegistrationPurpose = 2;

}  // namespace

VerifyCodePage::VerifyCodePage(const HomeServices& services, QString phoneNumber, bool isRegistered,
                               std::function<void(int)> onSwitch, LoginEntryType entryType,
                               LoginPageTiming timing, QWidget* parent)
    : QWidget(parent),
      services_(services),
      phoneNumber_(std::move(phoneNumber)),
      isRegistered_(isRegistered),
      onSwitch_(std::move(onSwitch)),
      entryType_(entryType),
      timing_(std::move(timing)) {
    QVBoxLayout* column = login_parts::panelColumn(this);
    QWidget* codeLine = login_parts::fieldLine(8);
    auto* codeRow = static_cast<QHBoxLayout*>(codeLine->layout());
    codeField_ = login_parts::field(QStringLiteral("输入6位验证码"), 16, font_config::kBoldWeight);
    codeField_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(codeField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        _checkVerifyCode(login_parts::keepFormatted(
            codeField_, SafeInputFormatter(QStringLiteral("[0-9]"), kCodeLength), text));
    });
    codeRow->addWidget(codeField_, 1);
    codeButton_ = new QWidget;
    auto* faces = new QHBoxLayout(codeButton_);
    faces->setContentsMargins(0, 0, 0, 0);
    codeButtonText_ =
        new CustomText(QString(), font_config::textStyle(font_config::kNormalWeight, 14),
                       QColor::fromRgba(KXTheme::kAccentColor));
    codeTapArea_ = onClick(codeButtonText_, [this] { tapCodeButton(); });
    faces->addWidget(codeTapArea_, 0, Qt::AlignRight | Qt::AlignVCenter);
    codeRow->addWidget(codeButton_);
    column->addWidget(codeLine);
    column->addWidget(login_parts::divider());

    if (!isRegistered_) {
        column->addSpacing(login_parts::px(12));
        passwordRow_ = new LoginPasswordRow(QStringLiteral("设置登录密码（6-20位字符）"),
                                            [this](const QString& text) { _checkPassword(text); });
        column->addWidget(passwordRow_);
    }
    column->addSpacing(login_parts::px(32));
    submitButton_ =
        new LoginPanelButton(isRegistered_ ? QStringLiteral("登录") : QStringLiteral("注册账户"),
                             LoginPanelButton::Look::filled, [this] { pressSubmit(); });
    submitButton_->setReady(false);
    column->addWidget(submitButton_);
    if (isRegistered_) {
        column->addSpacing(login_parts::px(16));
        switchButton_ = new LoginPanelButton(QStringLiteral("使用密码登录"),
                                             LoginPanelButton::Look::outlined, [this] {
                                                 if (onSwitch_) {
                                                     onSwitch_(1);
                                                 }
                                             });
        column->addWidget(switchButton_);
    }
    showCodeButtonState();
}

QString VerifyCodePage::codeTapLabel() const {
    return codeButtonText_->span().text;
}

void VerifyCodePage::receiveValueFromChild(int state) {
    codeButtonState_ = state;
    showCodeButtonState();
}

void VerifyCodePage::showCodeButtonState() {
    if (codeButtonState_ == 1) {
        codeTapArea_->hide();
        if (!countDown_) {
            countDown_ = new verify_code::countDown(
                [this](int state) { receiveValueFromChild(state); }, timing_.makeTimer());
            codeButton_->layout()->addWidget(countDown_);
        }
        return;
    }
    if (countDown_) {
        // The count-down may be the caller (its last tick): it goes once that returns.
        countDown_->hide();
        countDown_->deleteLater();
        countDown_ = nullptr;
    }
    TextSpan span = codeButtonText_->span();
    span.text = codeButtonState_ == 0 ? QStringLiteral("获取验证码") : QStringLiteral("重新发送");
    codeButtonText_->setSpan(std::move(span));
    codeTapArea_->show();
}

void VerifyCodePage::tapCodeButton() {
    if (codeButtonState_ == 1) {
        return;
    }
    receiveValueFromChild(1);
    getVerifyCode();
}

void VerifyCodePage::getVerifyCode() {
    // The reply's toast comes from the account helper; the reply itself is not logged.
    UserUtils::getVerifyCode(isRegistered_ ? kCodeLoginPurpose : kCodeRegistrationPurpose,
                             phoneNumber_);
}

void VerifyCodePage::_checkVerifyCode(const QString& text) {
    codeValid_ = text.size() == kCodeLength;
    canSubmit_ = isRegistered_ ? codeValid_ : codeValid_ && passwordValid_;
    code_ = text;
    submitButton_->setReady(canSubmit_);
}

void VerifyCodePage::_checkPassword(const QString& text) {
    passwordValid_ = text.size() >= kMinPasswordLength;
    canSubmit_ = codeValid_ && passwordValid_;
    password_ = text;
    showClear_ = !text.isEmpty();
    submitButton_->setReady(canSubmit_);
}

QString VerifyCodePage::submitMessage() const {
    if (codeValid_ && !passwordValid_) {
        return QStringLiteral("请输入正确的密码格式（6-20位）");
    }
    if (passwordValid_ && !codeValid_) {
        return QStringLiteral("请输入正确的验证码（6位）");
    }
    return QStringLiteral("请正确输入验证码和验证码");
}

void VerifyCodePage::pressSubmit() {
    _unfocus();
    pressAccountButton(services_.tasks, submitting_, canSubmit_, submitMessage(),
                       [this] { return loginAndRegisterWithCode(); });
}

QCoro::Task<void> VerifyCodePage::loginAndRegisterWithCode() {
    QPointer<VerifyCodePage> self(this);
    const LoginEntryType entryType = entryType_;
    DelayScheduler& delays = timing_.scheduler();
    TaskSet& tasks = services_.tasks;
    clog(QStringLiteral("loginAndRegisterWithCode checkRegist ") +
         (isRegistered_ ? QStringLiteral("true") : QStringLiteral("false")));
    submitting_ = true;
    bool done = false;
    if (isRegistered_) {
        auto pending = UserUtils::login(password_, phoneNumber_, code_);
        done = co_await std::move(pending);
    } else {
        const auto now = timing_.wallClock().now().time_since_epoch();
        const QString timeStamp =
            QString::number(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        const QString signature = UserUtils::registerSignature(timeStamp, phoneNumber_);
        auto pending =
            UserUtils::userRegister(password_, phoneNumber_, signature, timeStamp, code_);
        done = co_await std::move(pending);
    }
    if (self) {
        self->submitting_ = false;
        if (done) {
            // Only while the login page is still shown: once the main window has replaced it
            // there is nothing of ours to step back from.
            ones().back();
        }
    }
    if (done) {
        scheduleQrFollowUp(tasks, entryType, delays);
    }
}

void VerifyCodePage::_unfocus() {
    codeField_->clearFocus();
    if (passwordRow_) {
        passwordRow_->field()->clearFocus();
    }
}
