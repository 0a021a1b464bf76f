/*
 * Builds the frame of the marked-text card: a white box with the heading and the colour legend,
 * and under it a light panel that starts with the title. The constructor leaves the panel's column
 * in panel_, and the page appends the text through panel(), so whatever it adds lands below the
 * title.
 */
#include "new/component/score_report/score_text_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kStcWrongColor = 0xFFFF5259;
constexpr QRgb kStcInaccurateColor = 0xFFFFA501;
constexpr QRgb kStcPanelColor = 0xFFF5F7F7;

// Cuts the scaled size to a whole pixel for the layout calls, which take int.
int stcPx(qreal design) {
    return static_cast<int>(setWidth(design));
}

StringExtension::TextOptions stcText(QColor color, bool bold) {
    StringExtension::TextOptions options;
    options.color = color;
    options.bold = bold;
    return options;
}

// The box already has a vertical layout, which the constructor relies on when it casts layout()
// back to QVBoxLayout. `padding` is in final pixels, as callers pass it through stcPx, while
// `radius` is a design size scaled here.
DecoratedBox* stcBox(QColor color, qreal radius, int padding) {
    BoxDecoration fill;
    fill.color = color;
    fill.borderRadius = BorderRadius::circular(setWidth(radius));
    auto* made = new DecoratedBox(fill);
    auto* column = new QVBoxLayout(made);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(stcPx(10));
    return made;
}

QWidget* stcLegendDot(QColor color, const QString& label) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(stcPx(4));
    // A radius of 4 on a side of 8 makes the box a circle. The padding is 0 because the box holds
    // nothing and gets its size from setFixedSize.
    auto* dot = stcBox(color, 4, 0);
    dot->setFixedSize(stcPx(8), stcPx(8));
    layout->addWidget(dot);
    layout->addWidget(
        StringExtension::toText(label, 12, stcText(KXTheme::ff203d40With50(), false)));
    return row;
}

}  // namespace

ScoreTextCard::ScoreTextCard(const QString& heading, const QString& wrongLabel,
                             const QString& title, QWidget* parent)
    : QWidget(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* card = stcBox(Qt::white, 12, stcPx(16));
    outer->addWidget(card);
    auto* header = new QHBoxLayout;
    header->setSpacing(stcPx(12));
    header->addWidget(StringExtension::toText(
        heading, 16, stcText(QColor::fromRgba(KXTheme::kBaseTextColor), true)));
    // Pushes both legend entries to the right edge, away from the heading.
    header->addStretch(1);
    header->addWidget(stcLegendDot(QColor::fromRgba(kStcWrongColor), wrongLabel));
    header->addWidget(stcLegendDot(QColor::fromRgba(kStcInaccurateColor), QStringLiteral("不准")));
    // layout() returns a plain QLayout, which has no addLayout; the cast holds because stcBox
    // installed a QVBoxLayout.
    static_cast<QVBoxLayout*>(card->layout())->addLayout(header);
    auto* panelBox = stcBox(QColor::fromRgba(kStcPanelColor), 8, stcPx(16));
    // The layout belongs to panelBox, so panel_ is valid as long as the card's widgets are and
    // must not be deleted by the page.
    panel_ = static_cast<QVBoxLayout*>(panelBox->layout());
    panel_->addWidget(StringExtension::toText(
        title, 18, stcText(QColor::fromRgba(KXTheme::kBaseTextColor), true)));
    card->layout()->addWidget(panelBox);
}
