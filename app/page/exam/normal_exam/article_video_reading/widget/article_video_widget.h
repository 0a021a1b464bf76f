#pragma once

#include <cstdint>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "page/exam/normal_exam/article_video_reading/widget/progress_bar.h"
#include "widget/video_player/article_video_player.h"
#include "widget/video_player/mini_controller.h"

class ArticleReadingProvider;
class CustomText;
class ImageItem;
class QVBoxLayout;
struct ArticleReadingModel;
class SpUtil;
class TaskSet;

// The teacher's video of the follow-reading screen, on the whole screen. The player it shows is
// the reading state's video key while it lives.
class ArticleVideoWidget : public QWidget {
    Q_OBJECT

public:
    // `media` runs the player.
    // The player plays at the reading speed stored in `preferences`.
    explicit ArticleVideoWidget(const SpUtil& preferences, QWidget* parent = nullptr,
                                MediaEnvironment media = MediaEnvironment::system());
    ~ArticleVideoWidget() override;

    ArticleVideoPlayer* player() const { return player_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placePlayer();

    ArticleReadingProvider& reading_;
    int64_t listener_ = 0;
    QPointer<ArticleVideoPlayer> player_;
};

// The transparent layer over the video: the controls while no follow reading runs, the exit
// from follow reading while it does, and room at the bottom for the panel.
class ArticleVideoControllerWidget : public QWidget {
    Q_OBJECT

public:
    // How long a first tap waits for a second one before it counts.
    static constexpr qint64 kDoubleTapTimeoutMs = 300;

    // `scheduler` times the wait for a double tap; none is the application's.
    explicit ArticleVideoControllerWidget(TaskSet& tasks, QWidget* parent = nullptr,
                                          MediaScheduler* scheduler = nullptr);
    ~ArticleVideoControllerWidget() override;

    // The height kept free at the bottom for the panel, in logical pixels.
    static qreal bottomRoom(const ArticleReadingModel& model, qreal screenHeight);
    bool isDimmed() const;

    // The parts of the current build, for tests; null while not shown.
    QWidget* playButton() const { return playButton_; }
    QString playLabel() const;
    QString playImage() const;
    QWidget* testButton() const { return testButton_; }
    ProgressBar* seekBar() const { return seekBar_; }
    QWidget* hintRow() const { return hintRow_; }
    QWidget* exitTag() const { return exitTag_; }
    QWidget* roomSpacer() const { return roomSpacer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    QWidget* buildControlsArea(const ArticleReadingModel& model);
    QWidget* buildPlayRow();
    QWidget* buildSeekBar();
    QWidget* buildExitTag();
    void followController();
    // The controller's value, or none without a controller.
    void showValue(const std::optional<VideoPlayerValue>& value);
    void singleTap();

    TaskSet& tasks_;
    ArticleReadingProvider& reading_;
    MediaScheduler& scheduler_;
    int64_t listener_ = 0;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> content_;
    QPointer<MiniController> controller_;
    QMetaObject::Connection valueListener_;
    QPointer<QWidget> playButton_;
    QPointer<ImageItem> playImage_;
    QPointer<CustomText> playLabel_;
    QPointer<QWidget> testButton_;
    QPointer<ProgressBar> seekBar_;
    QPointer<QWidget> hintRow_;
    QPointer<QWidget> exitTag_;
    QPointer<QWidget> roomSpacer_;
    // A first tap waiting for a second: a new tap or its wait's end moves it on.
    uint64_t tapGeneration_ = 0;
    bool pressed_ = false;
    bool tapPending_ = false;
    bool secondTap_ = false;
};
