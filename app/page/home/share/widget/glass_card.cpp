/*
 * Lays a title and a caller's widget on an opaque white panel and surrounds it with a see-through
 * band, using two nested DecoratedBox layers.
 */
#include "page/home/share/widget/glass_card.h"

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kPanelWidth = 328;
constexpr qreal kFrameInset = 6;

BoxDecoration glassFrame() {
    BoxDecoration frame;
    frame.color = QColor(255, 255, 255, 110);
    frame.borderColor = QColor(255, 255, 255, 170);
    frame.borderWidth = 1;
    frame.borderRadius = BorderRadius::circular(setWidth(16));
    return frame;
}

BoxDecoration whitePanel() {
    BoxDecoration panel;
    panel.color = Qt::white;
    panel.borderRadius = BorderRadius::circular(setWidth(12));
    return panel;
}

}  // namespace

GlassCard::GlassCard(const QString& title, QWidget* content, QWidget* parent)
    : DecoratedBox(glassFrame(), parent), content_(content) {
    auto* frame = new QVBoxLayout(this);
    // This margin is what lets the frame show around the panel: 6 on each side of 328 makes the
    // card 340 wide before scaling.
    const int inset = setWidthPx(kFrameInset);
    frame->setContentsMargins(inset, inset, inset, inset);
    auto* panel = new DecoratedBox(whitePanel());
    panel->setFixedWidth(setWidthPx(kPanelWidth));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(setWidthPx(16), setWidthPx(14), setWidthPx(16), setWidthPx(14));
    column->setSpacing(setWidthPx(10));
    auto* heading =
        CustomText::styled(title, font_config::kMediumWeight, 16, KXTheme::kBaseTextColor);
    heading->setObjectName(QStringLiteral("glassCardTitle"));
    column->addWidget(heading, 0, Qt::AlignLeft);
    // Adding content_ to the layout makes the panel its parent, so it is deleted with the card.
    column->addWidget(content_);
    frame->addWidget(panel);
    // Keeps the card at its size hint, so a wider parent layout does not stretch the frame away
    // from the fixed panel.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
