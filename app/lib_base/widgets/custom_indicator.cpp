/*
 * Draws the mark of a selected tab in one of six shapes. CustomIndicator is a plain set of values;
 * createBoxPainter copies them into a painter object, so later changes to the indicator do not
 * reach a painter already made.
 */
#include "lib_base/widgets/custom_indicator.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr qreal kIndicatorTriangleFallback = 6;
const qreal kTan30 = std::tan(M_PI / 6);
}  // namespace

QString toString(CustomIndicatorType type) {
    // Indexed by the enum's value, so the names must keep the order of CustomIndicatorType.
    static const char* const names[] = {"dot",        "triangle", "rrect",
                                        "insetRrect", "line",     "shortLine"};
    return QStringLiteral("CustomIndicatorType.") + QLatin1String(names[int(type)]);
}

CustomIndicatorPainter::CustomIndicatorPainter(CustomIndicatorType type, qreal thickness,
                                               qreal length, QColor color, qreal radius)
    : type_(type), thickness_(thickness), length_(length), color_(color), radius_(radius) {}

void CustomIndicatorPainter::paint(QPainter& painter, const QPointF& offset,
                                   const QSizeF& size) const {
    const qreal ox = offset.x();
    const qreal oy = offset.y();
    const qreal w = size.width();
    const qreal h = size.height();
    qreal a = thickness_;
    qreal b = length_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The filled shapes get no outline; the two line shapes set their own pen later, and restore()
    // gives the caller's settings back.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    // The pen is half the thickness wide. With a thickness of 4 and a height of 40 it is 2 wide
    // and centred at 38, so the line covers 37 to 39; the round caps add 1 at each end.
    QPen line(color_, a / 2);
    line.setCapStyle(Qt::RoundCap);
    switch (type_) {
        case CustomIndicatorType::dot:
            painter.drawEllipse(QPointF(ox + w / 2, h - a), a, a);
            break;
        case CustomIndicatorType::triangle: {
            // A triangle taller than the box falls back to a fixed size: a thickness of 10 in a
            // height of 8 becomes 6.
            if (a > h) {
                a = kIndicatorTriangleFallback;
            }
            QPainterPath path;
            path.moveTo(ox + w / 2 - a, h);
            path.lineTo(ox + (w - a) / 2 + a * kTan30, h - a);
            path.lineTo(ox + (w + a) / 2 + a * kTan30, h);
            path.closeSubpath();
            painter.drawPath(path);
            break;
        }
        case CustomIndicatorType::rrect:
            painter.drawRoundedRect(QRectF(ox, oy, w, h), radius_, radius_);
            break;
        case CustomIndicatorType::insetRrect:
            // With a thickness of 4 and a height of 40 the top is at 6 and the height is 30, which
            // leaves 6 above and 4 below.
            painter.drawRoundedRect(QRectF(ox + b, a + 2, w - 2 * b, h - 2 * a - 2), radius_,
                                    radius_);
            break;
        case CustomIndicatorType::line:
            painter.setPen(line);
            painter.drawLine(QPointF(ox, h - a / 2), QPointF(ox + w, h - a / 2));
            break;
        case CustomIndicatorType::shortLine:
            // A length beyond the width becomes a third of it: 80 in a width of 60 gives 20, drawn
            // from 20 to 40.
            if (b > w) {
                b = w / 3;
            }
            painter.setPen(line);
            painter.drawLine(QPointF(ox + (w - b) / 2, h - a / 2),
                             QPointF(ox + (w + b) / 2, h - a / 2));
            break;
    }
    painter.restore();
}

CustomIndicatorPainter CustomIndicator::createBoxPainter() const {
    // The values follow the constructor's parameter order; thickness, length and radius share a
    // type, so the compiler would not notice a swap.
    return {type, thickness, length, color, radius};
}

CustomIndicator CustomIndicator::withRadius(qreal cornerRadius) const {
    CustomIndicator copy = *this;
    copy.radius = cornerRadius;
    return copy;
}
