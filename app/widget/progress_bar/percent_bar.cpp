/*
 * Paints a clipped bar whose fill comes from shownPercent: the fixed fraction, or the animation's
 * current value when a duration is set. The animation starts in the constructor and repaints the
 * bar as its value changes. A centre view, if set, is a child widget kept at the bar's full size.
 */
#include "widget/progress_bar/percent_bar.h"

#include <QPainter>
#include <QPainterPath>

PercentBar::PercentBar(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    if (options_.animationDuration > 0) {
        animation_.setStartValue(0.0);
        animation_.setEndValue(options_.percent);
        animation_.setDuration(options_.animationDuration);
        connect(&animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
        animation_.start();
    }
}

double PercentBar::shownPercent() const {
    return options_.animationDuration > 0 ? animation_.currentValue().toDouble() : options_.percent;
}

void PercentBar::setCenter(QWidget* center) {
    // Without this check, setting the same view again would schedule the view being shown for
    // deletion.
    if (center_ == center) {
        return;
    }
    // Later: the replaced view may be in the middle of its own callback.
    if (center_) {
        center_->hide();
        center_->deleteLater();
    }
    center_ = center;
    if (center_) {
        center_->setParent(this);
        center_->setGeometry(rect());
        center_->show();
    }
}

// The view stays a child of this bar, and is deleted with it, until the caller gives it another
// parent.
QWidget* PercentBar::takeCenter() {
    QWidget* taken = center_;
    center_ = nullptr;
    return taken;
}

QSize PercentBar::sizeHint() const {
    return {200, int(std::ceil(options_.lineHeight))};
}

void PercentBar::resizeEvent(QResizeEvent*) {
    if (center_) {
        center_->setGeometry(rect());
    }
}

void PercentBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar(0, (height() - options_.lineHeight) / 2, width(), options_.lineHeight);
    QPainterPath clip;
    clip.addRoundedRect(bar, options_.radius, options_.radius);
    painter.setClipPath(clip);
    painter.fillRect(bar, options_.backgroundColor);
    const double percent = std::clamp(shownPercent(), 0.0, 1.0);
    painter.fillRect(QRectF(bar.left(), bar.top(), bar.width() * percent, bar.height()),
                     options_.progressColor);
    if (options_.borderColor && options_.borderWidth > 0) {
        // The stroke is centred on its path, so the path is inset by half the border width to stay
        // within the bar: a border of 2 moves it in by 1.
        painter.setClipping(false);
        painter.setPen(QPen(*options_.borderColor, options_.borderWidth));
        const qreal half = options_.borderWidth / 2;
        painter.drawRoundedRect(bar.adjusted(half, half, -half, -half), options_.radius,
                                options_.radius);
    }
}
