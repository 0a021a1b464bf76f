/*
 * Supplies the parts that login panels are put together from: a painted button, a password row and
 * small builders for columns, lines, fields and icons. Sizes are given in design units, which
 * setWidth() scales. The password row passes what the user types through a formatter, updates its
 * own widgets in refresh() and then tells its owner which text was kept.
 */
#include "page/login/login_panel_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/desktop/safe_input_formatter.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kPanelButtonHeight = 44;
constexpr qreal kPanelButtonRadius = 8;
constexpr QRgb kPanelBorder = 0xFFE1E4E6;
constexpr qreal kPanelFieldHeight = 50;
constexpr qreal kPanelIconSide = 34;
const QString kPanelClearPicture =
    QStringLiteral("assets/image/windows/pctest_ic_logindelete@2x.png");
const QString kPanelHidePicture = QStringLiteral("assets/image/windows/pctest_ic_loginhide@2x.png");
const QString kPanelRevealPicture =
    QStringLiteral("assets/image/windows/pctest_ic_loginreveal@2x.png");

// Takes the size from the text style, so that fields and labels of the same weight and design size
// match.
qreal panelFontPixels(int weight, qreal designSize) {
    return font_config::textStyle(weight, designSize).value(font_config::kFontSizeKey).toReal();
}

}  // namespace

LoginPanelButton::LoginPanelButton(const QString& label, Look look, std::function<void()> onTap,
                                   bool boldLabel, QWidget* parent)
    : QWidget(parent), look_(look), onTap_(std::move(onTap)) {
    setFixedHeight(login_parts::px(kPanelButtonHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    CustomText::Options text;
    text.color = look == Look::filled ? QColor(Qt::white) : QColor::fromRgba(login_parts::kInk);
    text.alignment = Qt::AlignCenter;
    const int weight = boldLabel ? font_config::kBoldWeight : font_config::kNormalWeight;
    label_ = new CustomText(label, font_config::textStyle(weight, 16), text);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_, 0, Qt::AlignCenter);
}

void LoginPanelButton::setReady(bool ready) {
    if (ready_ == ready) {
        return;
    }
    ready_ = ready;
    // The label is a widget of its own, so the opacity that paintEvent() sets for the fill does
    // not reach it. Its colour is dimmed to the same 0.5 here.
    TextSpan span = label_->span();
    span.style.color = QColor(Qt::white);
    if (!ready) {
        span.style.color->setAlphaF(0.5);
    }
    label_->setSpan(std::move(span));
    update();
}

QString LoginPanelButton::label() const {
    return label_->span().text;
}

// Runs the action whether or not the button is ready, so the action itself has to deal with a tap
// that comes too early.
void LoginPanelButton::tap() {
    if (onTap_) {
        onTap_();
    }
}

void LoginPanelButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = setWidth(kPanelButtonRadius);
    if (look_ == Look::filled) {
        painter.setPen(Qt::NoPen);
        painter.setOpacity(ready_ ? 1.0 : 0.5);
        painter.setBrush(QColor::fromRgba(KXTheme::kAccentColor));
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
        return;
    }
    painter.setPen(QPen(QColor::fromRgba(kPanelBorder), 1));
    painter.setBrush(Qt::white);
    // A pen of width 1 is centred on its path, so the path is moved in by half a pixel on each
    // side. On a widget 100 wide it runs from 0.5 to 99.5, and the border fills whole pixels
    // without being cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

void LoginPanelButton::mouseReleaseEvent(QMouseEvent* event) {
    // Qt sends the release to the widget that was pressed, even if the pointer has left it since.
    // The position test lets the user call off a tap by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        tap();
    }
}

LoginPasswordRow::LoginPasswordRow(const QString& hint,
                                   std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent), onChanged_(std::move(onChanged)) {
    QVBoxLayout* column = login_parts::panelColumn(this);
    QWidget* line = login_parts::fieldLine(0);
    // The cast relies on fieldLine() giving its widget a QHBoxLayout; change the two together.
    auto* row = static_cast<QHBoxLayout*>(line->layout());
    field_ = login_parts::field(hint, 16, font_config::kNormalWeight);
    field_->setEchoMode(QLineEdit::Password);
    // The keyboard of visible passwords: no suggestions, no capitalising.
    field_->setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                                Qt::ImhNoAutoUppercase);
    // textEdited is emitted for the user's edits but not for setText() or clear(). So the
    // correction made in keepFormatted() does not call edited() again, and clear() has to refresh
    // and report by itself.
    connect(field_, &QLineEdit::textEdited, this, &LoginPasswordRow::edited);
    row->addWidget(field_, 1);
    clearButton_ = login_parts::iconButton(
        new ImageItem(kPanelClearPicture, setWidth(kPanelIconSide), setWidth(kPanelIconSide)),
        [this] { clear(); });
    row->addWidget(clearButton_);
    eye_ = new ImageItem(kPanelRevealPicture, setWidth(kPanelIconSide), setWidth(kPanelIconSide));
    eyeButton_ = login_parts::iconButton(eye_, [this] { toggleVisible(); });
    row->addWidget(eyeButton_);
    column->addWidget(line);
    column->addWidget(login_parts::divider());
    // Needs the field, the clear button and the eye to exist, so it comes last. It hides the clear
    // button while the field is empty.
    refresh();
}

QString LoginPasswordRow::eyePicture() const {
    return passwordVisible_ ? kPanelHidePicture : kPanelRevealPicture;
}

void LoginPasswordRow::clear() {
    field_->clear();
    refresh();
    if (onChanged_) {
        onChanged_(QString());
    }
}

void LoginPasswordRow::toggleVisible() {
    passwordVisible_ = !passwordVisible_;
    refresh();
}

void LoginPasswordRow::edited(const QString& text) {
    // The owner is told the kept text and not the typed one, so its copy matches what the field
    // holds after formatting.
    const QString kept =
        login_parts::keepFormatted(field_, SafeInputFormatter(QString(), kMaxLength), text);
    refresh();
    if (onChanged_) {
        onChanged_(kept);
    }
}

// Works out the look of the row from the field's text and passwordVisible_ alone. Call it after
// either has changed; repeated calls do no harm.
void LoginPasswordRow::refresh() {
    const bool hasText = !field_->text().isEmpty();
    clearButton_->setVisible(hasText);
    field_->setEchoMode(passwordVisible_ ? QLineEdit::Normal : QLineEdit::Password);
    QFont font = field_->font();
    // The dots are spaced out; the hint and a shown password are not.
    font.setLetterSpacing(QFont::AbsoluteSpacing, hasText && !passwordVisible_ ? setWidth(4) : 0);
    field_->setFont(font);
    eye_->setSource(eyePicture());
}

namespace login_parts {

int px(qreal design) {
    // Layout margins and fixed heights take whole pixels, so the scaled size is rounded to the
    // nearest: 49.5 becomes 50. Painted sizes, such as the button's radius, use setWidth()
    // directly and keep their fraction.
    return qRound(setWidth(design));
}

QVBoxLayout* panelColumn(QWidget* panel) {
    // The constructor installs the layout on the panel, so the panel must not have one yet.
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

QWidget* fieldLine(qreal designSpacing) {
    auto* line = new QWidget;
    line->setFixedHeight(login_parts::px(kPanelFieldHeight));
    // Callers add their widgets through the line's layout(), as the line comes back as a plain
    // QWidget.
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(login_parts::px(designSpacing));
    return line;
}

QWidget* divider() {
    auto* line = new QWidget;
    line->setFixedHeight(1);
    // A plain child widget does not fill its background by default; without this the Window colour
    // set below would not show.
    line->setAutoFillBackground(true);
    QPalette colours = line->palette();
    colours.setColor(QPalette::Window, QColor::fromRgba(kPanelBorder));
    line->setPalette(colours);
    return line;
}

QWidget* logo() {
    return new ImageItem(QStringLiteral("assets/image/login/login_img_logo@3x.png"), setWidth(80),
                         setWidth(80));
}

QLineEdit* field(const QString& hint, qreal designSize, int weight, const QString& family) {
    auto* made = new QLineEdit;
    made->setFrame(false);
    made->setAttribute(Qt::WA_MacShowFocusRect, false);
    made->setPlaceholderText(hint);
    made->setFont(font_config::font(family, panelFontPixels(weight, designSize), weight));
    // The bullet, character 8226, is set for every field made here but shows only in one whose
    // echo mode hides the text.
    made->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; color: #203D40; "
                       "selection-background-color: #2BC5D6; "
                       "lineedit-password-character: 8226; }"));
    QPalette colours = made->palette();
    colours.setColor(QPalette::PlaceholderText, KXTheme::ff203d40With25());
    made->setPalette(colours);
    return made;
}

QString keepFormatted(QLineEdit* field, const SafeInputFormatter& formatter, const QString& text) {
    // The cursor position serves as both ends of the selection, which describes an edit with
    // nothing selected. The old value is passed empty below, so the formatter has only the new
    // text to go by.
    const TextEditingValue edited{text, field->cursorPosition(), field->cursorPosition()};
    const QString kept = formatter.formatEditUpdate(TextEditingValue{}, edited).text;
    // setText() clears the undo history of a QLineEdit, so it is called only when the formatter
    // has really changed something.
    if (field->text() != kept) {
        field->setText(kept);
    }
    field->setCursorPosition(static_cast<int>(kept.size()));
    return kept;
}

QWidget* iconButton(ImageItem* picture, std::function<void()> onTap) {
    return onClick(picture, std::move(onTap));
}

}  // namespace login_parts
