#include "new/route/popup_layer.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "new/route/popup_route.h"

PopupLayer::PopupLayer(PopupRoute* route, QWidget* navigator)
    : QWidget(navigator), route_(route), page_(route->page()) {
    if (page_) {
        page_->setParent(this);
        page_->show();
    }
    if (route_->options().transition == PopupTransition::fade) {
        setGraphicsEffect(new QGraphicsOpacityEffect(this));
    }
    setGeometry(navigator->rect());
    setProgress(0);
    show();
    raise();
}

void PopupLayer::enter() {
    animateTo(1, static_cast<int>(route_->options().transitionDuration.count()), {});
}

void PopupLayer::leave(std::function<void()> done) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    animateTo(0, static_cast<int>(route_->options().reverseTransitionDuration.count()),
              std::move(done));
}

void PopupLayer::animateTo(qreal end, int durationMs, std::function<void()> done) {
    if (animation_) {
        animation_->stop();
        delete animation_.data();
    }
    if (durationMs <= 0 || route_->options().transition == PopupTransition::none) {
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
    const PopupRouteOptions& options = route_->options();
    QRect target = options.placement ? options.placement(rect(), *page_)
                                     : PopupRoute::alignedRect(rect(), *page_, Qt::AlignCenter);
    if (options.transition == PopupTransition::slideFromBottom) {
        const int travel = height() - target.top();
        target.translate(0, qRound((1 - progress_) * travel));
    }
    page_->setGeometry(target);
}

void PopupLayer::paintEvent(QPaintEvent*) {
    QColor barrier = route_->options().barrierColor;
    if (barrier.alpha() == 0) {
        return;
    }
    if (route_->options().transition == PopupTransition::slideFromBottom) {
        barrier.setAlphaF(barrier.alphaF() * progress_);
    }
    QPainter(this).fillRect(rect(), barrier);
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
    if (tapped && route_->options().barrierDismissible) {
        emit barrierTapped();
    }
}
