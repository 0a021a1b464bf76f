#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "widget/video_player/mini_controller.h"

class QLabel;
class QSlider;
class ImageItem;

// The exam introduction video over the whole window, driven by the inline player's controller:
// title bar, position slider, play/pause and exit, hidden 3 s after playback runs. The
// controller stays with the inline player. Times are in milliseconds.
class FullScreenVideoPage : public QWidget {
    Q_OBJECT

public:
    struct Fields {
        QPointer<MiniController> controller;  // shared, not owned; may be null
        qint64 startPosition = 0;
        bool isPlaying = false;
        std::function<void()> onExit;                // when the page goes
        std::function<void(bool)> onPlayingChanged;  // whenever the playing flag changes
    };

    static constexpr qint64 hideDelayMs = 3000;
    static constexpr qint64 positionPollMs = 100;

    explicit FullScreenVideoPage(Fields fields, QWidget* parent = nullptr,
                                 MediaScheduler& scheduler = MediaScheduler::system());
    ~FullScreenVideoPage() override;

    bool controlsVisible() const { return controlsVisible_; }
    bool isPlaying() const { return isPlaying_; }
    qint64 lastPosition() const { return lastPosition_; }
    QString positionText() const;
    QString durationText() const;
    QString playButtonImage() const;
    int sliderValue() const;
    int sliderMaximum() const;

    // Minutes within the hour and seconds, two digits each ("02:05" for 1 h 02 min 05 s).
    static QString formatTime(qint64 ms);

    void pressPlayButton();
    void seekFromSlider(int positionMs);
    void toggleControls();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar();
    QWidget* buildBottomBar();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void handlePlayerValueChanged();
    void startHideTimer();
    void cancelHideTimer() { ++hideGeneration_; }
    void pollPosition();
    void refreshVideo();
    void refreshControls();

    Fields fields_;
    MediaScheduler& scheduler_;
    bool controlsVisible_ = true;
    bool isPlaying_ = false;
    qint64 lastPosition_ = 0;
    int hideGeneration_ = 0;
    std::unique_ptr<RepeatingTimer> positionTimer_;
    QWidget* videoBox_ = nullptr;
    QWidget* controls_ = nullptr;
    QLabel* positionLabel_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QSlider* slider_ = nullptr;
    ImageItem* playIcon_ = nullptr;
    QWidget* playButton_ = nullptr;
};
