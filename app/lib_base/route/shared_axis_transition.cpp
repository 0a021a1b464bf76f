#include "lib_base/route/shared_axis_transition.h"

#include <algorithm>

#include <QPainter>

namespace {

constexpr qreal kSharedAxisSlide = 30;
// The old page is gone after this share of the move; the new one fades in over the rest.
constexpr qreal kSharedAxisFadeSplit = 0.3;

}  // namespace

void SharedAxisTransition::play(QWidget* over, QPixmap from, QPixmap to, bool forward,
                                std::chrono::milliseconds duration) {
    auto* transition =
        new SharedAxisTransition(over, std::move(from), std::move(to), forward, duration);
    transition->show();
    transition->progress_.start();
}

SharedAxisTransition::SharedAxisTransition(QWidget* over, QPixmap from, QPixmap to, bool forward,
                                           std::chrono::milliseconds duration)
    : QWidget(over),
      from_(std::move(from)),
      to_(std::move(to)),
      forward_(forward),
      progress_(this) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(over->rect());
    raise();
    progress_.setStartValue(0.0);
    progress_.setEndValue(1.0);
    progress_.setDuration(int(duration.count()));
    progress_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&progress_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&progress_, &QVariantAnimation::finished, this, &QObject::deleteLater);
}

void SharedAxisTransition::paintEvent(QPaintEvent*) {
    const qreal t = progress_.currentValue().toReal();
    const qreal direction = forward_ ? 1 : -1;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setOpacity(std::clamp(1 - t / kSharedAxisFadeSplit, 0.0, 1.0));
    painter.drawPixmap(QPointF(-direction * kSharedAxisSlide * t, 0), from_);
    painter.setOpacity(
        std::clamp((t - kSharedAxisFadeSplit) / (1 - kSharedAxisFadeSplit), 0.0, 1.0));
    painter.drawPixmap(QPointF(direction * kSharedAxisSlide * (1 - t), 0), to_);
}
