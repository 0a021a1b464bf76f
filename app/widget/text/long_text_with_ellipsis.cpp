/*
 * Keeps the whole passage and redraws it from scratch on each change. The constructor, both
 * setters and a click on the button all end in rebuild(), which cuts and indents the passage,
 * splits it at the pause marks and hands the spans to the text view. The stored passage is never
 * shortened, so expanding only means drawing it again without the cut.
 */
#include "widget/text/long_text_with_ellipsis.h"

#include <QLabel>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "widget/text/custom_text.h"

using SizeExtension::sw;

namespace {

const QString kPauseMark = QStringLiteral("//");

// Each part but the first is preceded by a mark, which puts back what split() removed: "a//b"
// becomes "a", "//", "b". A mark at either end leaves an empty part, which gets no span, so "//a"
// is just the mark and "a".
TextSpan longTextSpan(const QString& shown, const TextStyle& style) {
    TextSpan root;
    root.style = style;
    const QStringList parts = shown.split(kPauseMark);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            TextSpan mark;
            mark.text = kPauseMark;
            mark.style.color = QColor::fromRgba(LongTextWithEllipsis::kPauseMarkColor);
            root.children.push_back(std::move(mark));
        }
        if (!parts[i].isEmpty()) {
            TextSpan piece;
            // The text layout breaks lines only at the line separator.
            piece.text = QString(parts[i]).replace(u'\n', QChar::LineSeparator);
            root.children.push_back(std::move(piece));
        }
    }
    return root;
}

}  // namespace

LongTextWithEllipsis::LongTextWithEllipsis(QString text, Options options, QWidget* parent)
    : QWidget(parent), passage_(std::move(text)), options_(options) {
    // The option is read only here; later changes of the options leave the flag to toggle().
    expanded_ = options_.initiallyExpanded;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Starts empty because rebuild() fills it, so it must exist before that call.
    text_ = new TextView(TextSpan());
    column->addWidget(text_);
    rebuild();
}

// Sets toggle_ but gives it no caption, which rebuild() adds for the current state. The returned
// row has no parent until rebuild() puts it in the layout, which then owns it.
QWidget* LongTextWithEllipsis::buildToggle() {
    toggle_ = new QLabel;
    toggle_->setAlignment(Qt::AlignCenter);
    toggle_->setFont(CommonTextStyle::fontOf(font_config::textStyle(400, 12)));
    toggle_->setStyleSheet(QStringLiteral("color: rgba(32, 61, 64, 128);"));
    BoxDecoration frame;
    frame.borderColor = QColor(32, 61, 64, 64);
    frame.borderWidth = sw(0.5);
    // Rounded once, so that the radius and the fixed size below use the same height.
    const int height = qRound(sw(24));
    // Corners of 20, at most half the height: a pill.
    frame.borderRadius = BorderRadius::circular(std::min(20.0, height / 2.0));
    auto* box = new DecoratedBox(frame);
    auto* inside = new QVBoxLayout(box);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(toggle_);
    box->setFixedSize(qRound(sw(80)), height);
    auto* row = new QWidget;
    auto* column = new QVBoxLayout(row);
    // The text is drawn 15 higher than its box; the button keeps its place below the box.
    column->setContentsMargins(0, 15, 0, 0);
    column->addWidget(onClick(box, [this] { toggle(); }), 0, Qt::AlignHCenter);
    return row;
}

// The cut counts characters of the raw passage, so the dots and indents come on top of
// `maxLength`. A text of exactly `maxLength` characters stays whole.
QString LongTextWithEllipsis::displayText(const QString& text, int maxLength, bool expanded) {
    QString shown = !expanded && maxLength < text.size()
                        ? text.left(maxLength) + QStringLiteral("......")
                        : text;
    // One pass over pairs: two breaks become one, but three become two. It must run before the
    // indenting, which would put spaces between the breaks and hide the pairs.
    shown.replace(QStringLiteral("\n\n"), QStringLiteral("\n"));
    shown.replace(QStringLiteral("\n"), QStringLiteral("\n") + kIndent);
    return kIndent + shown;
}

TextStyle LongTextWithEllipsis::textStyle(const Options& options) {
    const QVariantMap rule = getFontStyleByCf(options.textSize, options.fontStyleType);
    TextStyle style;
    // The fallback serves a missing key only; an entry that is there but does not convert to a
    // number gives 0.
    style.fontSize = rule.value(font_config::kFontSizeKey, 15).toReal();
    style.fontWeight = rule.value(font_config::kFontWeightKey, font_config::kNormalWeight).toInt();
    style.fontFamily =
        rule.value(QStringLiteral("fontFamily"), QString(font_config::kDefaultFontFamily))
            .toString();
    style.color = rule.value(QStringLiteral("color"), QColor::fromRgba(kTextColor)).value<QColor>();
    style.height = 1.8;
    return style;
}

void LongTextWithEllipsis::setText(QString text) {
    passage_ = std::move(text);
    rebuild();
}

void LongTextWithEllipsis::setOptions(Options options) {
    options_ = options;
    rebuild();
}

void LongTextWithEllipsis::toggle() {
    expanded_ = !expanded_;
    rebuild();
}

void LongTextWithEllipsis::rebuild() {
    text_->setSpan(
        longTextSpan(displayText(passage_, options_.maxLength, expanded_), textStyle(options_)));
    // Built on the first rebuild that asks for it and kept afterwards, so turning the option off
    // and on again only hides and shows the same row.
    if (options_.showToggle && !toggleRow_) {
        toggleRow_ = buildToggle();
        layout()->addWidget(toggleRow_);
    }
    // toggle_ is set whenever toggleRow_ is, so this one test covers both pointers.
    if (toggleRow_) {
        toggleRow_->setVisible(options_.showToggle);
        toggle_->setText(expanded_ ? QStringLiteral("收起") : QStringLiteral("展开全部"));
    }
    updateGeometry();
}
