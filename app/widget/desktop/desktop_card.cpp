/*
 * Builds a white rounded card with a title row above a child widget. The title row comes from a
 * function that also works on its own, so the card finds the subtitle label inside it by object
 * name and keeps a pointer for later updates. Reading and changing the subtitle both go through
 * that pointer and cope with there being no label.
 */
#include "widget/desktop/desktop_card.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_box.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kDesktopCardBorder = 0xFFE1E4E6;
// Links desktopCardTitle, which sets this name, with the DesktopCard constructor, which searches
// for it.
const QString kDesktopCardSubtitle = QStringLiteral("desktopCardSubtitle");

// A filled box of a fixed size.
class DesktopCardAccentBar : public QWidget {
public:
    DesktopCardAccentBar() { setFixedSize(desktopLength(3), desktopLength(13)); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor::fromRgba(KXTheme::kAccentColor));
    }
};

}  // namespace

// The label for the subtitle is made only when the text is not empty.
QWidget* desktopCardTitle(const QString& title, const QString& subtitle, QWidget* targetWidget) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(desktopLength(6));
    layout->addWidget(new DesktopCardAccentBar, 0, Qt::AlignVCenter);
    layout->addWidget(new CustomText(title, font_config::textStyle(font_config::kMediumWeight, 13),
                                     QColor::fromRgba(KXTheme::kBaseTextColor)),
                      0, Qt::AlignVCenter);
    if (!subtitle.isEmpty()) {
        auto* text =
            new CustomText(subtitle, font_config::textStyle(font_config::kNormalWeight, 11),
                           KXTheme::ff203d40With50());
        text->setObjectName(kDesktopCardSubtitle);
        layout->addWidget(text, 0, Qt::AlignVCenter);
    }
    if (targetWidget) {
        // The target widget takes all the remaining width; without one, a stretch does, so the
        // title stays at the left in both cases.
        layout->addWidget(targetWidget, 1, Qt::AlignVCenter);
    } else {
        layout->addStretch(1);
    }
    return row;
}

// Width and height are fixed only when given, each rounded to whole pixels. The child takes all
// the height below the header.
DesktopCard::DesktopCard(Options options, QWidget* child, QWidget* parent)
    : QWidget(parent), showBorder_(options.showBorder), fixedHeight_(options.height.has_value()) {
    if (options.width) {
        setFixedWidth(qRound(*options.width));
    }
    if (options.height) {
        setFixedHeight(qRound(*options.height));
    }
    auto* column = new QVBoxLayout(this);
    // A card that grows with its child gets space below it; with a fixed height the child reaches
    // the bottom edge.
    column->setContentsMargins(0, 0, 0, fixedHeight_ ? 0 : desktopLength(17));
    column->setSpacing(0);
    auto* header = new QWidget;
    header->setFixedHeight(desktopLength(51));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(desktopLength(14), 0, 0, 0);
    headerLayout->addWidget(
        desktopCardTitle(options.title, options.subtitle, options.targetWidget));
    column->addWidget(header);
    column->addWidget(child, 1);
    // Works only after the title row has been added to the header's layout, which makes the label
    // a descendant of the header. The result is null when the subtitle was empty.
    subtitle_ = header->findChild<CustomText*>(kDesktopCardSubtitle);
}

// Changes the text of a label made at construction and keeps its style. A card built without a
// subtitle has no label, so the call does nothing; an equal text is skipped too.
void DesktopCard::setSubtitle(const QString& subtitle) {
    auto* text = qobject_cast<CustomText*>(subtitle_.data());
    if (text && text->span().text != subtitle) {
        TextSpan span = text->span();
        span.text = subtitle;
        text->setSpan(std::move(span));
    }
}

QString DesktopCard::subtitle() const {
    const auto* text = qobject_cast<CustomText*>(subtitle_.data());
    return text ? text->span().text : QString();
}

void DesktopCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = SizeExtension::setWidth(9);
    // Half of the 0.5 wide border, so that the stroke is not clipped at the widget's edge.
    const qreal inset = showBorder_ ? 0.25 : 0;
    painter.setPen(showBorder_ ? QPen(QColor::fromRgba(kDesktopCardBorder), 0.5) : Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), radius, radius);
}
