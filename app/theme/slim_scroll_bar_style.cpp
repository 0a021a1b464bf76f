/*
 * Measures and paints scroll bars as a lone thumb and hands other controls to the base style. Hit
 * testing and painting both take the thumb from slimThumbRect, so the part that reacts to the
 * pointer lies along the bar where the thumb is painted. The thumb is painted thinner than the
 * bar, while the area that can be grabbed spans the bar's full thickness. The darker colour
 * depends on the hover events that polish switches on.
 */
#include "theme/slim_scroll_bar_style.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <algorithm>

#include "config/size_extension.h"
#include "theme/kx_theme.h"

namespace {

constexpr qreal kSlimBarExtent = SizeExtension::setWidth(6);
constexpr qreal kSlimThumbThickness = SizeExtension::setWidth(4);
constexpr qreal kSlimThumbMinLength = SizeExtension::setWidth(24);

// The thumb's place along a bar with no buttons: its length in proportion to the page shown.
QRect slimThumbRect(const QStyleOptionSlider& bar) {
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const int length = horizontal ? bar.rect.width() : bar.rect.height();
    // Widened before subtracting, since the span between two ints can exceed an int.
    const qint64 range = qint64(bar.maximum) - bar.minimum;
    int thumb = length;
    if (range > 0) {
        // With a page of 100, a range of 900 and a bar of 200, the thumb is 100 * 200 / 1000 = 20
        // long, before the minimum is applied.
        thumb = int(qint64(bar.pageStep) * length / (range + bar.pageStep));
    }
    // The lower bound is itself capped at the length, because std::clamp needs a low bound no
    // greater than the high one; on a bar shorter than the minimum the thumb fills it.
    thumb = std::clamp(thumb, std::min(qRound(kSlimThumbMinLength), length), length);
    // The start moves only over the space the thumb leaves free, so the thumb stays inside the bar
    // at both ends of the range.
    const int start = QStyle::sliderPositionFromValue(bar.minimum, bar.maximum, bar.sliderPosition,
                                                      length - thumb, bar.upsideDown);
    return horizontal ? QRect(bar.rect.left() + start, bar.rect.top(), thumb, bar.rect.height())
                      : QRect(bar.rect.left(), bar.rect.top() + start, bar.rect.width(), thumb);
}

}  // namespace

int SlimScrollBarStyle::extent() {
    return qRound(kSlimBarExtent);
}

int SlimScrollBarStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                                    const QWidget* widget) const {
    switch (metric) {
        case PM_ScrollBarExtent:
            return extent();
        case PM_ScrollBarSliderMin:
            return qRound(kSlimThumbMinLength);
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QRect SlimScrollBarStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                         SubControl subControl, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    const QRect thumb = slimThumbRect(*bar);
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRect& whole = bar->rect;
    switch (subControl) {
        case SC_ScrollBarSlider:
            return thumb;
        case SC_ScrollBarGroove:
            return whole;
        case SC_ScrollBarSubPage:
            // QRect's corners are inclusive, hence the 1; a thumb at the very start leaves a
            // rectangle of zero width or height.
            return horizontal ? QRect(whole.topLeft(), QPoint(thumb.left() - 1, whole.bottom()))
                              : QRect(whole.topLeft(), QPoint(whole.right(), thumb.top() - 1));
        case SC_ScrollBarAddPage:
            return horizontal
                       ? QRect(QPoint(thumb.right() + 1, whole.top()), whole.bottomRight())
                       : QRect(QPoint(whole.left(), thumb.bottom() + 1), whole.bottomRight());
        default:
            // No arrow buttons and no first/last jumps.
            return {};
    }
}

void SlimScrollBarStyle::drawComplexControl(ComplexControl control,
                                            const QStyleOptionComplex* option, QPainter* painter,
                                            const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // With nothing to scroll, not even a full-length thumb is drawn.
    if (bar->maximum <= bar->minimum) {
        return;
    }
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const QRectF thumb(slimThumbRect(*bar));
    // Half the difference on each side centres the thinner thumb across the bar.
    const qreal inset = (kSlimBarExtent - kSlimThumbThickness) / 2;
    const QRectF shown =
        horizontal ? thumb.adjusted(0, inset, 0, -inset) : thumb.adjusted(inset, 0, -inset, 0);
    // Hover or press counts only while the slider is the active part, so a pointer on the track
    // leaves the thumb light.
    const bool active = (bar->state & (State_MouseOver | State_Sunken)) &&
                        (bar->activeSubControls & SC_ScrollBarSlider);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    painter->setBrush(active ? KXTheme::ff203d40With50() : KXTheme::ff203d40With25());
    const qreal radius = kSlimThumbThickness / 2;
    painter->drawRoundedRect(shown, radius, radius);
    painter->restore();
}

void SlimScrollBarStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Hover events let the thumb darken under the pointer.
    if (qobject_cast<QScrollBar*>(widget)) {
        widget->setAttribute(Qt::WA_Hover);
    }
}
