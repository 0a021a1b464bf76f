/*
 * Builds a horizontal strip of steps and connecting lines at computed positions inside a scroll
 * area. Two indexes drive it: activeStep_ decides which steps and lines count as finished, while
 * selectedIndex_ decides where the strip scrolls. Changes to either go through rebuild(), which
 * recolours the parts and queues the scroll on the event loop. A tap moves the selection and tells
 * the owner, who may then set the active step.
 */
#include "lib_base/stepper/easy_stepper.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The primary colour of a light theme that sets none of its own.
constexpr QRgb kStepperPrimaryColor = 0xFF2196F3;
// The title's top, in step radii below the top of the step.
constexpr qreal kStepperTitleTop = 2.35;
// Extra scroll distance per step.
constexpr qreal kStepperScrollGap = 20;

qreal stepperBoxHeight(qreal radius) {
    return 2.5 * radius + 25;
}

// Steps and lines laid out by hand: the titles reach over the neighbouring lines.
class EasyStepperRow : public QWidget {
public:
    EasyStepperRow(const QList<BaseStep*>& steps, const QList<EasyLine*>& lines, qreal radius,
                   qreal lineLength) {
        const int pad = EasyStepper::kPadding;
        // Distance between the left edges of neighbouring circles: radius 20 and line length 60
        // give 100. With no step padding this is also a step's width, so the step widgets sit edge
        // to edge.
        const qreal pitch = 2 * radius + lineLength;
        int height = 0;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            BaseStep* step = steps[i];
            step->setParent(this);
            const QSize hint = step->sizeHint();
            step->setGeometry(qRound(pad + i * pitch), pad, hint.width(), hint.height());
            height = std::max(height, hint.height());
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EasyLine* line = lines[i];
            line->setParent(this);
            line->move(qRound(pad + lineLength / 2 + i * pitch + 2 * radius),
                       qRound(pad + radius - 1.5));
            // A line lies half inside each of the two steps it joins, so it is stacked beneath
            // them.
            line->lower();
        }
        const qsizetype n = steps.size();
        // Half a line length stays free on both sides for the outer titles. Three steps of radius
        // 20 with length 60 give 20 + 60 + 120 + 120 = 320; the maximum keeps the gap count from
        // going negative when there are no steps.
        setFixedSize(qRound(2 * pad + lineLength + n * 2 * radius +
                            std::max<qsizetype>(0, n - 1) * lineLength),
                     2 * pad + height);
    }
};

}  // namespace

EasyLine::EasyLine(qreal length, QColor color, Qt::Orientation axis, QWidget* parent)
    : QWidget(parent), color_(color) {
    const int extent = qRound(length);
    if (axis == Qt::Horizontal) {
        setFixedSize(extent, kThickness);
    } else {
        setFixedSize(kThickness, extent);
    }
}

void EasyLine::setColor(const QColor& color) {
    color_ = color;
    update();
}

void EasyLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color_);
    // Half the shorter side, 1.5 at thickness 3, rounds the ends fully in either orientation.
    const qreal end = std::min(width(), height()) / 2.0;
    painter.drawRoundedRect(QRectF(rect()), end, end);
}

BaseStep::BaseStep(EasyStep step, std::function<void()> onStepSelected, qreal radius,
                   qreal lineLength, qreal padding, QWidget* parent)
    : QWidget(parent),
      onStepSelected_(std::move(onStepSelected)),
      radius_(radius),
      lineLength_(lineLength),
      padding_(padding) {
    const QRect box = stepBox();
    // Icon and title are both optional; a missing one leaves its area empty, and the circle and
    // tap box remain.
    if (step.icon) {
        auto* iconBox = new QWidget(this);
        iconBox->setGeometry(box.left(), 0, qRound(2 * radius_), qRound(2 * radius_));
        auto* centre = new QVBoxLayout(iconBox);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(step.icon, 0, Qt::AlignCenter);
    }
    int titleHeight = 0;
    if (step.title) {
        step.title->setParent(this);
        const int titleWidth = qRound(2 * radius_ + padding_ + lineLength_);
        // A title whose height depends on its width is measured at the width it will get, so
        // wrapped lines are counted.
        titleHeight = step.title->hasHeightForWidth() ? step.title->heightForWidth(titleWidth)
                                                      : step.title->sizeHint().height();
        step.title->setGeometry(0, qRound(kStepperTitleTop * radius_), titleWidth, titleHeight);
    }
    // The taller of tap box and title wins: at radius 20 the box is 75 high and the title starts
    // at 47, so a title of 40 makes the step 87 high.
    setFixedSize(qRound(2 * radius_ + padding_ + lineLength_),
                 std::max(box.height(), qRound(kStepperTitleTop * radius_) + titleHeight));
}

QRect BaseStep::stepBox() const {
    // Starts where the circle does, leaving out the half line lengths on either side that just the
    // title uses.
    return QRect(qRound(lineLength_ / 2), 0, qRound(2 * radius_ + padding_),
                 qRound(stepperBoxHeight(radius_)));
}

void BaseStep::setState(bool isActive, bool isFinished) {
    active_ = isActive;
    finished_ = isFinished;
    update();
}

QColor BaseStep::circleColor() const {
    // The active step stays transparent even when it is marked finished.
    return finished_ && !active_ ? QColor::fromRgba(kStepperPrimaryColor) : QColor(Qt::transparent);
}

void BaseStep::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(circleColor());
    painter.drawEllipse(QRectF(stepBox().left(), 0, 2 * radius_, 2 * radius_));
}

void BaseStep::mousePressEvent(QMouseEvent* event) {
    pressed_ = stepBox().contains(event->position().toPoint());
    // A press beside the box is ignored, so Qt passes it on to the parent widget.
    event->setAccepted(pressed_);
}

void BaseStep::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = pressed_ && stepBox().contains(event->position().toPoint());
    // Cleared before the callback, so a tap handler that calls back into the step finds no press
    // pending.
    pressed_ = false;
    event->setAccepted(tapped);
    if (tapped && onStepSelected_) {
        onStepSelected_();
    }
}

EasyStepper::EasyStepper(QList<EasyStep> steps, int activeStep,
                         std::function<void(int)> onStepReached, qreal stepRadius, qreal lineLength,
                         QWidget* parent)
    : QWidget(parent),
      onStepReached_(std::move(onStepReached)),
      radius_(stepRadius),
      lineLength_(lineLength),
      activeStep_(activeStep),
      selectedIndex_(activeStep),
      scrollArea_(new QScrollArea(this)) {
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const int index = static_cast<int>(i);
        // The index is captured by value, giving each step its own position. The step has no
        // parent until the row adopts it below.
        steps_.append(new BaseStep(
            steps[i], [this, index] { selectStep(index); }, radius_, lineLength_));
        if (i + 1 < steps.size()) {
            lines_.append(new EasyLine(lineLength_, QColor::fromRgba(kLineColor)));
        }
    }
    auto* row = new EasyStepperRow(steps_, lines_, radius_, lineLength_);
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // Hiding the bars does not disable them: the horizontal one still holds the scroll position
    // that afterLayout() animates.
    scrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setWidget(row);
    scrollArea_->setFixedHeight(row->height());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);
    rebuild();
}

void EasyStepper::setActiveStep(int activeStep) {
    // Stored even when out of range. With three steps, 3 marks all of them and both lines as
    // finished, while the selection stays where it was.
    activeStep_ = activeStep;
    if (activeStep >= 0 && activeStep < steps_.size()) {
        selectedIndex_ = activeStep;
    }
    rebuild();
}

void EasyStepper::selectStep(int index) {
    // The active step is left alone, so a tap by itself scrolls the strip but recolours nothing.
    // The index is not checked here; callers must pass an existing step.
    selectedIndex_ = index;
    rebuild();
    if (onStepReached_) {
        onStepReached_(index);
    }
}

qreal EasyStepper::selectedOffset() const {
    // Radius 20 and length 60 give 100 per step, so step 2 asks for 200.
    return selectedIndex_ * (radius_ + lineLength_ + kStepperScrollGap);
}

void EasyStepper::rebuild() {
    for (qsizetype i = 0; i < steps_.size(); ++i) {
        steps_[i]->setState(i == activeStep_, i < activeStep_);
    }
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        lines_[i]->setColor(QColor::fromRgba(i < activeStep_ ? kFinishedLineColor : kLineColor));
    }
    // Queued so that the caller finishes first; with this as context, the call is dropped if the
    // stepper is destroyed before it runs.
    QTimer::singleShot(0, this, &EasyStepper::afterLayout);
}

void EasyStepper::afterLayout() {
    // Each new scroll replaces the one before it.
    if (scrolling_) {
        scrolling_->stop();
        // stop() merely schedules the deletion, so the pointer is still valid here. A scroll that
        // ended by itself has already been deleted, and the QPointer then reads null.
        delete scrolling_.data();
    }
    auto* scrolling = new QPropertyAnimation(scrollArea_->horizontalScrollBar(), "value", this);
    scrolling->setDuration(kScrollDurationMs);
    scrolling->setEasingCurve(QEasingCurve::Linear);
    // No start value is set, so the scroll begins at the bar's current position; the bar limits
    // values beyond its range.
    scrolling->setEndValue(qRound(selectedOffset()));
    scrolling_ = scrolling;
    scrolling->start(QAbstractAnimation::DeleteWhenStopped);
}
