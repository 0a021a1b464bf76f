#include "lib_base/click/touch_ripple.h"

#include <QEasingCurve>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "framework/delay_scheduler.h"

namespace {

// One tap ripple: spreads from 30 % to full over 250 ms, fades in over the first 100 ms and out
// over the 200 ms after the spread.
constexpr int kRippleSpreadMs = 250;
constexpr int kRippleFadeInMs = 100;
constexpr int kRippleFadeOutMs = 200;
constexpr double kRippleSpreadFrom = 0.3;
constexpr double kHoverAlphaFactor = 0.4;

struct RippleFrame {
    double spread;
    double fade;
};

RippleFrame touchRippleFrameAt(int elapsedMs) {
    static const QEasingCurve spreadCurve(QEasingCurve::InOutQuad);
    static const QEasingCurve fadeInCurve(QEasingCurve::OutQuad);
    static const QEasingCurve fadeOutCurve(QEasingCurve::InQuad);
    const double spreadT = std::min(1.0, elapsedMs / double(kRippleSpreadMs));
    const double spread =
        kRippleSpreadFrom + (1.0 - kRippleSpreadFrom) * spreadCurve.valueForProgress(spreadT);
    double fade = fadeInCurve.valueForProgress(std::min(1.0, elapsedMs / double(kRippleFadeInMs)));
    if (elapsedMs > kRippleSpreadMs) {
        const double outT = std::min(1.0, (elapsedMs - kRippleSpreadMs) / double(kRippleFadeOutMs));
        fade = 1.0 - fadeOutCurve.valueForProgress(outT);
    }
    return {spread, fade};
}

// Half the diagonal plus the origin's distance to the centre plus a margin: a full ripple covers
// the whole area from any origin.
double touchRippleFullRadius(const QSizeF& size, const QPointF& origin) {
    const double half = std::hypot(size.width(), size.height()) / 2.0;
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const QPointF offset = origin - centre;
    return half + std::hypot(offset.x(), offset.y()) + 40.0;
}

QColor touchRippleWithAlpha(QColor color, double factor) {
    color.setAlpha(static_cast<int>(color.alpha() * factor));
    return color;
}

}  // namespace

// Paints hover and ripples over the child; pointers pass through to the child.
class TouchRipple::PaintLayer : public QWidget {
public:
    explicit PaintLayer(TouchRipple* owner) : QWidget(owner), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        owner_->paintLayers(painter);
    }

private:
    TouchRipple* owner_;
};

TouchRipple::TouchRipple(QWidget* child, std::function<void()> onTap,
                         std::function<void()> onLongTap, std::chrono::seconds longTappableDuration,
                         QWidget* parent)
    : QWidget(parent),
      child_(child),
      onTap_(std::move(onTap)),
      onLongTap_(std::move(onLongTap)),
      longTapDelay_(kLongTapStartDelay + longTappableDuration),
      scheduler_(&DelayScheduler::system()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child_) {
        layout->addWidget(child_);
    }
    layer_ = new PaintLayer(this);
    layer_->raise();
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

TouchRipple::~TouchRipple() {
    for (const Ripple& ripple : ripples_) {
        ripple.animation->stop();
    }
}

void TouchRipple::setRippleColor(const QColor& color) {
    rippleColor_ = color;
    layer_->update();
}

void TouchRipple::setBorderRadius(double radius) {
    borderRadius_ = radius;
    layer_->update();
}

void TouchRipple::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressing_) {
        event->accept();
        return;
    }
    pressing_ = true;
    longTapFired_ = false;
    const int press = ++press_;
    scheduler_->schedule(longTapDelay_, this, [this, press] { fireLongTap(press); });
    event->accept();
}

void TouchRipple::mouseMoveEvent(QMouseEvent* event) {
    if (pressing_ && !rect().contains(event->position().toPoint())) {
        // Leaving the area rejects the press for good, also when the pointer comes back.
        pressing_ = false;
        ++press_;
    }
    event->accept();
}

void TouchRipple::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const bool deliver =
        pressing_ && !longTapFired_ && rect().contains(event->position().toPoint());
    pressing_ = false;
    ++press_;
    event->accept();
    if (!deliver) {
        return;
    }
    startRipple(event->position());
    if (onTap_) {
        onTap_();
    }
}

void TouchRipple::fireLongTap(int press) {
    if (!pressing_ || press != press_) {
        return;
    }
    longTapFired_ = true;
    if (onLongTap_) {
        onLongTap_();
    }
}

void TouchRipple::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    layer_->update();
    QWidget::enterEvent(event);
}

void TouchRipple::leaveEvent(QEvent* event) {
    hovered_ = false;
    layer_->update();
    QWidget::leaveEvent(event);
}

void TouchRipple::resizeEvent(QResizeEvent* event) {
    layer_->setGeometry(rect());
    layer_->raise();
    QWidget::resizeEvent(event);
}

void TouchRipple::startRipple(const QPointF& origin) {
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(0);
    animation->setEndValue(kRippleSpreadMs + kRippleFadeOutMs);
    animation->setDuration(kRippleSpreadMs + kRippleFadeOutMs);
    connect(animation, &QVariantAnimation::valueChanged, layer_, [this] { layer_->update(); });
    connect(animation, &QVariantAnimation::finished, this, [this, animation] {
        std::erase_if(ripples_, [animation](const Ripple& r) { return r.animation == animation; });
        animation->deleteLater();
        layer_->update();
    });
    ripples_.push_back({origin, animation});
    animation->start();
}

void TouchRipple::paintLayers(QPainter& painter) const {
    if (rippleColor_.alpha() == 0 || (!hovered_ && ripples_.empty())) {
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), borderRadius_, borderRadius_);
    painter.setClipPath(clip);
    if (hovered_) {
        painter.fillRect(rect(), touchRippleWithAlpha(rippleColor_, kHoverAlphaFactor));
    }
    painter.setPen(Qt::NoPen);
    for (const Ripple& ripple : ripples_) {
        const RippleFrame frame = touchRippleFrameAt(ripple.animation->currentValue().toInt());
        const double radius = touchRippleFullRadius(size(), ripple.origin) * frame.spread;
        const QColor color = touchRippleWithAlpha(rippleColor_, frame.fade);
        // A soft edge in place of a blurred disc.
        QRadialGradient gradient(ripple.origin, radius);
        gradient.setColorAt(0.0, color);
        gradient.setColorAt(0.8, color);
        gradient.setColorAt(1.0, touchRippleWithAlpha(color, 0.0));
        painter.setBrush(gradient);
        painter.drawEllipse(ripple.origin, radius, radius);
    }
}
