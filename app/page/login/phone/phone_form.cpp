/*
 * Collects a mobile number and consent, then decides which login page comes next. Typed text is
 * reduced to digits in _phoneInput, shown again in groups and sent without blanks to myPhonePage,
 * which keeps it in phoneNumber_. submit checks the number, obtains consent through the tick or
 * ConsentSheet, and starts runCheck, whose reply selects the LoginPage that replaces this one. The
 * optional one-tap button takes a separate path through the host's calls and keeps its last tap
 * time in the application state. Both coroutines can outlast the page while they wait.
 */
#include "page/login/phone/phone_form.h"

#include <chrono>
#include <exception>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "page/home/home_services.h"
#include "page/login/login/login_page.h"
#include "page/login/login_panel_parts.h"
#include "page/login/phone/consent_sheet.h"
#include "service/login_service.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/desktop/login_input.h"
#include "widget/desktop/safe_input_formatter.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace phone_form {

namespace {

using namespace std::chrono_literals;

constexpr qreal kSide = 30;
constexpr int kPhoneDigits = 11;
constexpr auto kOneTapWindow = 300ms;
constexpr int kRegistered = 406;
constexpr int kNotRegistered = 200;
const QString kTicked = QStringLiteral("assets/image/windows/pctest_ic_choose_s@2x.png");
const QString kUnticked = QStringLiteral("assets/image/windows/pctest_ic_choose_n@2x.png");

// When the one-tap button last let a tap through; unset until the first tap.
struct OneTapClickStamp {
    // Kept in the application state, not in the page, so a newly built page still sees a tap made
    // on the previous one.
    std::optional<std::chrono::system_clock::time_point> lastTimeClick;
};

// "139 0000 0001" from "13900000001": a blank before the digits at index 3 and 7.
QString groupedDigits(const QString& digits) {
    QString shown;
    for (qsizetype index = 0; index < digits.size(); ++index) {
        // The blank goes in only when a fourth or eighth digit follows: "139" stays as it is,
        // "1390" becomes "139 0". With no trailing blank, deleting that 0 leads back to "139".
        if (index == 3 || index == 7) {
            shown.append(u' ');
        }
        shown.append(digits.at(index));
    }
    return shown;
}

}  // namespace

_phoneInput::_phoneInput(std::function<void(const QString&)> onValue, QWidget* parent)
    : QWidget(parent), onValue_(std::move(onValue)) {
    setFixedHeight(login_parts::px(56));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(login_parts::px(6));
    areaLabel_ = selectPhoneArea();
    row->addWidget(areaLabel_, 0, Qt::AlignVCenter);
    row->addWidget(new ImageItem(QStringLiteral("assets/image/login/login_ic_arrow_down@3x.png"),
                                 setWidth(12), setWidth(12)),
                   0, Qt::AlignVCenter);
    row->addSpacing(login_parts::px(8));
    field_ = login_parts::field(QStringLiteral("输入手机号码"), 20, font_config::kBoldWeight,
                                QStringLiteral("Din"));
    // A hint for on-screen keyboards only; what other keyboards type is filtered in edited.
    field_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // textEdited fires for the user's edits and not for setText or clear, so the regrouping in
    // _splitPhoneNumber does not call edited again.
    connect(field_, &QLineEdit::textEdited, this, &_phoneInput::edited);
    row->addWidget(field_, 1);
    clearButton_ = login_parts::iconButton(
        new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_logindelete@2x.png"),
                      setWidth(34), setWidth(34)),
        [this] { clear(); });
    clearButton_->hide();
    row->addWidget(clearButton_);
}

QWidget* _phoneInput::selectPhoneArea() {
    auto* label =
        new CustomText(QStringLiteral("+86"), font_config::textStyle(font_config::kBoldWeight, 18),
                       QColor::fromRgba(login_parts::kInk));
    // One area only: a tap changes nothing.
    return onClick(label, [] {});
}

void _phoneInput::sendValueToParent(const QString& text) {
    if (onValue_) {
        onValue_(text);
    }
}

void _phoneInput::_unfocus() {
    field_->clearFocus();
}

void _phoneInput::edited(const QString& text) {
    // The incoming text still holds the blanks from the last regrouping, so it is cut back to at
    // most 11 digits before it is grouped again: "139 00001" gives 13900001 and then "139 0000 1".
    const TextEditingValue typed{text, field_->cursorPosition(), field_->cursorPosition()};
    _splitPhoneNumber(
        SafeInputFormatter(QStringLiteral("[0-9]"), kPhoneDigits).formatEditUpdate({}, typed).text);
}

void _phoneInput::_splitPhoneNumber(const QString& value) {
    showClear_ = !value.isEmpty();
    clearButton_->setVisible(showClear_);
    sendValueToParent(value.trimmed());
    const QString shown = groupedDigits(value);
    // setText clears the undo history and the selection, so it is skipped when the field already
    // shows the grouped form.
    if (field_->text() != shown) {
        field_->setText(shown);
    }
    // Counted in the shown text, blanks included: 13 for a full number of 11 digits.
    field_->setCursorPosition(static_cast<int>(shown.size()));
}

void _phoneInput::clear() {
    field_->clear();
    showClear_ = false;
    clearButton_->hide();
    // Clearing the field does not emit textEdited, so the page would keep the old number without
    // this call.
    sendValueToParent(QString());
}

myPhonePage::myPhonePage(const HomeServices& services, bool showOneTap, LoginEntryType entryType,
                         LoginPageTiming timing, QWidget* parent)
    : QWidget(parent),
      services_(services),
      showOneTap_(showOneTap),
      entryType_(entryType),
      timing_(std::move(timing)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(login_parts::px(kSide), login_parts::px(60), login_parts::px(kSide),
                               login_parts::px(40));
    column->setSpacing(0);
    column->addWidget(login_parts::logo(), 0, Qt::AlignHCenter);
    column->addSpacing(login_parts::px(48));
    input_ = new _phoneInput([this](const QString& text) { receiveValueFromInput(text); });
    column->addWidget(input_);
    column->addWidget(login_parts::divider());
    column->addSpacing(login_parts::px(40));
    submitButton_ = new LoginPanelButton(
        QStringLiteral("登录/注册"), LoginPanelButton::Look::filled, [this] { submit(); }, true);
    column->addWidget(submitButton_);
    if (showOneTap_) {
        column->addSpacing(login_parts::px(16));
        oneTapButton_ =
            new LoginPanelButton(QStringLiteral("使用一键登录"), LoginPanelButton::Look::outlined,
                                 [this] { tapOneTap(); });
        column->addWidget(oneTapButton_);
    }
    column->addSpacing(login_parts::px(20));
    column->addWidget(buildConsentRow());
    column->addStretch();
}

bool myPhonePage::validatePhoneNumber(const QString& text) {
    return LoginInput::isMobileNumber(text);
}

QWidget* myPhonePage::buildConsentRow() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(login_parts::px(4));
    consentTick_ = new ImageItem(kUnticked, setWidth(24), setWidth(24));
    consentCheck_ = onCustomClick(consentTick_, [this] { setAgreed(!agreed_); });
    row->addWidget(consentCheck_, 0, Qt::AlignTop);
    row->addWidget(new TextView(consentSpan(QStringLiteral("我已阅读并同意软件中"), {}, 13)), 1);
    return line;
}

void myPhonePage::setAgreed(bool agreed) {
    // Both the tick box and the sheet's agreement come through here, which keeps the flag and the
    // picture in step.
    agreed_ = agreed;
    consentTick_->setSource(agreed_ ? kTicked : kUnticked);
}

void myPhonePage::receiveValueFromInput(const QString& text) {
    phoneNumber_ = text;
}

void myPhonePage::submit() {
    input_->_unfocus();
    if (!validatePhoneNumber(phoneNumber_)) {
        toastUtils().show(QStringLiteral("请输入正确手机号"));
        return;
    }
    if (agreed_) {
        checkPhone(phoneNumber_);
        return;
    }
    // The sheet may outlast the page, so its callback holds a guarded pointer. It ticks the box as
    // well, and a later submit then goes straight to checkPhone.
    QPointer<myPhonePage> self(this);
    ConsentSheet::show(this, [self] {
        if (self) {
            self->setAgreed(true);
            self->checkPhone(self->phoneNumber_);
        }
    });
}

void myPhonePage::checkPhone(const QString& number) {
    // One check at a time: a second tap while it runs would open a second login page.
    if (checking_) {
        return;
    }
    // A QCoro task runs at once up to its first suspension, so checking_ is already set when
    // runCheck returns its task. The number goes in by value, and later typing does not alter it.
    services_.tasks.start(runCheck(number));
}

std::optional<myPhonePage::CheckAnswer> myPhonePage::readCheckAnswer(
    const std::optional<QString>& answer) {
    if (!answer) {
        return std::nullopt;
    }
    const auto reply = BoundedJson::tryParse<nlohmann::json>(answer->toStdString());
    if (!reply.is_object()) {
        return std::nullopt;
    }
    const auto code = reply.find("code");
    // The type is tested before get<int>, which throws on a string such as "406".
    if (code == reply.end() || !code->is_number_integer()) {
        return std::nullopt;
    }
    const int value = code->get<int>();
    if (value != kRegistered && value != kNotRegistered) {
        return std::nullopt;
    }
    CheckAnswer read;
    read.isRegistered = value == kRegistered;
    const auto hp = reply.find("hp");
    // Counts only when hp is present and boolean. {"code":406,"hp":false} gives registered and
    // mode 1; 406 without hp gives mode 0, and 200 gives mode 0 whatever hp holds.
    const bool hasPassword = hp != reply.end() && hp->is_boolean() && !hp->get<bool>();
    read.loginMode = read.isRegistered && hasPassword ? 1 : 0;
    return read;
}

QCoro::Task<void> myPhonePage::runCheck(QString number) {
    QPointer<myPhonePage> self(this);
    checking_ = true;
    std::optional<QString> answer;
    try {
        auto pending = LoginService::checkRegistrations(number);
        answer = co_await std::move(pending);
    } catch (const std::exception& error) {
        // The failure is only logged here: answer stays empty, readCheckAnswer returns nothing for
        // it and the toast below tells the user.
        clog(QStringLiteral("checkPhone error: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    // Reset before the reply is judged, so the user can tap again after an error.
    checking_ = false;
    const std::optional<CheckAnswer> read = readCheckAnswer(answer);
    if (!read) {
        // Neither registered nor new: an error must not send an account to registration.
        toastUtils().show(QStringLiteral("服务异常"));
        co_return;
    }
    const LoginEntryType entryType = entryType_;
    const LoginPageTiming timing = timing_;
    // The builder captures copies and the services reference instead of this, so it does not
    // depend on the page it replaces.
    ones().replace([&services = services_, number, read, entryType, timing] {
        return new LoginPage(services, number, read->isRegistered, read->loginMode, entryType,
                             timing);
    });
}

bool myPhonePage::_ableToClick() {
    auto& stamp = appContext().state<OneTapClickStamp>();
    const auto now = timing_.wallClock().now();
    // With no earlier tap, a second ago stands in, and 1000 ms passes the test. After a tap
    // accepted at 0 ms, one at 250 is refused and one at 350 passes, because a refused tap leaves
    // the stamp alone; exactly 300 is still refused.
    const auto last = stamp.lastTimeClick.value_or(now - std::chrono::seconds(1));
    if (now - last <= kOneTapWindow) {
        return false;
    }
    stamp.lastTimeClick = now;
    return true;
}

void myPhonePage::tapOneTap() {
    if (_ableToClick()) {
        services_.tasks.start(oneClickLoginMethod());
    }
}

QCoro::Task<void> myPhonePage::oneClickLoginMethod() {
    const HomeOneTapLoginCalls& oneTap = services_.oneTapLogin;
    if (!oneTap.getQuickLoginAnonymousPhone) {
        clog(QStringLiteral("oneClickLoginMethod: no host channels"));
        co_return;
    }
    QPointer<myPhonePage> self(this);
    DelayScheduler& delays = timing_.scheduler();
    QString phone;
    try {
        auto pending = oneTap.getQuickLoginAnonymousPhone();
        phone = co_await std::move(pending);
    } catch (const std::exception& error) {
        clog(QStringLiteral("oneClickLoginMethod error: ") + QString::fromUtf8(error.what()));
        // Without a phone there is nothing to pass on: the coroutine ends here and the page stays
        // open for the normal login.
        co_return;
    }
    oneTap.pushHuaweiLogin(phone);
    // Back from this page a second later, unless it is gone by then.
    delays.schedule(std::chrono::seconds(1), self.data(), [] { ones().back(); });
}

}  // namespace phone_form
