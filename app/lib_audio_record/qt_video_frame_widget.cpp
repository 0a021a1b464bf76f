/*
 * Keeps the latest video frame as an image and repaints it, scaled, over black.
 */
#include "lib_audio_record/qt_video_frame_widget.h"

#include <QPainter>
#include <QVideoFrame>

QtVideoFrameWidget::QtVideoFrameWidget(Qt::AspectRatioMode fit, QWidget* parent)
    : QWidget(parent), fit_(fit), sink_(new QVideoSink(this)) {
    connect(sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        frame_ = frame.toImage();
        update();
    });
}

void QtVideoFrameWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (frame_.isNull()) {
        return;
    }
    // With KeepAspectRatio, a 1920x1080 frame in an 800x800 widget becomes 800x450, with 175 black
    // rows above and below.
    QRect box(QPoint(), frame_.size().scaled(size(), fit_));
    box.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, frame_);
}
