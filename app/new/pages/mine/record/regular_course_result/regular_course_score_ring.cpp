#include "new/pages/mine/record/regular_course_result/regular_course_score_ring.h"

#include <algorithm>

#include <QConicalGradient>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "utils/dart_number.h"

namespace {

// Design sizes; the text at the text helpers' 0.9 so that the score fits inside the ring.
const qreal kRcsRingRadius = SizeExtension::setWidth(45);
const qreal kRcsRingLineWidth = SizeExtension::setWidth(15);
constexpr qreal kRcsRingTextSize = 24 * 0.9;

}  // namespace

RegularCourseScoreRing::RegularCourseScoreRing(double score, QList<QColor> colors, QWidget* parent)
    : QWidget(parent), score_(score), colors_(std::move(colors)) {
    setFixedSize(sizeHint());
}

double RegularCourseScoreRing::fill() const {
    return std::clamp(score_ / 100.0, 0.0, 1.0);
}

QString RegularCourseScoreRing::scoreText() const {
    return dart::doubleToString(score_) + QStringLiteral("分");
}

QSize RegularCourseScoreRing::sizeHint() const {
    const int side = static_cast<int>(2 * (kRcsRingRadius + kRcsRingLineWidth / 2)) + 2;
    return {side, side};
}

void RegularCourseScoreRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const QRectF circle(centre.x() - kRcsRingRadius, centre.y() - kRcsRingRadius,
                        2 * kRcsRingRadius, 2 * kRcsRingRadius);
    QPen track(QColor(255, 255, 255, 150), kRcsRingLineWidth);
    painter.setPen(track);
    painter.drawEllipse(circle);
    if (colors_.size() >= 2 && fill() > 0) {
        // The gradient runs clockwise from the top, as the arc does.
        QConicalGradient gradient(centre, 90);
        gradient.setColorAt(0, colors_[1]);
        gradient.setColorAt(1, colors_[0]);
        QPen arc(QBrush(gradient), kRcsRingLineWidth, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(arc);
        painter.drawArc(circle, 90 * 16, -static_cast<int>(fill() * 360 * 16));
    }
    painter.setFont(font_config::font(QString(), kRcsRingTextSize, font_config::kMediumWeight));
    painter.setPen(QColor(0x20, 0x3D, 0x40));
    painter.drawText(rect(), Qt::AlignCenter, scoreText());
}
