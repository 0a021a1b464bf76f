/*
 * Slides a side panel in from the right and out again, and lets the user swipe it away. One
 * animation drives offset_ and the holder's mouse handling drives swipe_; place() adds the two to
 * position the holder. A tap on the backdrop runs the animation backward and pops the route at its
 * end, while a long enough swipe pops the route directly.
 */
#include "lib_base/dialog_slide/dialog_slide.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "lib_base/dialog/dialog_util.h"
#include "lib_base/route/navigator.h"

namespace {

// Swiping the panel this share of its width towards the start dismisses it.
constexpr qreal kDialogSlideDismissShare = 0.4;

QEasingCurve dialogSlideEaseInOut() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
    return curve;
}

}  // namespace

// Holds the panel, takes the presses its content leaves and follows a swipe to the start.
class DialogSlidePanelHolder : public QWidget {
public:
    DialogSlidePanelHolder(QWidget* panel, DialogSlide* slide) : QWidget(slide), slide_(slide) {
        setObjectName(QStringLiteral("SlideDirection.rightToLeft"));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // Global coordinates, because the holder moves with the swipe and local ones would shift
        // under the pointer.
        startX_ = event->globalPosition().x();
        // Accepting keeps the press from reaching the DialogSlide behind, which would take it for
        // a tap on the backdrop and dismiss.
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Clamped so the panel only follows towards the left: from a press at 500, moving to 440
        // gives -60, and moving to 530 gives 0.
        slide_->setSwipe(std::min<qreal>(0, event->globalPosition().x() - startX_));
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        event->accept();
        const qreal swiped = startX_ - event->globalPosition().x();
        // For a panel 250 wide the swipe must exceed 100; at exactly 100 the panel goes back to
        // its place.
        if (swiped > width() * kDialogSlideDismissShare) {
            slide_->closeRoute();
        } else {
            slide_->setSwipe(0);
        }
    }

private:
    DialogSlide* slide_;
    qreal startX_ = 0;
};

DialogSlide::DialogSlide(QWidget* panel, DialogSlideOptions options, QWidget* parent)
    : QWidget(parent), options_(options), holder_(new DialogSlidePanelHolder(panel, this)) {
    auto* animation = new QVariantAnimation(this);
    animation->setDuration(kSlideDurationMs);
    animation->setEasingCurve(dialogSlideEaseInOut());
    // Doubles, so that the animation yields fractions; integers would be interpolated as integers
    // and the panel would jump.
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOffset(value.toReal()); });
    animation_ = animation;
    // Started with the default policy, which keeps the animation after it finishes, so dismiss()
    // can run it again.
    animation->start();
}

// Stops the updates before the base class takes the widget apart, so setOffset() is not called on
// a half-destroyed slide.
DialogSlide::~DialogSlide() {
    if (animation_) {
        animation_->stop();
    }
}

QFuture<QVariant> DialogSlide::show(QWidget* panel, DialogSlideOptions options) {
    return DialogUtil::showDialogWidget(new DialogSlide(panel, options), false);
}

QSize DialogSlide::sizeHint() const {
    return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
}

void DialogSlide::dismiss() {
    // A second tap during the slide-out must not connect closeRoute() again.
    if (closing_) {
        return;
    }
    closing_ = true;
    // Runs back from wherever the slide-in is, as when it has finished.
    animation_->setDirection(QAbstractAnimation::Backward);
    // Connected here and not in the constructor, so the end of the slide-in does not close the
    // route.
    connect(animation_, &QVariantAnimation::finished, this, [this] { closeRoute(); });
    // A running slide-in simply turns round: 120 ms in, it takes 120 ms back. A finished one is
    // stopped and has to be started, which in the backward direction begins from its end.
    if (animation_->state() != QAbstractAnimation::Running) {
        animation_->start();
    }
}

void DialogSlide::closeRoute() {
    // Only while the panel is still on screen: its route may have gone meanwhile.
    Route::popIfCurrent(this);
}

void DialogSlide::setOffset(qreal offset) {
    offset_ = offset;
    place();
}

void DialogSlide::setSwipe(qreal swipe) {
    swipe_ = swipe;
    place();
}

// In an area 1000 wide with a panel of 250, offset 1 puts the left edge at 1000, just off screen,
// 0.5 at 875 and 0 at 750. A swipe of -60 then moves it to 690.
void DialogSlide::place() {
    const int panelWidth = qRound(options_.width);
    const int left = width() - panelWidth + qRound(offset_ * panelWidth + swipe_);
    holder_->setGeometry(left, 0, panelWidth, height());
}

void DialogSlide::paintEvent(QPaintEvent*) {
    if (options_.backgroundColor.alpha() > 0) {
        QPainter(this).fillRect(rect(), options_.backgroundColor);
    }
}

void DialogSlide::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void DialogSlide::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    event->accept();
}

void DialogSlide::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A tap needs both its press and its release on the slide, so dragging out before letting go
    // cancels it. The panel needs no check, as its holder accepts its own presses.
    const bool tapped = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    // When the barrier is not dismissible, the tap has still been accepted above and goes no
    // further.
    if (tapped && options_.barrierDismissible) {
        dismiss();
    }
}
