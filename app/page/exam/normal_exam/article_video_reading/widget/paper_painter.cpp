/*
 * Fills a clipped rounded box and draws one wave outline into it twice, shifted by the offsets
 * that layerOrigins derives from the animation value.
 */
#include "page/exam/normal_exam/article_video_reading/widget/paper_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kPaperSecondLayerAlpha = 88;
constexpr int kPaperArches = 6;

}  // namespace

PaperPainter::PaperPainter(qreal waveHeight, QColor color, qreal radius)
    : waveHeight_(waveHeight), color_(color), radius_(radius) {}

PaperPainter::LayerOrigins PaperPainter::layerOrigins(qreal width, double t) {
    // For a box 100 wide the origins are -200 and -200 at t = 0, and -100 and 0 at t = 1. The
    // outline is three widths long, so at t = 0 its right end just meets the box's right edge.
    const qreal first = -2 * width + width * t;
    return {first, first + width * t};
}

void PaperPainter::paint(QPainter& painter, const QSizeF& size, double t) const {
    const qreal boxHeight = size.height();
    const qreal waveWidth = size.width() / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(QPointF(0, 0), size), radius_, radius_);
    painter.setClipPath(box);
    painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgba(kBoxColor));

    // From the lower left corner of the outline: up to the water line, six arches (the first
    // rising), down and back.
    QPainterPath wave;
    wave.moveTo(0, 0);
    wave.lineTo(0, -boxHeight / 2);
    for (int arch = 0; arch < kPaperArches; ++arch) {
        const qreal x = arch * waveWidth;
        // A quadratic curve rises to half its control point's height, so 2 * waveHeight_ makes a
        // crest of waveHeight_.
        const qreal lift = arch % 2 == 0 ? -2 * waveHeight_ : 2 * waveHeight_;
        wave.quadTo(x + waveWidth / 2, -boxHeight / 2 + lift, x + waveWidth, -boxHeight / 2);
    }
    wave.lineTo(kPaperArches * waveWidth, boxHeight / 2);
    wave.lineTo(0, boxHeight / 2);
    wave.closeSubpath();

    const LayerOrigins origins = layerOrigins(size.width(), t);
    painter.translate(origins.first, boxHeight + waveHeight_);
    painter.fillPath(wave, color_);
    // Translations add up, so the second layer moves only by the difference.
    painter.translate(origins.second - origins.first, 0);
    QColor paler = color_;
    paler.setAlpha(kPaperSecondLayerAlpha);
    painter.fillPath(wave, paler);
    painter.restore();
}
