/*
 * Lays out the change-password form and runs its two requests, one for an SMS code and one for the
 * new password. Edits in the fields update the flags, and rebuild() carries those flags to the
 * password row and the submit button. The place of the code button is handled apart from that by
 * setCodeButtonState(), where the button and the count-down take turns. Both requests are
 * coroutines started on services_.tasks; they may outlast the form, so each holds a QPointer to it
 * and checks that before touching a member after its wait.
 */
#include "page/login/change_password/my_phone_page.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/route/navigator.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "page/home/home_services.h"
#include "page/login/change_password/count_down.h"
#include "service/login_service.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"
#include "widget/text/custom_text.h"

namespace change_password {

namespace {

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// A phone layout's column, centred in the wide desktop window.
constexpr qreal kFormWidth = 327;
constexpr qreal kFieldHeight = 48;
// The pictures of the field buttons and the cross are drawn with their margin around them.
constexpr qreal kIconSize = 34;
constexpr int kCodeLength = 6;
constexpr int kPasswordMinLength = 6;
constexpr int kPasswordMaxLength = 20;
constexpr qreal kHiddenLetterSpacing = 4;
constexpr double kRaisedToast = -0.3;
constexpr QRgb kDividerColor = 0xFFE1E4E6;

QColor baseText() {
    return QColor::fromRgba(KXTheme::kBaseTextColor);
}

QWidget* divider() {
    BoxDecoration line;
    line.color = QColor::fromRgba(kDividerColor);
    auto* box = new DecoratedBox(line);
    box->setFixedHeight(1);
    return box;
}

// Makes a frameless field in the look both rows share; limits, validators and echo mode are left
// to the caller. The character 8226 in the style is the bullet that stands for each hidden letter.
QLineEdit* formField(const QString& hint, int weight) {
    auto* field = new QLineEdit;
    field->setFrame(false);
    field->setAttribute(Qt::WA_MacShowFocusRect, false);
    field->setPlaceholderText(hint);
    // The size is read back from the text style, so the field gets the same size as a label styled
    // with 16.
    const qreal size = font_config::textStyle(weight, 16).value(font_config::kFontSizeKey).toReal();
    field->setFont(font_config::font({}, size, weight));
    field->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; color: #203D40; "
        "selection-background-color: #2BC5D6; lineedit-password-character: 8226; }"));
    QPalette colours = field->palette();
    colours.setColor(QPalette::PlaceholderText, KXTheme::ff203d40With50());
    field->setPalette(colours);
    field->setMinimumHeight(setWidthPx(kFieldHeight));
    return field;
}

// Wraps a picture in a tap target. A caller that must change the picture later passes `image` to
// receive it, as the eye button does; the others leave it null.
TapTarget* iconButton(const QString& path, std::function<void()> onTap, ImageItem** image = {}) {
    auto* picture = new ImageItem(path, setWidth(kIconSize), setWidth(kIconSize));
    if (image) {
        *image = picture;
    }
    auto* button = new TapTarget(picture, std::move(onTap));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void showRaised(const QString& message) {
    toastUtils().show(message, 1, kRaisedToast);
}

// The reply's "code"; none for a reply that is not a JSON object.
std::optional<int> replyCode(const QString& answer) {
    const QJsonDocument document = QJsonDocument::fromJson(answer.toUtf8());
    if (!document.isObject()) {
        return std::nullopt;
    }
    // toInt() gives 0 when "code" is absent or is not a number, so {"code":"200"} with the value
    // as text also reads as 0. The callers turn a missing result into 0 too, and both cases end in
    // their default branch.
    return document.object().value(QStringLiteral("code")).toInt();
}

}  // namespace

myPhonePage::myPhonePage(const HomeServices& services, QString phoneNumber, QWidget* parent)
    : QWidget(parent), services_(services), phoneNumber_(std::move(phoneNumber)) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(setWidthPx(8), setWidthPx(34), setWidthPx(8), setWidthPx(40));
    page->setSpacing(0);
    closeButton_ = iconButton(QStringLiteral("assets/image/login/actionbar_ic_close_black.png"),
                              [this] { close(); });
    page->addWidget(closeButton_, 0, Qt::AlignLeft);

    auto* form = new QWidget;
    form->setFixedWidth(setWidthPx(kFormWidth));
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(setWidthPx(97));

    auto* title = new QHBoxLayout;
    title->setSpacing(setWidthPx(8));
    title->addWidget(new ImageItem(QStringLiteral("assets/image/login/login_ic_zeltest@3x.png"),
                                   setWidth(32), setWidth(32)));
    title->addWidget(new CustomText(QStringLiteral("修改密码"),
                                    font_config::textStyle(font_config::kBoldWeight, 24),
                                    baseText()));
    title->addStretch(1);
    column->addLayout(title);
    column->addSpacing(setWidthPx(12));

    auto* number = new QHBoxLayout;
    number->setSpacing(0);
    number->addWidget(new CustomText(QStringLiteral("当前登录手机号 "),
                                     font_config::textStyle(font_config::kNormalWeight, 13),
                                     KXTheme::ff203d40With50()));
    number->addWidget(new CustomText(insertPhone(phoneNumber_),
                                     font_config::textStyle(font_config::kMediumWeight, 13),
                                     baseText()));
    number->addStretch(1);
    column->addLayout(number);

    column->addSpacing(setWidthPx(38));
    column->addWidget(buildCodeRow());
    column->addWidget(divider());
    column->addSpacing(setWidthPx(12));
    column->addWidget(buildPasswordRow());
    column->addWidget(divider());
    column->addSpacing(setWidthPx(40));
    column->addWidget(buildSubmitButton());

    page->addWidget(form, 0, Qt::AlignHCenter);
    page->addStretch(1);
    // Brings the widgets in line with the starting flags: no clear button, a hidden password and a
    // half-opaque submit button. It must follow the three build calls, because it uses the
    // pointers they set without checking them.
    rebuild();
}

QString myPhonePage::insertPhone(const QString& phoneNumber) {
    QString shown;
    // The spaces go in before index 3 and index 7: "12345678901" becomes "+86 123 4567 8901". A
    // number of three characters or fewer gets no space, and an empty one leaves just the prefix.
    for (qsizetype i = 0; i < phoneNumber.size(); ++i) {
        if (i == 3 || i == 7) {
            shown += u' ';
        }
        shown += phoneNumber.at(i);
    }
    return QStringLiteral("+86 ") + shown;
}

QString myPhonePage::submitMessage(bool codeValid, bool passwordValid) {
    // A valid code means the password is the wrong one, since submit() asks only when at least one
    // of the two is invalid. With both valid this would still blame the password.
    if (codeValid) {
        return QStringLiteral("请输入正确的密码格式（6-20位）");
    }
    if (passwordValid) {
        return QStringLiteral("请输入正确的验证码（6位）");
    }
    return QStringLiteral("请正确输入验证码和验证码");
}

QWidget* myPhonePage::buildCodeRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    codeField_ = formField(QStringLiteral("输入6位验证码"), font_config::kBoldWeight);
    codeField_->setMaxLength(kCodeLength);
    // The pattern takes 0 to 6 digits, so a half-typed code is accepted while other characters are
    // refused at the keyboard. This lets _checkVerifyCode() judge typed text by its length alone.
    codeField_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,6}")), codeField_));
    codeField_->setInputMethodHints(Qt::ImhDigitsOnly);
    connect(codeField_, &QLineEdit::textChanged, this, &myPhonePage::_checkVerifyCode);
    layout->addWidget(codeField_, 1);
    codeButtonSlot_ = new QHBoxLayout;
    codeButtonSlot_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(codeButtonSlot_);
    setCodeButtonState(codeButtonState_);
    return row;
}

QWidget* myPhonePage::buildPasswordRow() {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(8));
    passwordField_ =
        formField(QStringLiteral("设置新密码（6-20位字符）"), font_config::kNormalWeight);
    passwordField_->setMaxLength(kPasswordMaxLength);
    passwordField_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                        Qt::ImhNoAutoUppercase);
    // textChanged also fires when the program changes the text, so clearing the field by its
    // button passes through _checkPassword() as well.
    connect(passwordField_, &QLineEdit::textChanged, this, &myPhonePage::_checkPassword);
    layout->addWidget(passwordField_, 1);
    clearButton_ = iconButton(QStringLiteral("assets/image/windows/pctest_ic_logindelete@2x.png"),
                              [this] { clearPassword(); });
    layout->addWidget(clearButton_);
    // The eye starts without a picture; rebuild() chooses one from passwordVisible_ before the
    // form is first shown.
    eyeButton_ = iconButton(
        QString(), [this] { togglePasswordVisible(); }, &eyeImage_);
    layout->addWidget(eyeButton_);
    return row;
}

QWidget* myPhonePage::buildSubmitButton() {
    BoxDecoration fill;
    fill.color = QColor::fromRgba(KXTheme::kAccentColor);
    fill.borderRadius = BorderRadius::circular(setWidth(22));
    submitFill_ = new DecoratedBox(fill);
    submitFill_->setFixedHeight(setWidthPx(44));
    auto* label = new QHBoxLayout(submitFill_);
    label->setContentsMargins(0, 0, 0, 0);
    CustomText::Options look;
    look.color = Qt::white;
    look.alignment = Qt::AlignCenter;
    label->addWidget(new CustomText(QStringLiteral("完成"),
                                    font_config::textStyle(font_config::kMediumWeight, 16), look),
                     0, Qt::AlignCenter);
    // rebuild() casts the effect of submitFill_ to this type without a check, so the effect must
    // stay in place and keep its type. It dims the whole button, label included.
    submitFill_->setGraphicsEffect(new QGraphicsOpacityEffect(submitFill_));
    // The button takes taps even while it is dimmed; submit() then answers with a toast that tells
    // which field is wrong.
    submitButton_ = new TapTarget(submitFill_, [this] { submit(); });
    submitButton_->setCursor(Qt::PointingHandCursor);
    return submitButton_;
}

// The count-down replaces the button before the request starts, which leaves nothing to tap for a
// second code meanwhile. The reply does not touch this state, so the count-down runs to its end
// whatever the request brings.
void myPhonePage::tapCodeButton() {
    setCodeButtonState(1);
    services_.tasks.start(getVerifyCode());
}

void myPhonePage::setCodeButtonState(int state) {
    // An empty slot counts as a change, so the first call fills it although the state is already
    // 0. Otherwise a repeated state keeps the widget that is there, and a running count-down is
    // not started anew.
    const bool entering = !codeButtonSlot_->count() || state != codeButtonState_;
    codeButtonState_ = state;
    if (!entering) {
        return;
    }
    // The call may come from the widget that is being removed: a tap on the button or the last
    // tick of the count-down. It is therefore hidden now and destroyed later by the event loop,
    // while the layout item, which takeAt() hands over, is deleted here. The QPointers codeButton_
    // and countDown_ become null once their widget is gone.
    while (QLayoutItem* item = codeButtonSlot_->takeAt(0)) {
        if (QWidget* shown = item->widget()) {
            shown->hide();
            shown->deleteLater();
        }
        delete item;
    }
    if (state == 1) {
        // The layout gives the count-down its parent. Its final value, 2, returns through
        // receiveValueFromChild() and puts the resend button in its place.
        countDown_ = new countDown([this](int value) { receiveValueFromChild(value); });
        codeButtonSlot_->addWidget(countDown_, 0, Qt::AlignVCenter);
        return;
    }
    auto* text =
        new CustomText(state == 0 ? QStringLiteral("获取验证码") : QStringLiteral("重新发送"),
                       font_config::textStyle(font_config::kNormalWeight, 14),
                       QColor::fromRgba(KXTheme::kAccentColor));
    codeButton_ = new TapTarget(text, [this] { tapCodeButton(); });
    codeButton_->setCursor(Qt::PointingHandCursor);
    codeButtonSlot_->addWidget(codeButton_, 0, Qt::AlignVCenter);
}

void myPhonePage::receiveValueFromChild(int value) {
    setCodeButtonState(value);
    rebuild();
}

void myPhonePage::clearPassword() {
    // Clearing a filled field runs _checkPassword() with an empty text, which empties password_
    // too. The flags set below agree with what that call leaves behind.
    passwordField_->clear();
    showClear_ = false;
    canSubmit_ = false;
    passwordValid_ = false;
    rebuild();
}

void myPhonePage::togglePasswordVisible() {
    passwordVisible_ = !passwordVisible_;
    rebuild();
}

// Copies the flags to the widgets and sets none of them, so call it after a flag has changed. It
// leaves the text of the field alone and therefore does not set off the textChanged slots that
// call it.
void myPhonePage::rebuild() {
    clearButton_->setVisible(showClear_);
    eyeImage_->setSource(passwordVisible_
                             ? QStringLiteral("assets/image/windows/pctest_ic_loginhide@2x.png")
                             : QStringLiteral("assets/image/windows/pctest_ic_loginreveal@2x.png"));
    passwordField_->setEchoMode(passwordVisible_ ? QLineEdit::Normal : QLineEdit::Password);
    QFont font = passwordField_->font();
    // The hint keeps its plain spacing; only the hidden dots are spread.
    const bool spread = !passwordVisible_ && !passwordField_->text().isEmpty();
    font.setLetterSpacing(QFont::AbsoluteSpacing, spread ? kHiddenLetterSpacing : 0);
    passwordField_->setFont(font);
    static_cast<QGraphicsOpacityEffect*>(submitFill_->graphicsEffect())
        ->setOpacity(canSubmit_ ? 1.0 : 0.5);
}

void myPhonePage::close() {
    // Goes back only while this page is the current route. An accepted change can arrive when
    // another page lies on top, and going back then would act on that page instead of this one.
    if (const Route* route = Route::of(this); route && route->isCurrent()) {
        ones().back();
    }
}

QCoro::Task<void> myPhonePage::getVerifyCode() {
    clog(QStringLiteral("getVerifyCode start"));
    // The form can be destroyed during the wait below; the QPointer turns null in that case, while
    // `this` would dangle.
    QPointer<myPhonePage> self(this);
    auto pending = LoginService::getCode(0, phoneNumber_);
    const std::optional<QString> answer = co_await std::move(pending);
    // A request without an answer ends here with no toast of its own.
    if (!self || !answer) {
        co_return;
    }
    clog(QStringLiteral("getVerifyCode ") + *answer);
    // A reply that cannot be read counts as 0 and, like a code not listed here, shows nothing.
    // _changePassword() differs: it reports a failure for these.
    switch (replyCode(*answer).value_or(0)) {
        case 200:
            toastUtils().show(QStringLiteral("已发送验证码"));
            break;
        case 409:
            toastUtils().show(QStringLiteral("已发送验证码，请勿重复操作"));
            break;
        case 404:
            toastUtils().show(QStringLiteral("该手机未被注册"));
            break;
        default:
            break;
    }
}

void myPhonePage::_checkVerifyCode(const QString& text) {
    // Five digits leave codeValid_ false; the sixth sets it, and with a valid password the submit
    // button turns fully opaque. Deleting one digit reverses both.
    codeValid_ = text.size() == kCodeLength;
    canSubmit_ = codeValid_ && passwordValid_;
    code_ = text;
    rebuild();
}

void myPhonePage::_checkPassword(const QString& text) {
    // Only the lower limit is tested: 5 characters are too few and 6 are enough. The upper limit
    // of 20 is kept by the field's maximum length.
    passwordValid_ = text.size() >= kPasswordMinLength;
    canSubmit_ = codeValid_ && passwordValid_;
    password_ = text;
    showClear_ = !text.isEmpty();
    rebuild();
}

void myPhonePage::_unfocus() {
    codeField_->clearFocus();
    passwordField_->clearFocus();
}

void myPhonePage::submit() {
    _unfocus();
    if (!canSubmit_) {
        toastUtils().show(submitMessage(codeValid_, passwordValid_));
        return;
    }
    // This comes after the test of the fields, so an invalid field gets its toast even during a
    // change, while a tap with valid fields is ignored until the running change has its answer.
    if (changing_) {
        return;
    }
    // The task receives its own values, with the MD5 hash in place of the password, so edits made
    // during the wait do not alter the request.
    services_.tasks.start(_changePassword(phoneNumber_, UserUtils::generateMd5(password_), code_));
}

QCoro::Task<void> myPhonePage::_changePassword(QString phoneNumber, QString password,
                                               QString code) {
    // A QCoro task runs at once up to its first wait, so the flag is set before submit() returns
    // and the next tap already finds it.
    changing_ = true;
    QPointer<myPhonePage> self(this);
    auto pending = LoginService::editPassword(1, std::move(phoneNumber), std::move(password),
                                              QString(), std::move(code));
    const std::optional<QString> answer = co_await std::move(pending);
    if (!self) {
        co_return;
    }
    // Reset before the answer is looked at, so that a request without an answer also lets the user
    // submit again.
    changing_ = false;
    if (!answer) {
        co_return;
    }
    // Only 200 closes the page. The other results leave both fields as they are for another try,
    // and an unreadable reply counts as 0, which shows the general failure.
    switch (replyCode(*answer).value_or(0)) {
        case 200:
            showRaised(QStringLiteral("修改密码成功"));
            close();
            break;
        case 407:
            showRaised(QStringLiteral("验证码失效"));
            break;
        case 408:
            showRaised(QStringLiteral("验证码错误"));
            break;
        default:
            showRaised(QStringLiteral("修改失败"));
            break;
    }
}

}  // namespace change_password
