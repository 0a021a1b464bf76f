/*
 * Keeps the wheel's position in offset_, the distance scrolled in pixels, at which entry i rests
 * in the middle when it equals i * 50. Input, jumps and the align animation move it through
 * setOffset, which clamps it, updates the current entry and reports a change. Mouse and touch
 * share pressAt, dragTo and releaseAt. After a drag, a cancelled touch or a pause in wheel events,
 * scrollEnded animates to the nearest entry, and a new press stops that animation.
 */
#include "widget/picker/rebound_picker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QTouchEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/touch_ripple_behavior.h"

namespace {

constexpr qreal kDividerHeight = 0.5;
constexpr qreal kTextDesignSize = 17;
// Movement that turns a press into a drag.
constexpr qreal kDragSlop = 4;
constexpr int kWheelEndMs = 120;
// How much an entry shrinks per entry of distance from the middle, as on a wheel seen edge-on.
constexpr qreal kPerspectiveShrink = 0.12;

}  // namespace

ReboundPicker::ReboundPicker(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), wheelEnd_(new QTimer(this)) {
    // A value that is not in the list gives -1 and so entry 0; among equal texts the first one is
    // taken.
    currentIndex_ =
        std::max<int>(0, static_cast<int>(options_.items.indexOf(options_.initialValue)));
    // Set directly instead of through setOffset, so that nothing is reported during construction.
    offset_ = currentIndex_ * kItemExtent;
    setFixedHeight(static_cast<int>(kHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_AcceptTouchEvents);
    align_.setDuration(kAlignDurationMs);
    align_.setEasingCurve(TouchRippleCurves::easeOut());
    connect(&align_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setOffset(value.toReal()); });
    wheelEnd_->setSingleShot(true);
    wheelEnd_->setInterval(kWheelEndMs);
    connect(wheelEnd_, &QTimer::timeout, this, &ReboundPicker::scrollEnded);
}

QSize ReboundPicker::sizeHint() const {
    return {200, static_cast<int>(kHeight)};
}

int ReboundPicker::nearestIndex() const {
    if (options_.items.isEmpty()) {
        return 0;
    }
    // Halves round up: offset 74 is 1.48 entries and gives entry 1, offset 75 is 1.5 and gives
    // entry 2.
    return std::clamp(static_cast<int>(std::lround(offset_ / kItemExtent)), 0, lastIndex());
}

int ReboundPicker::indexAt(const QPointF& position) const {
    // At offset 0 the first entry's top lies at 75. A point at y 130 with offset 100 gives 130 -
    // 75 + 100 = 155, and 155 / 50 floors to entry 3.
    const qreal fromFirst = position.y() - (kHeight - kItemExtent) / 2 + offset_;
    return std::clamp(static_cast<int>(std::floor(fromFirst / kItemExtent)), 0,
                      std::max(0, lastIndex()));
}

void ReboundPicker::setOffset(qreal offset) {
    // Snapping physics without overscroll: the wheel never leaves its first and last entries.
    offset_ = std::clamp(offset, 0.0, std::max(0.0, maxOffset()));
    const int nearest = nearestIndex();
    if (nearest != currentIndex_) {
        // Stored before the report, so that a handler asking for currentIndex() gets the new
        // entry.
        currentIndex_ = nearest;
        reportChange(nearest);
    }
    update();
}

// A running animation would overwrite the jump at its next step, so it is stopped first. An index
// out of range ends at the first or last entry through the clamp in setOffset.
void ReboundPicker::jumpTo(int index) {
    align_.stop();
    wheelEnd_->stop();
    setOffset(index * kItemExtent);
}

void ReboundPicker::reportChange(int index) {
    if (options_.onChanged && index >= 0 && index < options_.items.size()) {
        options_.onChanged(index, options_.items.at(index));
    }
}

void ReboundPicker::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) {
        return;
    }
    shownOnce_ = true;
    // After the first frame, so that the owner knows the value shown before any touch.
    QTimer::singleShot(0, this, [this] {
        // The index is read when the timer fires, so a jump made in the meantime is already
        // included.
        if (!options_.items.isEmpty()) {
            reportChange(currentIndex_);
        }
    });
}

void ReboundPicker::animateTo(int index) {
    align_.stop();
    align_.setStartValue(offset_);
    align_.setEndValue(index * kItemExtent);
    align_.start();
}

void ReboundPicker::scrollEnded() {
    if (std::abs(offset_ - nearestIndex() * kItemExtent) > 0.01) {
        animateTo(nearestIndex());
    }
}

void ReboundPicker::pressAt(QPointF position) {
    align_.stop();
    wheelEnd_->stop();
    pressPoint_ = position;
    pressOffset_ = offset_;
    dragging_ = false;
}

void ReboundPicker::dragTo(QPointF position) {
    if (!pressPoint_) {
        return;
    }
    const qreal moved = position.y() - pressPoint_->y();
    // Once past the slop it stays a drag, even if the pointer returns to its start, so that the
    // release is not taken for a tap.
    dragging_ = dragging_ || std::abs(moved) > kDragSlop;
    if (dragging_) {
        // Measured from the press, not from the last move: pressed at y 120 with offset 100 and
        // dragged to y 90, the offset is 130, and a release there settles on entry 3. Movement
        // past an end has no effect until the pointer comes back.
        setOffset(pressOffset_ - moved);
    }
}

void ReboundPicker::releaseAt(QPointF position) {
    if (!pressPoint_) {
        return;
    }
    const bool tapped = !dragging_;
    pressPoint_.reset();
    dragging_ = false;
    if (tapped) {
        animateTo(indexAt(position));
    } else {
        scrollEnded();
    }
}

void ReboundPicker::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressAt(event->position());
    }
}

void ReboundPicker::mouseMoveEvent(QMouseEvent* event) {
    dragTo(event->position());
}

void ReboundPicker::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        releaseAt(event->position());
    }
}

void ReboundPicker::wheelEvent(QWheelEvent* event) {
    align_.stop();
    // A trackpad gives pixels, a mouse wheel steps of 120 that move one entry each.
    const qreal delta = !event->pixelDelta().isNull()
                            ? event->pixelDelta().y()
                            : event->angleDelta().y() / 120.0 * kItemExtent;
    setOffset(offset_ - delta);
    // Each event restarts the pause, so the wheel is aligned only after the events have stopped.
    wheelEnd_->start();
    event->accept();
}

bool ReboundPicker::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(event);
            if (touch->points().isEmpty()) {
                return true;
            }
            // Only the first touch point moves the wheel; further fingers are ignored.
            const QPointF position = touch->points().first().position();
            if (event->type() == QEvent::TouchBegin) {
                pressAt(position);
            } else if (event->type() == QEvent::TouchUpdate) {
                dragTo(position);
            } else {
                releaseAt(position);
            }
            return true;
        }
        case QEvent::TouchCancel:
            // A cancelled touch selects nothing: the press is dropped without counting as a tap,
            // and a wheel left between two entries is aligned.
            pressPoint_.reset();
            scrollEnded();
            return true;
        default:
            return QWidget::event(event);
    }
}

void ReboundPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const qreal middleTop = (kHeight - kItemExtent) / 2;
    const qreal textSize = kTextDesignSize * SizeExtension::kBaseLibraryScale;
    for (int i = 0; i < options_.items.size(); ++i) {
        const qreal top = middleTop + i * kItemExtent - offset_;
        if (top + kItemExtent < 0 || top > height()) {
            continue;
        }
        const bool selected = i == currentIndex_;
        const qreal distance = std::abs(top - middleTop) / kItemExtent;
        // The size follows the distance continuously while scrolling: one entry from the middle
        // gives 0.88, two give 0.76.
        const qreal shrink = std::max(0.5, 1 - kPerspectiveShrink * distance);
        painter.setFont(
            font_config::font({}, textSize * shrink, selected ? 500 : font_config::kNormalWeight));
        painter.setPen(selected ? options_.selectedColor : options_.unselectedColor);
        painter.drawText(QRectF(0, top, width(), kItemExtent), Qt::AlignCenter,
                         options_.items.at(i));
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (const qreal y : {middleTop, middleTop + kItemExtent}) {
        painter.fillRect(QRectF(0, y, width(), kDividerHeight), options_.dividerColor);
    }
}
