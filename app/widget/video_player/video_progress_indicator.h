#pragma once

#include <QColor>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include "framework/task_set.h"
#include "widget/video_player/mini_controller.h"

class QVariantAnimation;

// Turns taps and horizontal drags over its child into seeks of the controller; a drag pauses a
// playing video and resumes it unless it ended at the end.
class VideoScrubber : public QWidget {
    Q_OBJECT

public:
    VideoScrubber(QWidget* child, MiniController* controller, TaskSet& tasks,
                  QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool isInitialized() const { return controller_ && controller_->value().isInitialized; }
    void seekToRelativePosition(QPointF globalPosition);

    QPointer<MiniController> controller_;
    TaskSet& tasks_;
    QPointF pressPosition_;
    bool dragging_ = false;
    bool controllerWasPlaying_ = false;
};

struct VideoProgressColors {
    QColor played = QColor(0xFF2BC5D6);
    QColor buffered = Qt::white;
    QColor background = Qt::gray;
};

// The buffered and played bars of a controller's video, an indeterminate bar until it is
// initialised; always scrubbable.
class VideoProgressIndicator : public QWidget {
    Q_OBJECT

public:
    VideoProgressIndicator(MiniController* controller, TaskSet& tasks,
                           VideoProgressColors colors = {}, QMargins padding = QMargins(0, 5, 0, 0),
                           QWidget* parent = nullptr);

    // The fractions the bars show; zero for a video without a length.
    double bufferedFraction() const;
    double playedFraction() const;

private:
    class Bars;
    QPointer<MiniController> controller_;
};
