/*
 * Runs a ripple's spread and fade animations and paints their current values as a blurred disc;
 * the hover layer is a single fade over a filled rectangle. Starting the spread starts the fade-in
 * through the status signal, and completing it starts the fade-out unless the ripple is still
 * rejectable. When the fade gets back to dismissed, onDismissed_ tells the owner. The action is
 * not run here: eventDue hands it to whoever is connected, at most once per ripple.
 */
#include "lib_base/click/touch_ripple_state.h"

#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace {

// A disc blurred by a normal Gaussian mask of `sigma`, as a radial gradient: the coverage across
// the edge follows the Gaussian's integral, from 3 sigma inside to 3 sigma outside.
QRadialGradient touchRippleBlurredDisc(const QPointF& centre, double radius, double sigma,
                                       const QColor& color) {
    // The gradient must reach past the nominal radius to hold the soft edge. With radius 100 and
    // sigma 20 it ends at 160, and stop 10 of 16 falls at distance 100, where the coverage is
    // exactly 0.5.
    const double outer = radius + 3 * sigma;
    QRadialGradient gradient(centre, outer);
    constexpr int kStops = 16;
    for (int i = 0; i <= kStops; ++i) {
        const double at = double(i) / kStops;
        const double distance = at * outer;
        const double coverage = 0.5 * std::erfc((distance - radius) / (sigma * std::sqrt(2.0)));
        gradient.setColorAt(at, touchRippleAlphaTimes(color, coverage));
    }
    return gradient;
}

}  // namespace

// `color` is a copy, so the caller's colour keeps its alpha. Alpha 255 times 0.5 is 127.5 and
// becomes 127; a product below 1 becomes 0, which TouchRippleState::paint takes as nothing to
// draw.
QColor touchRippleAlphaTimes(QColor color, double factor) {
    color.setAlpha(static_cast<int>(color.alpha() * factor));
    return color;
}

TouchRippleState::TouchRippleState(const TouchRippleBehavior& behavior,
                                   std::function<void()> eventCallBack, QPointF origin,
                                   bool rejectable,
                                   std::function<void(TouchRippleState*)> onDismissed,
                                   QObject* parent)
    : QObject(parent),
      behavior_(behavior),
      eventCallBack_(std::move(eventCallBack)),
      origin_(origin),
      rejectable_(rejectable),
      onDismissed_(std::move(onDismissed)),
      spread_(*behavior.spreadTime, *behavior.spreadTime, *behavior.spreadEasing, std::nullopt,
              this),
      fade_(*behavior.fadeInTime, *behavior.fadeOutTime, *behavior.fadeInEasing,
            behavior.fadeOutEasing, this) {
    // Qt calls slots in connection order, so in a frame that makes the action due, eventDue goes
    // out before changed.
    connect(&spread_, &TouchRippleAnimation::valueChanged, this, &TouchRippleState::checkEvent);
    connect(&spread_, &TouchRippleAnimation::valueChanged, this, &TouchRippleState::changed);
    connect(&fade_, &TouchRippleAnimation::valueChanged, this, &TouchRippleState::changed);
    connect(&spread_, &TouchRippleAnimation::statusChanged, this,
            &TouchRippleState::spreadStatusChanged);
    connect(&fade_, &TouchRippleAnimation::statusChanged, this,
            [this](TouchRippleAnimationStatus status) {
                // Reached when the reversed fade has run out. The ripple passes itself, so one
                // callback can serve several ripples.
                if (status == TouchRippleAnimationStatus::dismissed && onDismissed_) {
                    onDismissed_(this);
                }
            });
}

// Maps the eased 0 to 1 onto spreadFrom to 1, so the ripple starts at a visible size: from 0.3, a
// curve value of 0.5 gives 0.65.
double TouchRippleState::spreadPercent() const {
    const double from = *behavior_.spreadFrom;
    return from + (1.0 - from) * spread_.curvedValue();
}

double TouchRippleState::fadePercent() const {
    return fade_.curvedValue();
}

// For a 300 by 400 control, half the diagonal is 250. A tap at the centre gives 250 + 0 + 40 =
// 290, a tap in a corner 250 + 250 + 40 = 540, which covers the opposite corner 500 away.
double TouchRippleState::fullRadius(const QSizeF& size, const QPointF& origin) {
    const double half = std::hypot(size.width(), size.height()) / 2.0;
    const double rx = std::abs(origin.x() / size.width() - 0.5);
    const double ry = std::abs(origin.y() / size.height() - 0.5);
    return half + std::hypot(size.width() * rx, size.height() * ry) + 40.0;
}

void TouchRippleState::start() {
    spread_.forward();
}

void TouchRippleState::fadeIn() {
    fade_.forward();
}

void TouchRippleState::fadeOut() {
    fade_.reverse();
}

// The flag is cleared first because both calls below test it. The status is replayed because a
// spread that completed while the ripple was held sends no further signal; without the replay such
// a ripple would stay on screen.
void TouchRippleState::onAccepted() {
    rejectable_ = false;
    checkEvent();
    spreadStatusChanged(spread_.status());
}

void TouchRippleState::checkEvent() {
    if (rejectable_ || eventDone_ || spreadPercent() < *behavior_.spreadFrom) {
        return;
    }
    // Set before the signal, so a receiver that leads back here cannot raise the action twice. An
    // empty callback also counts as done, without a signal.
    eventDone_ = true;
    if (eventCallBack_) {
        emit eventDue(eventCallBack_);
    }
}

// A rejectable ripple that completes its spread matches neither branch and stays at full size
// until onAccepted, or a direct fadeOut, moves it on.
void TouchRippleState::spreadStatusChanged(TouchRippleAnimationStatus status) {
    if (status == TouchRippleAnimationStatus::forward) {
        fadeIn();
    } else if (status == TouchRippleAnimationStatus::completed && !rejectable_) {
        fadeOut();
    }
}

void TouchRippleState::paint(QPainter& painter, const QColor& color, const QSizeF& size,
                             double blur, double scale) const {
    // `scale` changes the radius but not the origin, so the disc stays under the point of the tap.
    const double radius = fullRadius(size, origin_) * spreadPercent() * scale;
    const QColor shown = touchRippleAlphaTimes(color, fadePercent());
    if (shown.alpha() == 0 || radius <= 0) {
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(touchRippleBlurredDisc(origin_, radius, blur, shown));
    // The ellipse has the same outer radius as the gradient; a smaller one would cut the soft edge
    // off.
    const double outer = radius + 3 * blur;
    painter.drawEllipse(origin_, outer, outer);
}

TouchRippleBackgroundState::TouchRippleBackgroundState(QColor color,
                                                       std::chrono::milliseconds duration,
                                                       std::function<void()> onDismissed,
                                                       QObject* parent)
    : QObject(parent),
      color_(color),
      onDismissed_(std::move(onDismissed)),
      fade_(duration, duration, TouchRippleCurves::easeOut(), std::nullopt, this) {
    connect(&fade_, &TouchRippleAnimation::valueChanged, this,
            &TouchRippleBackgroundState::changed);
    connect(&fade_, &TouchRippleAnimation::statusChanged, this,
            [this](TouchRippleAnimationStatus status) {
                if (status == TouchRippleAnimationStatus::dismissed && onDismissed_) {
                    onDismissed_();
                }
            });
}

// The shared colour, blur and scale are ignored: this layer fills the whole size with its own
// colour.
void TouchRippleBackgroundState::paint(QPainter& painter, const QColor&, const QSizeF& size, double,
                                       double) const {
    painter.fillRect(QRectF(QPointF(0, 0), size), touchRippleAlphaTimes(color_, fadePercent()));
}
