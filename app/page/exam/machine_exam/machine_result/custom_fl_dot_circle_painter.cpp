/*
 * Paints one chart dot: an optional ring, the filled disc, then an optional text label centred
 * above it. All of it is placed from the centre point given to each call, and the painter's state
 * is saved and restored around the drawing, so pens, brushes and fonts set here don't leak to the
 * caller.
 */
#include "page/exam/machine_exam/machine_result/custom_fl_dot_circle_painter.h"

#include <utility>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"

namespace {

// Measured from the dot's centre, not its edge: a dot of radius 4 leaves 6 units clear below the
// label.
constexpr qreal kDotLabelGap = 10;

QFont dotLabelFont() {
    QFont font{QString(font_config::kDefaultFontFamily)};
    font.setPixelSize(qRound(SizeExtension::setWidth(12)));
    font.setWeight(QFont::Medium);
    return font;
}

}  // namespace

CustomFlDotCirclePainter::CustomFlDotCirclePainter(QColor strokeColor, QString label,
                                                   QColor labelBackgroundColor, qreal radius,
                                                   qreal strokeWidth, bool showLabel)
    : radius_(radius),
      strokeColor_(strokeColor),
      strokeWidth_(strokeWidth),
      label_(std::move(label)),
      labelBackgroundColor_(labelBackgroundColor),
      showLabel_(showLabel) {}

// Uses the same font as draw(), since a different one would give a box that doesn't fit the
// painted text.
QRectF CustomFlDotCirclePainter::labelRect(QPointF center) const {
    const QFontMetricsF metrics(dotLabelFont());
    const qreal width = metrics.horizontalAdvance(label_);
    const qreal height = metrics.height();
    const qreal bottom = center.y() - kDotLabelGap;
    return QRectF(center.x() - width / 2, bottom - height, width, height);
}

void CustomFlDotCirclePainter::draw(QPainter& painter, QPointF center) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (strokeWidth_ != 0 && strokeColor_.alpha() != 0) {
        painter.setPen(QPen(strokeColor_, strokeWidth_));
        painter.setBrush(Qt::NoBrush);
        // A pen straddles its path, so the path lies half a stroke outside the disc: radius 4 and
        // stroke 2 give a path at 5, covering 4 to 6.
        const qreal ring = radius_ + strokeWidth_ / 2;
        painter.drawEllipse(center, ring, ring);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color());
    painter.drawEllipse(center, radius_, radius_);
    if (showLabel_) {
        painter.setFont(dotLabelFont());
        painter.setPen(QColor::fromRgba(KXTheme::kBaseTextColor));
        painter.drawText(labelRect(center), Qt::AlignCenter, label_);
    }
    painter.restore();
}

QVariantList CustomFlDotCirclePainter::props() const {
    return {color(), radius_, strokeColor_, strokeWidth_, label_, 0.0, labelBackgroundColor_, 0.0};
}
