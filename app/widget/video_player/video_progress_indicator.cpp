/*
 * Draws the played and buffered shares of a video as a thin bar and turns presses and drags on it
 * into seeks. The scrubber lies around the padded bar and calls seekTo() on the controller; the
 * resulting valueChanged() makes the bar repaint from the new value. Until the controller is
 * initialised, the bar shows a looping sweep instead.
 */
#include "widget/video_player/video_progress_indicator.h"

#include <algorithm>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

VideoScrubber::VideoScrubber(QWidget* child, MiniController* controller, TaskSet& tasks,
                             QWidget* parent)
    : QWidget(parent), controller_(controller), tasks_(tasks) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    // The whole area takes the gestures, the child's included.
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void VideoScrubber::mousePressEvent(QMouseEvent* event) {
    pressPosition_ = event->position();
    dragging_ = false;
    if (isInitialized()) {
        // Seeks on the press itself, so a plain tap jumps without any drag.
        seekToRelativePosition(event->globalPosition());
    }
}

void VideoScrubber::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    if (!dragging_) {
        // Only sideways movement counts, and a small tremble during a tap stays below the
        // threshold, so it does not pause the video.
        if (std::abs(event->position().x() - pressPosition_.x()) <
            QApplication::startDragDistance()) {
            return;
        }
        dragging_ = true;
        if (isInitialized()) {
            // Remembered for the release, then paused so that playback does not move the position
            // against the drag.
            controllerWasPlaying_ = controller_->value().isPlaying;
            if (controllerWasPlaying_) {
                tasks_.start(controller_->pause());
            }
        }
    }
    if (isInitialized()) {
        seekToRelativePosition(event->globalPosition());
    }
}

void VideoScrubber::mouseReleaseEvent(QMouseEvent*) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    // A drag to the very end leaves the video paused there, since seekTo() clamps to exactly the
    // duration and the two then match.
    if (controllerWasPlaying_ && controller_ &&
        controller_->value().position != controller_->value().duration) {
        tasks_.start(controller_->play());
    }
}

void VideoScrubber::seekToRelativePosition(QPointF globalPosition) {
    if (width() <= 0) {
        return;
    }
    // Not limited here, as seekTo() clamps. On a bar 200 wide with a duration of 60000, x = 50
    // seeks to 15000, and x = -10 asks for -3000 and lands on 0.
    const double fraction = mapFromGlobal(globalPosition).x() / width();
    controller_->seekTo(qRound64(controller_->value().duration * fraction));
}

class VideoProgressIndicator::Bars : public QWidget {
public:
    Bars(VideoProgressIndicator* owner, VideoProgressColors colors)
        : owner_(owner), colors_(colors), sweep_(new QVariantAnimation(this)) {
        setFixedHeight(4);
        sweep_->setStartValue(0.0);
        sweep_->setEndValue(1.0);
        sweep_->setDuration(1500);
        sweep_->setLoopCount(-1);
        connect(sweep_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    }

    void refresh(bool initialized) {
        if (initialized) {
            sweep_->stop();
        } else if (sweep_->state() != QAbstractAnimation::Running) {
            sweep_->start();
        }
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRectF area = rect();
        const bool initialized = owner_->controller_ && owner_->controller_->value().isInitialized;
        if (!initialized) {
            painter.fillRect(area, colors_.background);
            const double start = sweep_->currentValue().toDouble();
            // The block is 30 % of the width and its right edge follows the sweep: on a bar 200
            // wide, halfway through, it covers 40 to 100. At the start it lies wholly outside on
            // the left.
            painter.fillRect(QRectF(area.width() * start - area.width() * 0.3, 0,
                                    area.width() * 0.3, area.height()),
                             colors_.played);
            return;
        }
        // Painted from back to front, so the played part covers the buffered part where they
        // overlap.
        painter.fillRect(area, colors_.background);
        painter.fillRect(QRectF(0, 0, area.width() * owner_->bufferedFraction(), area.height()),
                         colors_.buffered);
        painter.fillRect(QRectF(0, 0, area.width() * owner_->playedFraction(), area.height()),
                         colors_.played);
    }

private:
    VideoProgressIndicator* owner_;
    VideoProgressColors colors_;
    QVariantAnimation* sweep_;
};

VideoProgressIndicator::VideoProgressIndicator(MiniController* controller, TaskSet& tasks,
                                               VideoProgressColors colors, QMargins padding,
                                               QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* bars = new Bars(this, colors);
    auto* padded = new QWidget;
    auto* paddingLayout = new QVBoxLayout(padded);
    paddingLayout->setContentsMargins(padding);
    paddingLayout->addWidget(bars);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new VideoScrubber(padded, controller, tasks));
    if (controller_) {
        // With bars as the context the connection ends when it is destroyed, and bars is a
        // descendant of this widget, so the captured pointers stay valid.
        connect(controller_, &MiniController::valueChanged, bars,
                [this, bars] { bars->refresh(controller_ && controller_->value().isInitialized); });
    }
    // The signal tells of later changes only, so the present state has to be applied once by hand.
    bars->refresh(controller_ && controller_->value().isInitialized);
}

// Takes the furthest end and ignores gaps: ranges 0 to 10000 and 30000 to 40000 of 80000 give 0.5.
double VideoProgressIndicator::bufferedFraction() const {
    if (!controller_ || controller_->value().duration <= 0) {
        return 0;
    }
    const VideoPlayerValue& value = controller_->value();
    qint64 end = 0;
    for (const DurationRange& range : value.buffered) {
        end = std::max(end, range.end);
    }
    return std::clamp(double(end) / double(value.duration), 0.0, 1.0);
}

double VideoProgressIndicator::playedFraction() const {
    if (!controller_ || controller_->value().duration <= 0) {
        return 0;
    }
    const VideoPlayerValue& value = controller_->value();
    // Clamped so that a position beyond the duration still fills no more than the bar.
    return std::clamp(double(value.position) / double(value.duration), 0.0, 1.0);
}
