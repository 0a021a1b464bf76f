/*
 * A login form input whose type decides its parts: a text field with clear, reveal or code
 * buttons, or a drop-down list. The controller holds the text. Edits are filtered and written to
 * it, and its change signal brings the field, the list and the message back in step. Changes of
 * state end in one refresh method that derives the visible parts from the members, while the box's
 * outline is painted by the widget itself. The code button also runs a countdown that blocks new
 * requests until it reaches zero.
 */
#include "widget/desktop/login_input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <chrono>

#include "config/font_config.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_editing_controller.h"
#include "new/utils/user_util.h"
#include "theme/keyboard_focus_ring.h"
#include "theme/kx_theme.h"
#include "utils/toast_utils.h"
#include "utils/user_utils.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kLoginInputRed = 0xFFFF5259;
constexpr QRgb kLoginInputCountdownGrey = 0xFF9E9E9E;
constexpr int kLoginInputMenuHeight = 287;

// Takes just the number out of the shared text style, because Qt's own field and list need a QFont
// and not the style map.
qreal loginInputFontSize(qreal design) {
    return font_config::textStyle(font_config::kNormalWeight, design)
        .value(font_config::kFontSizeKey)
        .toReal();
}

QWidget* loginInputIcon(const QString& path, std::function<void()> onTap) {
    const qreal side = SizeExtension::setWidth(34);
    return onCustomClick(new ImageItem(path, side, side), std::move(onTap));
}

}  // namespace

// The drop-down has no hint here because it sets its own placeholder. The last return covers a
// value outside the enumeration.
QString LoginInput::hintOf(InputType type) {
    switch (type) {
        case InputType::username:
            return QStringLiteral("请输入用户名");
        case InputType::phone:
            return QStringLiteral("请输入手机号");
        case InputType::studentNumber:
            return QStringLiteral("请输入学号");
        case InputType::password:
            return QStringLiteral("请输入登录密码");
        case InputType::captcha:
            return QStringLiteral("请输入验证码");
        case InputType::dropdown:
            return {};
        case InputType::realName:
            return QStringLiteral("请输入您的真实姓名");
        case InputType::setPassword:
            return QStringLiteral("请设置登录密码");
        case InputType::confirmPassword:
            return QStringLiteral("再次输入密码");
    }
    return {};
}

// Decides three things together: the character filter, the masking and the reveal button. A new
// password type added here gets all of them.
bool LoginInput::isPasswordType(InputType type) {
    return type == InputType::password || type == InputType::setPassword ||
           type == InputType::confirmPassword;
}

bool LoginInput::isNameType(InputType type) {
    return type == InputType::username || type == InputType::realName;
}

// Phone takes up to 11 digits and captcha 6. Passwords take up to 20 characters from '!' to '~',
// which is printable ASCII without the space. Student numbers and the drop-down have no formatter,
// so their text passes unchanged.
std::optional<SafeInputFormatter> LoginInput::formatterOf(InputType type, int nameMaxLength) {
    if (type == InputType::phone) {
        return SafeInputFormatter(QStringLiteral("[0-9]"), 11);
    }
    if (type == InputType::captcha) {
        return SafeInputFormatter(QStringLiteral("[0-9]"), 6);
    }
    if (isPasswordType(type)) {
        return SafeInputFormatter(QStringLiteral("[!-~]"), 20);
    }
    if (isNameType(type)) {
        return SafeInputFormatter(QString(), nameMaxLength);
    }
    return std::nullopt;
}

// Needs exactly 11 digits: a 1, then 3 to 9, then nine more. A number beginning with 12 fails at
// its second digit. The expression is static, so it is compiled only once.
bool LoginInput::isMobileNumber(const QString& text) {
    static const QRegularExpression mobile(QStringLiteral("^1[3-9][0-9]{9}$"));
    return mobile.match(text).hasMatch();
}

// `controller` must not be null, as it is used at once and throughout. For the user name and real
// name types, the stored name replaces whatever text the controller already held.
LoginInput::LoginInput(Options options, TextEditingController* controller, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), controller_(controller) {
    // The countdown calls the factory without a check, so an empty one must be filled in here.
    if (!options_.timerFactory) {
        options_.timerFactory = &RepeatingTimer::create;
    }
    message_ = options_.tips.value_or(QString());
    if (options_.type == InputType::username) {
        controller_->setText(UserUtil::userName());
    } else if (options_.type == InputType::realName) {
        controller_->setText(UserUtil::studentName());
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(desktopLength(4));
    box_ = new QWidget;
    box_->setFixedHeight(desktopLength(options_.height));
    if (options_.width) {
        box_->setFixedWidth(desktopLength(*options_.width));
    }
    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(desktopLength(10), 0, desktopLength(4), 0);
    row->setSpacing(0);
    // Exactly one of `field_` and `dropdown_` is made and the other stays null; later methods test
    // for that instead of the type.
    if (options_.type == InputType::dropdown) {
        buildDropdown(row);
    } else {
        buildField(row);
    }
    // The field has no frame of its own: a keyboard focus ring goes round the box.
    KeyboardFocusRing::ringAround(field_ ? static_cast<QWidget*>(field_) : dropdown_, box_);
    column->addWidget(box_);
    // Must exist before the first refresh, which uses it without a null check.
    messageLine_ = new CustomText(QString(), font_config::textStyle(font_config::kNormalWeight, 10),
                                  KXTheme::ff203d40With50());
    column->addWidget(messageLine_);
    // Registered after the filling-in above, which therefore changes nothing shown.
    connect(controller_, &TextEditingController::changed, this, &LoginInput::updateVisibility);
    refresh();
}

LoginInput::~LoginInput() = default;

void LoginInput::buildField(QHBoxLayout* row) {
    field_ = new QLineEdit(controller_->text());
    field_->setFrame(false);
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    field_->setPlaceholderText(options_.hintText.value_or(hintOf(options_.type)));
    field_->setFont(font_config::font({}, loginInputFontSize(11), font_config::kNormalWeight));
    field_->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: #203D40; "
                       "selection-background-color: #2BC5D6; "
                       "lineedit-password-character: 8226; }"));
    QPalette colours = field_->palette();
    colours.setColor(QPalette::PlaceholderText, KXTheme::ff203d40With50());
    field_->setPalette(colours);
    if (options_.type == InputType::phone) {
        field_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    } else if (options_.type == InputType::captcha) {
        field_->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    if (isPasswordType(options_.type)) {
        field_->setInputMethodHints(field_->inputMethodHints() | Qt::ImhSensitiveData |
                                    Qt::ImhNoPredictiveText);
    }
    // textEdited reports only the user's edits, not setText, so writing the text back from code
    // does not run the handler again.
    connect(field_, &QLineEdit::textEdited, this, &LoginInput::handleEdit);
    row->addWidget(field_, 1);
    clearButton_ =
        loginInputIcon(QStringLiteral("assets/image/windows/pctest_ic_logindelete@2x.png"),
                       [this] { handleClear(); });
    row->addWidget(clearButton_);
    if (isPasswordType(options_.type)) {
        // The icon starts without a picture; refresh gives it the one that matches the masking
        // state.
        revealButton_ = loginInputIcon(QString(), [this] { toggleObscure(); });
        row->addWidget(revealButton_);
    }
    if (options_.type == InputType::captcha) {
        codeText_ =
            new CustomText(QString(), font_config::textStyle(font_config::kNormalWeight, 11),
                           QColor::fromRgba(KXTheme::kAccentColor));
        // The fixed width keeps the text field from changing size when the label turns into a
        // countdown, and makes the whole space clickable, not only the words.
        auto* space = new QWidget;
        space->setFixedWidth(desktopLength(100));
        auto* spaceRow = new QHBoxLayout(space);
        spaceRow->setContentsMargins(0, 0, 0, 0);
        spaceRow->addWidget(codeText_, 0, Qt::AlignRight | Qt::AlignVCenter);
        codeButton_ = onCustomClick(space, [this] { requestCode(); });
        row->addWidget(codeButton_);
    }
}

void LoginInput::buildDropdown(QHBoxLayout* row) {
    dropdown_ = new QComboBox;
    dropdown_->setFrame(false);
    dropdown_->setPlaceholderText(QStringLiteral("请选择"));
    dropdown_->addItems(options_.choices);
    // findText gives -1 for a text that is not among the choices; index -1 selects nothing and
    // lets the placeholder show.
    dropdown_->setCurrentIndex(dropdown_->findText(controller_->text()));
    dropdown_->setFont(font_config::font({}, loginInputFontSize(11), font_config::kNormalWeight));
    dropdown_->view()->setMaximumHeight(desktopLength(kLoginInputMenuHeight));
    // textActivated comes only from the user's choice, so setting the index from code does not
    // write back to the controller.
    connect(dropdown_, &QComboBox::textActivated, this,
            [this](const QString& choice) { controller_->setText(choice); });
    row->addWidget(dropdown_, 1);
}

// A name exactly at the limit is accepted. The size counts UTF-16 units, so a character outside
// the basic plane, such as most emoji, counts as two.
bool LoginInput::nameTooLong() const {
    return isNameType(options_.type) && controller_->text().size() > options_.maxLength;
}

// Decides the red box only. The error may come from the owner or from the name's length, and a
// drop-down never shows one.
bool LoginInput::showsError() const {
    return options_.type != InputType::dropdown && (options_.isError || nameTooLong());
}

// At 42 seconds left the label is "（42）重新发送"; at zero it offers to fetch a code again.
QString LoginInput::codeButtonText() const {
    return countdown_ < 1
               ? QStringLiteral("获取验证码")
               : QStringLiteral("（") + QString::number(countdown_) + QStringLiteral("）重新发送");
}

// Runs on the controller's change signal, whether the user or other code changed the text. It also
// sets the message anew, so one given through setMessage lasts only until the next change.
void LoginInput::updateVisibility() {
    hasText_ = !controller_->text().isEmpty();
    // Setting the text moves the cursor to the end, so a field that already agrees is left alone.
    if (field_ && field_->text() != controller_->text()) {
        field_->setText(controller_->text());
    }
    if (dropdown_) {
        dropdown_->setCurrentIndex(dropdown_->findText(controller_->text()));
    }
    // Tips given by the owner take precedence over the length warning. With a limit of 10 and no
    // tips, the line reads "最多输入10个字符".
    if (nameTooLong() && !options_.tips) {
        message_ = QStringLiteral("最多输入") + QString::number(options_.maxLength) +
                   QStringLiteral("个字符");
    } else {
        message_ = options_.tips.value_or(QString());
    }
    refresh();
}

void LoginInput::handleEdit(const QString& text) {
    const std::optional<SafeInputFormatter> formatter =
        formatterOf(options_.type, options_.maxLength);
    if (!formatter) {
        controller_->setText(text);
        return;
    }
    // The field holds committed text only: what an input method composes stays outside it.
    const TextEditingValue edited{text, field_->cursorPosition(), field_->cursorPosition()};
    // The controller still holds the text from before this edit, which gives the formatter its old
    // value; it must be read before the controller is written below.
    const TextEditingValue kept =
        formatter->formatEditUpdate(TextEditingValue{controller_->text()}, edited);
    controller_->setText(kept.text);
    // When the formatter changed what was typed, the field still shows the raw text and has to be
    // corrected.
    if (field_->text() != kept.text) {
        field_->setText(kept.text);
    }
    // Comes last, because each setText above, including one made through the change signal, puts
    // the cursor at the end.
    field_->setCursorPosition(kept.selectionExtent);
}

// Only the controller is cleared; its change signal then empties the field and hides the clear
// button.
void LoginInput::handleClear() {
    controller_->clear();
}

void LoginInput::toggleObscure() {
    obscureText_ = !obscureText_;
    refresh();
}

// The phone number is asked for at the moment of the tap, so it is the current one. It is checked
// before the countdown, so a wrong number shows the toast even while the countdown runs. Without a
// phone callback the number is empty and the request stops there.
void LoginInput::requestCode() {
    const QString phone = options_.phoneNumber ? options_.phoneNumber() : QString();
    if (!isMobileNumber(phone)) {
        toastUtils().show(QStringLiteral("请输入正确的手机号"));
        return;
    }
    if (countdown_ != 0) {
        return;
    }
    // The countdown starts before the request and does not depend on its outcome, so further taps
    // are blocked straight away.
    startCountdown();
    UserUtils::getVerifyCode(options_.codeType, phone);
}

void LoginInput::startCountdown() {
    // Set before the message, because setMessage refreshes and the button must already show the
    // full count.
    countdown_ = kCountdownSeconds;
    setMessage(options_.tips ? QStringLiteral("验证码已发送至 ") + UserUtils::getUserPhone() +
                                   QStringLiteral("，请注意查收")
                             : QString());
    timer_ = options_.timerFactory();
    timer_->start(std::chrono::seconds(1), [this] { tick(); });
}

// At 2 the count just drops to 1. At 1 the timer stops, the message changes, and the count drops
// to 0, the value requestCode needs before it accepts another tap. The final refresh shows the new
// count.
void LoginInput::tick() {
    if (countdown_ <= 1) {
        timer_->stop();
        setMessage(options_.tips ? QStringLiteral("请获取验证码进行验证") : QString());
    }
    --countdown_;
    refresh();
}

void LoginInput::setError(bool isError) {
    // Turns the box red but not the message, whose colour follows the name length alone.
    options_.isError = isError;
    refresh();
}

void LoginInput::setMessage(const QString& message) {
    message_ = message;
    refresh();
}

// Safe to repeat, as it only copies members into widgets. The null checks are needed because the
// type decides which parts exist.
void LoginInput::refresh() {
    if (clearButton_) {
        clearButton_->setVisible(hasText_);
    }
    if (field_) {
        const bool masked = isPasswordType(options_.type) && obscureText_;
        field_->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    }
    if (revealButton_) {
        // Relies on the image staying a descendant of the tap widget; the result is used without a
        // null check.
        auto* icon = revealButton_->findChild<ImageItem*>();
        icon->setSource(obscureText_
                            ? QStringLiteral("assets/image/windows/pctest_ic_loginhide@2x.png")
                            : QStringLiteral("assets/image/windows/pctest_ic_loginreveal@2x.png"));
    }
    if (codeText_) {
        // Changing a copy of the span keeps its font and replaces only the text and the colour.
        TextSpan span = codeText_->span();
        span.text = codeButtonText();
        span.style.color = countdown_ < 1 ? QColor::fromRgba(KXTheme::kAccentColor)
                                          : QColor::fromRgba(kLoginInputCountdownGrey);
        codeText_->setSpan(std::move(span));
    }
    TextSpan line = messageLine_->span();
    line.text = message_;
    line.style.color = nameTooLong() && options_.type != InputType::dropdown
                           ? QColor::fromRgba(kLoginInputRed)
                           : KXTheme::ff203d40With50();
    messageLine_->setSpan(std::move(line));
    // A hidden line takes no room in the column, so an input without a message is only as high as
    // its box.
    messageLine_->setVisible(!message_.isEmpty());
    // The outline belongs to no child widget, so a changed error state needs this repaint to show.
    update();
}

void LoginInput::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool error = showsError();
    painter.setPen(QPen(error ? QColor::fromRgba(kLoginInputRed) : KXTheme::ff203d40With50(), 0.5));
    painter.setBrush(error ? KXTheme::withOpacity(kLoginInputRed, 0.1) : QColor(Qt::white));
    const qreal radius = SizeExtension::setWidth(6);
    // The box's geometry is in this widget's coordinates, so the outline lies behind the box's
    // contents and leaves out the message line. The inset of 0.5 keeps the thin antialiased stroke
    // from being cut off at the widget's edge.
    painter.drawRoundedRect(QRectF(box_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), radius,
                            radius);
}
