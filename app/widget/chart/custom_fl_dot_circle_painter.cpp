/*
 * Paints one point of a chart line from the inside measures outward: the ring sits around the disc
 * and the label hangs above the centre. The shorter constructor passes the charts' default label
 * look to the longer one. Label measuring and drawing share one font function, so the rectangle
 * fits the text drawn in it.
 */
#include "widget/chart/custom_fl_dot_circle_painter.h"

#include <utility>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"

namespace {

// Measured from the centre, not the disc's edge: a radius of 4 leaves 6 clear.
constexpr qreal kDotLabelGap = 10;

QFont dotLabelFont(const DotLabelLook& look) {
    QFont font{QString(font_config::kDefaultFontFamily)};
    // Qt takes whole pixel sizes here, so a scaled size is rounded.
    font.setPixelSize(qRound(look.pixelSize));
    font.setWeight(QFont::Medium);
    return font;
}

DotLabelLook chartDotLabelLook() {
    return {QColor::fromRgba(KXTheme::kBaseTextColor), SizeExtension::setWidth(12)};
}

}  // namespace

CustomFlDotCirclePainter::CustomFlDotCirclePainter(QColor strokeColor, QString label,
                                                   QColor labelBackgroundColor, qreal radius,
                                                   qreal strokeWidth, bool showLabel)
    : CustomFlDotCirclePainter(std::move(strokeColor), std::move(label),
                               std::move(labelBackgroundColor), radius, strokeWidth, showLabel,
                               chartDotLabelLook()) {}

CustomFlDotCirclePainter::CustomFlDotCirclePainter(QColor strokeColor, QString label,
                                                   QColor labelBackgroundColor, qreal radius,
                                                   qreal strokeWidth, bool showLabel,
                                                   DotLabelLook labelLook)
    : radius_(radius),
      strokeColor_(strokeColor),
      strokeWidth_(strokeWidth),
      label_(std::move(label)),
      labelBackgroundColor_(labelBackgroundColor),
      showLabel_(showLabel),
      labelLook_(std::move(labelLook)) {}

QRectF CustomFlDotCirclePainter::labelRect(QPointF center) const {
    const QFontMetricsF metrics(dotLabelFont(labelLook_));
    const qreal width = metrics.horizontalAdvance(label_);
    const qreal height = metrics.height();
    // For a centre at (100, 50) and text 30 wide and 14 high, the bottom is 40 and the rectangle
    // runs from (85, 26) to (115, 40).
    const qreal bottom = center.y() - kDotLabelGap;
    return QRectF(center.x() - width / 2, bottom - height, width, height);
}

void CustomFlDotCirclePainter::draw(QPainter& painter, QPointF center) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The width test is needed because Qt draws a pen of width 0 as a one-pixel line rather than
    // nothing.
    if (strokeWidth_ != 0 && strokeColor_.alpha() != 0) {
        painter.setPen(QPen(strokeColor_, strokeWidth_));
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its path, so half the stroke is added: radius 4 and stroke 2 put the
        // path at 5, and the ring covers 4 to 6, just outside the disc.
        const qreal ring = radius_ + strokeWidth_ / 2;
        painter.drawEllipse(center, ring, ring);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color());
    painter.drawEllipse(center, radius_, radius_);
    if (showLabel_) {
        painter.setFont(dotLabelFont(labelLook_));
        painter.setPen(labelLook_.color);
        painter.drawText(labelRect(center), Qt::AlignCenter, label_);
    }
    // Gives the caller back its own pen, brush, font and render hints.
    painter.restore();
}

// `showLabel_` and `labelLook_` are not in this list; `operator==` compares them separately. A new
// field that changes the look has to join one of the two.
QVariantList CustomFlDotCirclePainter::props() const {
    return {color(), radius_, strokeColor_, strokeWidth_, label_, 0.0, labelBackgroundColor_, 0.0};
}
