#pragma once

#include <functional>
#include <memory>

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "widget/video_player/mini_controller.h"

class ImageItem;
class QGraphicsOpacityEffect;
class QVariantAnimation;
class AspectRatioBox;

// The fading bottom bar over a course video: play/pause, position, the scrubbable progress and
// the duration. A tap on the area shows or hides it; while the video plays a shown bar hides
// 3 s later. Whether the bar shows is one value for the whole process.
class CustomControls : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 hideDelayMs = 3000;
    static constexpr int fadeMs = 300;

    explicit CustomControls(MiniController* controller, TaskSet& tasks, QWidget* parent = nullptr,
                            MediaScheduler& scheduler = MediaScheduler::system());
    ~CustomControls() override;

    static bool controlsShown();
    // Total minutes and seconds, two digits at least ("62:03" for 1 h 02 min 03 s).
    static QString formatTime(qint64 ms);

    // Leaves the screen for good: no timer of this instance fires any more.
    void retire();
    void pressPlayPause();
    QString playPauseImage() const;
    double barOpacity() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onControlInteraction();
    void startHideTimer();
    void fadeBar();
    bool isPlaying() const { return controller_ && controller_->isPlaying(); }

    QPointer<MiniController> controller_;
    TaskSet& tasks_;
    MediaScheduler& scheduler_;
    int hideGeneration_ = 0;
    QWidget* bar_ = nullptr;
    QGraphicsOpacityEffect* barEffect_ = nullptr;
    QVariantAnimation* fade_ = nullptr;
    ImageItem* playPause_ = nullptr;
};

// The course video of the mobile course detail page on a controller of its own, at the video's
// aspect ratio with CustomControls over it. A new address replaces the video 200 ms later; of
// starts that overlap only the latest one's video survives, every earlier one is released.
class OhosVideoPlayer : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 startDelayMs = 200;
    static constexpr qreal kLoadingAspectRatio = 1.777;

    explicit OhosVideoPlayer(QString url, QWidget* parent = nullptr,
                             MediaEnvironment environment = MediaEnvironment::system());
    ~OhosVideoPlayer() override;

    void setUrl(QString url);
    // Whether the page of this player is on top; by default its route, or a nameless top route.
    void setRouteCheck(std::function<bool()> isOnPage);

    MiniController* controller() const { return controller_.get(); }
    CustomControls* controls() const { return controls_; }
    bool showsVideo() const { return controls_ != nullptr; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    void startPlay();
    QCoro::Task<> restart(int generation);
    QCoro::Task<> initializePlay(int generation);
    static QCoro::Task<> release(std::unique_ptr<MiniController> controller);
    bool isOnPage() const;
    qreal aspectRatio() const;
    void rebuild();

    QString url_;
    MediaEnvironment environment_;
    std::unique_ptr<MiniController> controller_;
    int generation_ = 0;
    std::function<bool()> isOnPage_;
    QPointer<AspectRatioBox> content_;
    QPointer<MiniController> shownController_;
    QPointer<CustomControls> controls_;
    QWidget* stack_ = nullptr;
};
