/*
 * Draws a progress ring, a warning bubble with a tail and the greyed look of a disabled player.
 * BasicTrainTestRing holds progress and opacity and builds a fresh painter from them for each
 * paint; its setters compare the painters from before and after the change and ask for a repaint
 * only when these differ. The bubble lays out its icon and text inside margins that leave the tail
 * free, and paints the outline over its whole size.
 */
#include "widget/progress_bar/basic_train_test_painters.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QPainter>
#include <QPen>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

namespace {

constexpr QRgb kBasicTrainWarningFill = 0xFFFFF9ED;
constexpr QRgb kBasicTrainWarningLine = 0xFFFFA501;
constexpr QRgb kBasicTrainWarningText = 0xFF203D40;
// The tail below the bubble's body, in logical pixels.
constexpr qreal kBasicTrainWarningTailHeight = 6;
constexpr qreal kBasicTrainWarningCorner = 8;
constexpr qreal kBasicTrainWarningTailHalfWidth = 6;

}  // namespace

_CircleProgressPainter::_CircleProgressPainter(double progress, double strokeWidth, QColor color,
                                               QColor backgroundColor)
    : progress_(progress),
      strokeWidth_(strokeWidth),
      color_(std::move(color)),
      backgroundColor_(std::move(backgroundColor)) {}

double _CircleProgressPainter::radius(QSizeF size) const {
    // Half the stroke lies outside the arc's centre line, so the radius is reduced by that half:
    // width 60 with stroke 4 gives 28, and the outer edge ends at 30.
    return (size.width() - strokeWidth_) / 2;
}

void _CircleProgressPainter::paint(QPainter& painter, QSizeF size) const {
    const QPointF centre(size.width() / 2, size.height() / 2);
    const double r = radius(size);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color_, strokeWidth_);
    // A round or square cap would carry the arc half a stroke past its angle.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The start of 90 * 16 is twelve o'clock and a negative span runs clockwise: progress 0.25
    // gives -1440, which ends at three o'clock.
    const QRectF circle(centre.x() - r, centre.y() - r, 2 * r, 2 * r);
    // Qt counts sixteenths of a degree, anticlockwise from three o'clock.
    painter.drawArc(circle, 90 * 16, qRound(-360.0 * progress_ * 16));
    painter.setPen(Qt::NoPen);
    painter.setBrush(backgroundColor_);
    painter.drawEllipse(centre, 0.375 * r, 0.375 * r);
}

bool _CircleProgressPainter::shouldRepaint(const _CircleProgressPainter& oldDelegate) const {
    // Stroke width and background are not compared, because the ring passes the same ones for its
    // whole life. A setter for either would need them added here, or its change would not be
    // repainted.
    return oldDelegate.progress_ != progress_ || oldDelegate.color_ != color_;
}

BasicTrainTestRing::BasicTrainTestRing(QColor color, double strokeWidth, QWidget* parent)
    : QWidget(parent), color_(std::move(color)), strokeWidth_(strokeWidth) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BasicTrainTestRing::setProgress(double progress) {
    const _CircleProgressPainter before = painter();
    progress_ = std::clamp(progress, 0.0, 1.0);
    if (painter().shouldRepaint(before)) {
        update();
    }
}

void BasicTrainTestRing::setOpacity(double opacity) {
    const _CircleProgressPainter before = painter();
    opacity_ = std::clamp(opacity, 0.0, 1.0);
    if (painter().shouldRepaint(before)) {
        update();
    }
}

_CircleProgressPainter BasicTrainTestRing::painter() const {
    QColor faded = color_;
    // Opacity reaches the painter only as the colour's alpha, so the colour comparison in
    // shouldRepaint notices it as well.
    faded.setAlphaF(static_cast<float>(color_.alphaF() * opacity_));
    return _CircleProgressPainter(progress_, strokeWidth_, faded, Qt::white);
}

void BasicTrainTestRing::paintEvent(QPaintEvent*) {
    QPainter canvas(this);
    painter().paint(canvas, size());
}

// Runs clockwise from the end of the top left corner. A size of 100 by 40 puts the body's bottom
// at 34 and the tail from (56, 34) over its tip (50, 40) to (44, 34). Below a width of 28 or a
// height of 22 the corners and the tail no longer fit, and the outline runs back over itself.
QPainterPath _TopDescriptionWarningPainter::path(QSizeF size) {
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal b = h - kBasicTrainWarningTailHeight;
    const qreal c = kBasicTrainWarningCorner;
    QPainterPath outline;
    outline.moveTo(c, 0);
    outline.lineTo(w - c, 0);
    outline.quadTo(w, 0, w, c);
    outline.lineTo(w, b - c);
    outline.quadTo(w, b, w - c, b);
    outline.lineTo(w / 2 + kBasicTrainWarningTailHalfWidth, b);
    outline.lineTo(w / 2, h);
    outline.lineTo(w / 2 - kBasicTrainWarningTailHalfWidth, b);
    outline.lineTo(c, b);
    outline.quadTo(0, b, 0, b - c);
    outline.lineTo(0, c);
    outline.quadTo(0, 0, c, 0);
    outline.closeSubpath();
    return outline;
}

void _TopDescriptionWarningPainter::paint(QPainter& painter, QSizeF size) {
    const QPainterPath outline = path(size);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(outline, QColor::fromRgba(kBasicTrainWarningFill));
    painter.strokePath(outline, QPen(QColor::fromRgba(kBasicTrainWarningLine), 0.5));
}

_TopDescriptionWarningBubble::_TopDescriptionWarningBubble(const QString& text, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("warningBubble"));
    auto* row = new QHBoxLayout(this);
    const int side = qRound(SizeExtension::setWidth(12));
    const int top = qRound(SizeExtension::setWidth(6));
    // The tail's height is added at the bottom only, so that the icon and the text are centred in
    // the body. It stays unscaled because the outline uses the same unscaled value.
    row->setContentsMargins(side, top, side, top + qRound(kBasicTrainWarningTailHeight));
    row->setSpacing(qRound(SizeExtension::setWidth(4)));
    const qreal icon = SizeExtension::setWidth(16);
    auto* remind = new ImageItem(
        QStringLiteral("assets/image/train/test/basicstrain_ic_remind.png"), icon, icon);
    remind->setObjectName(QStringLiteral("remindIcon"));
    row->addWidget(remind, 0, Qt::AlignVCenter);
    row->addWidget(CustomText::styled(text, font_config::kNormalWeight, 13, kBasicTrainWarningText),
                   0, Qt::AlignVCenter);
}

void _TopDescriptionWarningBubble::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    _TopDescriptionWarningPainter::paint(painter, size());
}

BasicTrainTestDisabledEffect::BasicTrainTestDisabledEffect(QObject* parent)
    : QGraphicsColorizeEffect(parent) {
    // Screening with black keeps the grey levels as they are.
    setColor(Qt::black);
    setStrength(1);
}

void BasicTrainTestDisabledEffect::draw(QPainter* painter) {
    // The grey picture has to be drawn first, since the veil is blended over it: a grey level of
    // 100 ends at about 178, and black at 128.
    QGraphicsColorizeEffect::draw(painter);
    // Half opacity on the page's white, as a veil: the player is opaque, so nothing under it is
    // painted that a translucent draw could show.
    painter->fillRect(boundingRect(), QColor(255, 255, 255, 128));
}
