/*
 * Builds the password panel and runs the login behind it. Each edit in the password row reaches
 * _checkPassword, which stores the text and works out whether it is long enough; a tap on the
 * login button goes through pressLogin, which hands that state to pressAccountButton together with
 * loginRegisterWithPassword as the work to run. After a successful login the QR follow-up is
 * scheduled with references taken before the wait, because the panel itself may be gone by then.
 */
#include "page/login/password/password_page.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "new/pages/login/account_form_parts.h"
#include "page/home/home_services.h"
#include "page/login/change_password/change_password_page.h"
#include "page/login/login_panel_parts.h"
#include "page/login/password/qr_follow_up.h"
#include "theme/kx_theme.h"
#include "utils/user_utils.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

PasswordPage::PasswordPage(const HomeServices& services, QString phoneNumber,
                           std::function<void(int)> onSwitch, LoginEntryType entryType,
                           LoginPageTiming timing, QWidget* parent)
    : QWidget(parent),
      services_(services),
      phoneNumber_(std::move(phoneNumber)),
      onSwitch_(std::move(onSwitch)),
      entryType_(entryType),
      timing_(std::move(timing)) {
    QVBoxLayout* column = login_parts::panelColumn(this);
    passwordRow_ = new LoginPasswordRow(QStringLiteral("输入登录密码"),
                                        [this](const QString& text) { _checkPassword(text); });
    column->addWidget(passwordRow_);
    column->addSpacing(qRound(setWidth(12)));
    auto* forget = new CustomText(QStringLiteral("忘记密码？"),
                                  font_config::textStyle(font_config::kNormalWeight, 14),
                                  KXTheme::ff203d40With50());
    // The link captures a copy of the number and a reference to the services rather than this, so
    // opening the password page does not read the panel's members.
    const QString phone = phoneNumber_;
    forgetLink_ = onCustomClick(forget, [&services = services_, phone] {
        ones().to([&services, phone] { return new ChangePasswordPage(services, phone); });
    });
    column->addWidget(forgetLink_, 0, Qt::AlignRight);
    column->addSpacing(qRound(setWidth(32)));
    loginButton_ = new LoginPanelButton(QStringLiteral("登录"), LoginPanelButton::Look::filled,
                                        [this] { pressLogin(); });
    // The row starts empty and reports only changes, so the not-ready look has to be set here;
    // _checkPassword takes over from the first edit.
    loginButton_->setReady(false);
    column->addWidget(loginButton_);
    column->addSpacing(qRound(setWidth(16)));
    switchButton_ = new LoginPanelButton(QStringLiteral("使用验证码登录"),
                                         LoginPanelButton::Look::outlined, [this] {
                                             if (onSwitch_) {
                                                 onSwitch_(0);
                                             }
                                         });
    column->addWidget(switchButton_);
}

bool PasswordPage::passwordVisible() const {
    return passwordRow_->passwordVisible();
}

QLineEdit* PasswordPage::passwordField() const {
    return passwordRow_->field();
}

void PasswordPage::_checkPassword(const QString& text) {
    // Only the lower bound is tested, since the row itself stops at 20: five characters leave the
    // button dimmed, six make it ready.
    canSubmit_ = text.size() >= kMinLength;
    password_ = text;
    showClear_ = !text.isEmpty();
    loginButton_->setReady(canSubmit_);
}

void PasswordPage::pressLogin() {
    _unfocus();
    // The button takes taps while dimmed too, so canSubmit_ goes along with the message that
    // states the expected length.
    pressAccountButton(services_.tasks, loggingIn_, canSubmit_,
                       QStringLiteral("请输入正确的密码格式(6-20位)"),
                       [this] { return loginRegisterWithPassword(); });
}

QCoro::Task<void> PasswordPage::loginRegisterWithPassword() {
    QPointer<PasswordPage> self(this);
    // A successful login may replace the login pages before it answers: the follow-up must not
    // depend on this panel.
    const LoginEntryType entryType = entryType_;
    // timing_ and services_ are members, so both references are fetched before the wait; after
    // co_await no member may be touched without checking self.
    DelayScheduler& delays = timing_.scheduler();
    TaskSet& tasks = services_.tasks;
    loggingIn_ = true;
    auto pending = UserUtils::login(password_, phoneNumber_);
    const bool loggedIn = co_await std::move(pending);
    // UserUtils::login has already left the login pages; only the QR flow has more to do.
    if (loggedIn) {
        scheduleQrFollowUp(tasks, entryType, delays);
    }
    if (self) {
        self->loggingIn_ = false;
    }
}

void PasswordPage::_unfocus() {
    passwordRow_->field()->clearFocus();
}
