/*
 * Draws a round-capped track and, over its first part, a gradient arc for the progress. The
 * animated variant starts its base at 0, waits 100 ms, then feeds the values of an 800 ms
 * animation into setProgress, which repaints on each change.
 */
#include "widget/progress_bar/custom_arc_progress.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

#include "framework/delay_scheduler.h"

using namespace std::chrono_literals;

namespace {

qreal degrees(qreal radians) {
    return radians * 180 / M_PI;
}

}  // namespace

CustomArcProgress::CustomArcProgress(Options options, QWidget* parent)
    : QWidget(parent), options_(options) {}

QSize CustomArcProgress::sizeHint() const {
    const int side = int(std::ceil(options_.radius * 2));
    return {side, side};
}

void CustomArcProgress::setProgress(double progress) {
    if (options_.progress != progress) {
        options_.progress = progress;
        update();
    }
}

void CustomArcProgress::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintArc(painter, std::min(width(), height()), options_);
}

void CustomArcProgress::paintArc(QPainter& painter, qreal side, const Options& options) {
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset by half a stroke on each side, so that the line stays inside: side 100 with
    // stroke 10 gives a box of 90 at 5.
    const qreal inner = side - options.strokeWidth;
    const QRectF box((side - inner) / 2, (side - inner) / 2, inner, inner);
    // Qt counts angles anticlockwise from three o'clock; the canvas angles run clockwise.
    const auto arc = [&](qreal sweep) {
        QPainterPath path;
        // The negated angles turn clockwise radians into Qt's degrees: start pi with sweep pi
        // becomes -180 and -180, from nine o'clock over the top to three o'clock.
        path.arcMoveTo(box, -degrees(options.startAngle));
        path.arcTo(box, -degrees(options.startAngle), -degrees(sweep));
        return path;
    };
    QPen track(options.trackColor, options.strokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter.strokePath(arc(options.sweepAngle), track);
    // Without progress only the track is drawn, so the round cap leaves no dot at the start.
    if (options.progress <= 0) {
        return;
    }
    // Clockwise from angle 0: 0xFF8BE6C3, 0xFF44D0EC at pi, 0xFF8BE6C3 again at 2 pi.
    QConicalGradient gradient(box.center(), 0);
    gradient.setColorAt(0, QColor::fromRgba(0xFF8BE6C3));
    gradient.setColorAt(0.5, QColor::fromRgba(0xFF44D0EC));
    gradient.setColorAt(1, QColor::fromRgba(0xFF8BE6C3));
    QPen pen(QBrush(gradient), options.strokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter.strokePath(arc(options.sweepAngle * options.progress), pen);
}

AnimatedCustomArcProgress::AnimatedCustomArcProgress(Options options, DelayScheduler* scheduler,
                                                     QWidget* parent)
    : CustomArcProgress(
          [&] {
              Options start = options;
              start.progress = 0;
              return start;
          }(),
          parent),
      target_(std::clamp(options.progress, 0.0, 1.0)),
      startDelay_(scheduler ? *scheduler : DelayScheduler::system(), this, 100ms, false,
                  [this] { animation_.start(); }) {
    animation_.setDuration(800);
    animation_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toDouble()); });
    run();
}

void AnimatedCustomArcProgress::setTarget(double progress) {
    // Clamped before the comparison, so a target of 1.4 after 1.0 does not restart the animation.
    const double clamped = std::clamp(progress, 0.0, 1.0);
    if (clamped == target_) {
        return;
    }
    target_ = clamped;
    animation_.stop();
    animation_.setStartValue(0.0);
    animation_.setEndValue(target_);
    // A new target plays from 0 again, without the delay. If the first delay is still pending, its
    // later start() has no effect on the running animation.
    animation_.start();
}

void AnimatedCustomArcProgress::run() {
    animation_.setStartValue(0.0);
    animation_.setEndValue(target_);
    startDelay_.start();
}
