/*
 * Paints the total as a ring: the track first, the coloured arc over it, the text last. The widget
 * has a fixed size derived from the ring's radius and line width, and score and colours are set
 * once at construction, so a paint depends on nothing else.
 */
#include "new/component/score_report/score_report_ring.h"

#include <algorithm>

#include <QConicalGradient>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"

namespace {

// Design sizes; the text at the text helpers' 0.9 so that the score fits inside the ring.
const qreal kSrrRingRadius = SizeExtension::setWidth(45);
// The pen is centred on the radius, so half of this width lies outside the circle; sizeHint adds
// it for that reason.
const qreal kSrrRingLineWidth = SizeExtension::setWidth(15);
constexpr qreal kSrrRingTextSize = 24 * 0.9;

}  // namespace

ScoreReportRing::ScoreReportRing(double score, QList<QColor> colors, QWidget* parent)
    : QWidget(parent), score_(score), colors_(std::move(colors)) {
    setFixedSize(sizeHint());
}

// A score of 85 gives 0.85, while 120 gives 1 and -5 gives 0. scoreText uses the score unclamped.
double ScoreReportRing::fill() const {
    return std::clamp(score_ / 100.0, 0.0, 1.0);
}

QString ScoreReportRing::scoreText() const {
    return dart::doubleToString(score_) + QStringLiteral("分");
}

QSize ScoreReportRing::sizeHint() const {
    // At a scale of 1 this is 2 * (45 + 7.5) + 2 = 107. The extra 2 leaves room for the cut
    // fraction and the smoothed edge.
    const int side = static_cast<int>(2 * (kSrrRingRadius + kSrrRingLineWidth / 2)) + 2;
    return {side, side};
}

void ScoreReportRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF circle(centre.x() - kSrrRingRadius, centre.y() - kSrrRingRadius,
                        2 * kSrrRingRadius, 2 * kSrrRingRadius);
    QPen track(QColor(255, 255, 255, 150), kSrrRingLineWidth);
    painter.setPen(track);
    painter.drawEllipse(circle);
    if (colors_.size() >= 2 && fill() > 0) {
        // The gradient runs clockwise from the top, as the arc does.
        QConicalGradient gradient(centre, 90);
        // QConicalGradient counts its positions counter-clockwise, against the arc, so the colours
        // are set in reverse: the arc starts at position 1 with colors_[0] and moves towards
        // colors_[1]. At a score of 25 it ends at position 0.75.
        gradient.setColorAt(0, colors_[1]);
        gradient.setColorAt(1, colors_[0]);
        QPen arc(QBrush(gradient), kSrrRingLineWidth, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(arc);
        // drawArc takes sixteenths of a degree, and a negative span runs clockwise: 0.85 gives
        // -4896, which is 306 degrees.
        painter.drawArc(circle, 90 * 16, -static_cast<int>(fill() * 360 * 16));
    }
    painter.setFont(font_config::font(QString(), kSrrRingTextSize, font_config::kMediumWeight));
    painter.setPen(QColor(0x20, 0x3D, 0x40));
    painter.drawText(rect(), Qt::AlignCenter, scoreText());
}
