#include "lib_base/route/popup_layer.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "lib_base/widgets/floating_shadow.h"

PopupLayer::PopupLayer(Route* route, PopupRouteOptions options, QWidget* navigator)
    : RouteOverlay(route, navigator), options_(std::move(options)), page_(route->page()) {
    if (page_) {
        page_->setParent(this);
        page_->show();
    }
    if (options_.transition == PopupTransition::fade) {
        setGraphicsEffect(new QGraphicsOpacityEffect(this));
    }
    setGeometry(navigator->rect());
    setProgress(0);
    show();
    raise();
}

void PopupLayer::enter() {
    animateTo(1, static_cast<int>(options_.transitionDuration.count()), {});
}

void PopupLayer::leave(std::function<void()> done) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animateTo(0, static_cast<int>(options_.reverseTransitionDuration.count()), std::move(done));
}

void PopupLayer::animateTo(qreal end, int durationMs, std::function<void()> done) {
    if (animation_) {
        animation_->stop();
        delete animation_.data();
    }
    if (durationMs <= 0 || options_.transition == PopupTransition::none) {
        setProgress(end);
        if (done) {
            done();
        }
        return;
    }
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(progress_);
    animation->setEndValue(end);
    animation->setDuration(durationMs);
    animation->setEasingCurve(end > progress_ ? QEasingCurve::OutQuad : QEasingCurve::InQuad);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setProgress(value.toReal()); });
    connect(animation, &QVariantAnimation::finished, this, [done = std::move(done)] {
        if (done) {
            done();
        }
    });
    animation_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void PopupLayer::setProgress(qreal progress) {
    progress_ = progress;
    if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect())) {
        effect->setOpacity(progress);
    }
    place();
    update();
}

void PopupLayer::place() {
    if (parentWidget()) {
        setGeometry(parentWidget()->rect());
    }
    if (!page_) {
        return;
    }
    QRect target = options_.placement(rect(), *page_);
    if (options_.transition == PopupTransition::slideFromBottom) {
        const int travel = height() - target.top();
        target.translate(0, qRound((1 - progress_) * travel));
    }
    page_->setGeometry(target);
}

void PopupLayer::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor barrier = options_.barrierColor;
    if (barrier.alpha() > 0) {
        if (options_.transition == PopupTransition::slideFromBottom) {
            barrier.setAlphaF(barrier.alphaF() * progress_);
        }
        painter.fillRect(rect(), barrier);
    }
    if (page_) {
        paintFloatingShadow(painter, *page_, page_->geometry());
    }
}

bool PopupLayer::onBarrier(const QPointF& position) const {
    return !page_ || !page_->geometry().contains(position.toPoint());
}

void PopupLayer::mousePressEvent(QMouseEvent* event) {
    // Every press on the layer stays here: nothing below a pop-up reacts.
    pressedOnBarrier_ = onBarrier(event->position());
    event->accept();
}

void PopupLayer::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const bool tapped = pressedOnBarrier_ && onBarrier(event->position());
    pressedOnBarrier_ = false;
    if (tapped && options_.barrierDismissible) {
        emit barrierTapped();
    }
}
