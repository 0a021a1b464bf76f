/*
 * Wraps a box in a widget that draws a moving band of light over it. A looping animation passes
 * its progress to a child widget on top of the box, which repaints the band at the new place.
 * Resizing gives both children the full area, and the animation runs only between show and hide.
 */
#include "widget/shimmer/shimmer_config.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/decorated_box.h"

namespace {

// The corner radius of a box whose decoration rounds all corners alike; 0 otherwise.
qreal uniformRadiusOf(const QWidget* box) {
    const BoxDecoration* decoration = nullptr;
    if (const auto* decorated = qobject_cast<const DecoratedBox*>(box)) {
        decoration = &decorated->decoration();
    } else if (const auto* container = qobject_cast<const ContainerBox*>(box)) {
        decoration = &container->options().decoration;
    }
    // A box of neither type has no decoration to read, so its sheen gets square corners.
    if (!decoration) {
        return 0;
    }
    const BorderRadius& r = decoration->borderRadius;
    const bool uniform =
        r.topLeft == r.topRight && r.topLeft == r.bottomLeft && r.topLeft == r.bottomRight;
    return uniform ? r.topLeft : 0;
}

}  // namespace

// The sheen over the box: a band of the highlight colour moving across it.
class ShimmerEffect::Sheen : public QWidget {
public:
    Sheen(const ShimmerEffect& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        // The sheen covers the whole box and would otherwise take the mouse events meant for it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setProgress(qreal progress) {
        progress_ = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath mask;
        mask.addRoundedRect(QRectF(rect()), owner_.radius_, owner_.radius_);
        painter.setClipPath(mask);
        const qreal w = width();
        // The gradient is the box's width, slid from fully left of it to fully right of it.
        const qreal travelled = owner_.config_.direction == Qt::LeftToRight
                                    ? (2 * progress_ - 1) * w
                                    : (1 - 2 * progress_) * w;
        QColor base = QColor::fromRgba(owner_.config_.baseColor);
        base.setAlphaF(0);
        QColor highlight = QColor::fromRgba(owner_.config_.highlightColor);
        highlight.setAlphaF(kHighlightOpacity);
        // The peak is at the middle of the gradient. On a box 200 wide moving left to right,
        // progress 0 puts it at -100, 0.5 at 100 and 1 at 300. Both ends of the sweep leave the
        // box uncovered, so the jump back to the start doesn't show.
        QLinearGradient band(travelled, 0, travelled + w, 0);
        band.setColorAt(0, base);
        band.setColorAt(0.35, base);
        band.setColorAt(0.5, highlight);
        band.setColorAt(0.65, base);
        band.setColorAt(1, base);
        painter.fillRect(rect(), band);
    }

private:
    const ShimmerEffect& owner_;
    qreal progress_ = 0;
};

// The radius is read once here; a later change of the box's decoration doesn't reach the sheen.
ShimmerEffect::ShimmerEffect(QWidget* box, ShimmerConfig config, QWidget* parent)
    : QWidget(parent), box_(box), config_(config), radius_(uniformRadiusOf(box)) {
    box_->setParent(this);
    sheen_ = new Sheen(*this, this);
    sheen_->raise();
    sweep_.setStartValue(0.0);
    sweep_.setEndValue(1.0);
    sweep_.setDuration(config_.periodMs);
    sweep_.setLoopCount(-1);
    sweep_.setEasingCurve(QEasingCurve::Linear);
    connect(&sweep_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { sheen_->setProgress(value.toReal()); });
    // No layout manages the box, so its minimum size is copied by hand.
    setMinimumSize(box_->minimumSize());
    // The larger value wins in each dimension: a hint of 100 by 20 and a size of 80 by 40 give 100
    // by 40.
    resize(box_->sizeHint().expandedTo(box_->size()));
}

void ShimmerEffect::resizeEvent(QResizeEvent*) {
    box_->setGeometry(rect());
    sheen_->setGeometry(rect());
}

void ShimmerEffect::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (sweep_.state() != QAbstractAnimation::Running) {
        sweep_.start();
    }
}

void ShimmerEffect::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Nothing is animated while hidden, and the next show starts the sweep from its beginning.
    sweep_.stop();
}

ShimmerEffect* ShimmerExtension::shimmer(QWidget* box) {
    return new ShimmerEffect(box, kShimmerConfig);
}
