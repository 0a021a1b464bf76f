/*
 * Drives opacity and position from one animated value, passing both ticks and resizes through
 * show().
 */
#include "widget/text/animated_custom_text.h"

#include <QGraphicsOpacityEffect>

#include "widget/text/custom_text.h"

AnimatedCustomText::AnimatedCustomText(const QString& text, const QVariantMap& style,
                                       QWidget* parent)
    : QWidget(parent),
      text_(new CustomText(text, style, Qt::white, this)),
      opacity_(new QGraphicsOpacityEffect(this)) {
    text_->setGraphicsEffect(opacity_);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(kDurationMs);
    animation_.setEasingCurve(QEasingCurve::OutBack);
    connect(&animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { show(value.toReal()); });
    // Applies the starting look before the first tick arrives.
    show(0);
    animation_.start();
}

qreal AnimatedCustomText::textOpacity() const {
    return opacity_->opacity();
}

QSize AnimatedCustomText::sizeHint() const {
    return text_->sizeHint();
}

void AnimatedCustomText::resizeEvent(QResizeEvent*) {
    // Reuses the last value, so a resize in mid-run keeps the current offset.
    show(value_);
}

void AnimatedCustomText::show(qreal value) {
    value_ = value;
    // The curve overshoots 1, so opacity is capped while the offset is not: 1.1 gives opacity 1
    // and offset -5.
    opacity_->setOpacity(std::min(0.5 + 0.5 * value, 1.0));
    text_->setGeometry(0, qRound(textOffset()), width(), height());
}
