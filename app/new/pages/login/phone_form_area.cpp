#include "new/pages/login/phone_form_area.h"

#include <exception>

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "new/pages/login/account_form_parts.h"
#include "service/login_service.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/desktop/login_input.h"
#include "widget/text/custom_text.h"
#include "widget/web_view/web_view_utils.h"

namespace {

const QColor kPhoneFormInk = QColor::fromRgba(0xFF203D40);

// "登录即代表同意" or "我已阅读并同意", then the two links.
TextSpan consentSpan(TaskSet& tasks, const QString& lead, qreal designSize) {
    TextSpan line;
    line.style = CustomText::styleOf(font_config::textStyle(font_config::kNormalWeight, designSize),
                                     kPhoneFormInk);
    TextStyle link = line.style;
    link.color = QColor::fromRgba(KXTheme::kAccentColor);
    line.children.push_back({lead, line.style, {}, {}});
    line.children.push_back({QStringLiteral("《用户注册协议》"), link, {}, [&tasks] {
                                 WebViewUtils::directToAgreementPcPage(tasks);
                             }});
    line.children.push_back({QStringLiteral("和"), line.style, {}, {}});
    line.children.push_back({QStringLiteral("《隐私政策》"), link, {}, [&tasks] {
                                 WebViewUtils::directToPrivacyPcPage(tasks);
                             }});
    return line;
}

TextView* consentText(TaskSet& tasks, const QString& lead, qreal designSize) {
    return new TextView(consentSpan(tasks, lead, designSize));
}

}  // namespace

PhoneFormArea::PhoneFormArea(TaskSet& tasks, SpUtil& preferences, PhoneChecked onPhoneChecked,
                             QWidget* parent)
    : QWidget(parent),
      tasks_(tasks),
      preferences_(preferences),
      onPhoneChecked_(std::move(onPhoneChecked)),
      _phoneFieldController(new TextEditingController(this)) {
    QVBoxLayout* column = accountFormColumn(this);
    column->addWidget(accountFormTitle(QStringLiteral("欢迎来到OravinSonara系统")));
    addAccountFormGap(column, 6);
    column->addWidget(accountFormSubtitle(QStringLiteral("体验真实考试场景·精准估分"), 13));
    addAccountFormGap(column, 28);
    LoginInput::Options phone;
    phone.type = InputType::phone;
    phone.width = 256;
    phoneInput_ = new LoginInput(std::move(phone), _phoneFieldController);
    column->addWidget(phoneInput_);
    focusWhenShown(phoneInput_);
    addAccountFormGap(column, 24);
    submit_ = new AccountFormButton(QStringLiteral("登录/注册"), [this] { submit(); });
    column->addWidget(submit_);
    addAccountFormGap(column, 12);
    column->addWidget(buildConsentLine());
    connect(_phoneFieldController, &TextEditingController::changed, this,
            &PhoneFormArea::_validatePhone);
}

LoginType PhoneFormArea::suggestedLoginType(bool isRegistered, bool hasNoPassword) {
    return isRegistered && !hasNoPassword ? LoginType::password : LoginType::captcha;
}

QString PhoneFormArea::agreementDialogTag() {
    return QStringLiteral("agreement_dialog");
}

QWidget* PhoneFormArea::buildConsentLine() {
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(desktopLength(4));
    consentTick_ =
        new ImageItem(QString(), SizeExtension::setWidth(17), SizeExtension::setWidth(17));
    consentBox_ = new TapTarget(consentTick_, [this] { setAgreed(!_agreed); });
    consentBox_->setCursor(Qt::PointingHandCursor);
    row->addWidget(consentBox_);
    row->addWidget(consentText(tasks_, QStringLiteral("登录即代表同意"), 10), 1);
    setAgreed(_agreed);
    return line;
}

void PhoneFormArea::setAgreed(bool agreed) {
    _agreed = agreed;
    consentTick_->setSource(agreed
                                ? QStringLiteral("assets/image/windows/pctest_ic_choose_s@2x.png")
                                : QStringLiteral("assets/image/windows/pctest_ic_choose_n@2x.png"));
}

void PhoneFormArea::_validatePhone() {
    const bool valid = LoginInput::isMobileNumber(_phoneFieldController->text());
    if (valid != _isPhoneValid) {
        _isPhoneValid = valid;
        submit_->setReady(valid);
    }
}

void PhoneFormArea::submit() {
    if (_checking) {
        return;
    }
    if (!_isPhoneValid) {
        toastUtils().show(QStringLiteral("请输入正确的手机号"));
        return;
    }
    if (!_agreed) {
        _showAgreementDialog();
        return;
    }
    tasks_.start(_checkPhone());
}

QCoro::Task<void> PhoneFormArea::_checkPhone() {
    QPointer<PhoneFormArea> self(this);
    const QString phone = _phoneFieldController->text();
    _checking = true;
    std::optional<QString> answer;
    try {
        answer = co_await LoginService::checkRegistrations(phone);
    } catch (const std::exception& error) {
        clog(QStringLiteral("registration check failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    _checking = false;
    if (!answer) {
        co_return;
    }
    const auto reply = BoundedJson::tryParse<nlohmann::json>(answer->toStdString());
    if (!reply.is_object()) {
        co_return;
    }
    const auto code = reply.find("code");
    const bool registered = code != reply.end() && code->is_number() && *code == 406;
    const auto hp = reply.find("hp");
    const bool hasNoPassword = hp != reply.end() && hp->is_boolean() && hp->get<bool>();
    // The number moving on to the password or code step is kept as the last one entered.
    preferences_.putString(PreferenceKeys::phone, phone);
    onPhoneChecked_(phone, registered, suggestedLoginType(registered, hasNoPassword));
}

void PhoneFormArea::_showAgreementDialog() {
    const QString tag = agreementDialogTag();
    BaseDialogDesktopOptions options;
    options.title = QStringLiteral("服务协议及隐私保护");
    options.centerTitle = false;
    options.width = SizeExtension::setWidth(304);
    options.showBottomAction = true;
    QPointer<PhoneFormArea> self(this);
    options.onConfirm = [self, tag] {
        dismissDialog(tag);
        if (self) {
            self->setAgreed(true);
        }
    };
    options.onCancel = [tag] { dismissDialog(tag); };
    DialogOptions show;
    show.tag = tag;
    showDialogKX(new BaseDialogDesktopBuilder(
                     consentText(tasks_, QStringLiteral("我已阅读并同意"), 12), std::move(options)),
                 show);
}
