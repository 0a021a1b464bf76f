#pragma once

#include <QImage>
#include <QVideoSink>
#include <QWidget>

// Paints the player's frames itself. A QVideoWidget is a native window, and the player's
// controls over it then become native windows too, which X11 draws opaque: the video showed
// only the page's background behind the controls.
class QtVideoFrameWidget : public QWidget {
    Q_OBJECT
public:
    QtVideoFrameWidget(Qt::AspectRatioMode fit, QWidget* parent);

    // What QMediaPlayer::setVideoOutput asks an output for.
    Q_INVOKABLE QVideoSink* videoSink() const { return sink_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::AspectRatioMode fit_;
    QVideoSink* sink_;
    QImage frame_;
};
