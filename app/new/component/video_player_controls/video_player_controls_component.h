#pragma once

#include <memory>

#include <QPointer>
#include <QWidget>

#include "new/component/video_player_controls/video_player_controls_logic.h"

class ImageItem;
class QLabel;
class QSlider;
class TaskSet;
class SpUtil;

// The overlay over a course video: a centre play button and a bottom bar with play, the
// progress bar and its times, the speed label and the full-screen button.
class VideoPlayerControlsComponent : public QWidget {
    Q_OBJECT

public:
    // The controls' timers run on `scheduler`; `tasks` owns the player calls they start.
    VideoPlayerControlsComponent(VideoPlayerControlsSettings settings, MediaScheduler& scheduler,
                                 TaskSet& tasks, QWidget* trailing = nullptr,
                                 QWidget* parent = nullptr);
    ~VideoPlayerControlsComponent() override;

    VideoPlayerControlsLogic& logic() { return *logic_; }
    // The video became (or stopped being) a pending study task.
    void setTask(bool isTask) { settings_.isTask = isTask; }
    QString speedLabel() const;
    QSlider* progressBar() const { return progress_; }
    QWidget* speedButton() const { return speedButton_; }
    QWidget* centerPlayButton() const { return centerPlayButton_; }
    QWidget* fullScreenButton() const { return fullScreenButton_; }
    // The image the play buttons show now.
    QString playImage() const;
    QString elapsedText() const;
    QString totalText() const;

private:
    QWidget* buildBottomBar(QWidget* trailing);
    void refresh();

    VideoPlayerControlsSettings settings_;
    std::shared_ptr<VideoPlayerControlsLogic> logic_;
    QWidget* panel_ = nullptr;
    ImageItem* centerPlay_ = nullptr;
    ImageItem* barPlay_ = nullptr;
    QSlider* progress_ = nullptr;
    QLabel* elapsed_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* speed_ = nullptr;
    QWidget* speedButton_ = nullptr;
    QWidget* centerPlayButton_ = nullptr;
    ImageItem* fullScreen_ = nullptr;
    QWidget* fullScreenButton_ = nullptr;
};

// The speed menu that opens from the controls' speed label.
class VideoSpeedComponent : public QWidget {
    Q_OBJECT

public:
    VideoSpeedComponent(SpUtil& preferences, PlayerVideoController* controller, bool isTask,
                        QWidget* parent = nullptr);
    ~VideoSpeedComponent() override;

    VideoSpeedLogic& logic() { return *logic_; }
    void setTask(bool isTask) { isTask_ = isTask; }
    // Where the menu sits from the bottom-right corner of the box it covers.
    void setCornerOffset(int right, int bottom);
    // The item of the speed at `index`, for a test's tap.
    QWidget* item(int index) const;

protected:
    // The pointer over an item marks it; the panel's place is the part that takes the pointer.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void styleItems();

    SpUtil& preferences_;
    QPointer<PlayerVideoController> controller_;
    bool isTask_;
    std::shared_ptr<VideoSpeedLogic> logic_;
    QPointer<QWidget> panel_;
};
