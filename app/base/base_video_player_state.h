#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_video_player/player_video_controller.h"
#include "lib_video_player/player_video_view.h"
#include "widget/video_player/mini_controller.h"

// What a pointer over a course video reaches: the controls overlay shown at the time, which the
// composition root looks up. An unset entry is skipped.
struct VideoPointerHooks {
    std::function<void()> onEnter;
    std::function<void()> onExit;
    std::function<void()> onTap;  // a tap that nothing over the frame took
};

VideoPointerHooks& videoPointerHooks();

// Builds the standard video block of a page and turns the controls overlay's events into hooks.
class MixinVideoPlayer {
public:
    virtual ~MixinVideoPlayer() = default;

    // What the controls overlay over the frame reports.
    virtual void onVideoPlay() {}
    virtual void onVideoPause();
    virtual void onVideoComplete() {}
    virtual void onVideoPlayButton(bool isPlaying);
    virtual void onVideoFullScreenButton(bool /*isFullScreen*/) {}

protected:
    // The view of the address for the handle, the overlays stacked over its frame. A task-locked
    // video always plays at normal speed.
    PlayerVideoView* videoPlayer(TaskSet& tasks, const QString& url,
                                 PlayerVideoController* controller, QWidget* placeholder,
                                 VideoFit fit, bool isTaskLocked, QList<QWidget*> overlays,
                                 QWidget* parent, MediaEngineFactory engines = createMediaEngine);
};

// The dark box of a desktop video until it has loaded: "课程即将开始…", or after a failed load a
// retry text whose tap asks for the load again.
class DesktopVideoPlaceholder : public QWidget {
    Q_OBJECT

public:
    explicit DesktopVideoPlaceholder(QWidget* parent = nullptr);

    void setFailed(bool failed);
    bool isFailed() const { return failed_; }

signals:
    void retryRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QWidget* busy_;
    QLabel* text_;
    bool failed_ = false;
};

// Base of the desktop video players: one handle, paused on every desktop tab change and
// reloaded when the address changes.
class BaseDesktopVideoPlayer : public QWidget, public MixinVideoPlayer {
    Q_OBJECT

public:
    explicit BaseDesktopVideoPlayer(QString url, QWidget* parent = nullptr,
                                    MediaEnvironment environment = MediaEnvironment::system());
    ~BaseDesktopVideoPlayer() override;

    const QString& url() const { return url_; }
    void setUrl(QString url);
    PlayerVideoController& controller() { return controller_; }
    QCoro::Task<> startPlay();

protected:
    // The video block with the desktop placeholder and the overlays of the page.
    PlayerVideoView* video(QList<QWidget*> overlays = {});

private:
    QString url_;
    MediaEnvironment environment_;
    PlayerVideoController controller_;
    bool isDisposed_ = false;
};

// Base of the inline video players on the minimal controller: a delayed, cancellable start on
// every address change, a 15 s load limit, auto-play only while the page is on top and a 50 ms
// position ticker that completes the video once per run near its end.
class BaseVideoPlayer : public QWidget {
    Q_OBJECT

public:
    BaseVideoPlayer(QString url, bool autoPlay, bool rewindOnComplete, QWidget* parent = nullptr,
                    MediaEnvironment environment = MediaEnvironment::system());
    ~BaseVideoPlayer() override;

    const QString& url() const { return url_; }
    void setUrl(QString url);
    bool autoPlay() const { return autoPlay_; }
    void cancelAutoPlay();
    // Whether the page of this player is the top route; by default its navigator's answer.
    void setRouteCheck(std::function<bool()> isOnCurrentRoute);

    MiniController* controller() const { return controller_.get(); }
    bool hasInitialized() const { return hasInitialized_; }
    int generation() const { return generation_; }
    static constexpr int endThreshold = 500;
    static constexpr qint64 loadLimitMs = 15000;
    // A black box with a centred busy indicator.
    static QWidget* blackLoadingBox();

protected:
    virtual void setHasInitialized(bool value) { hasInitialized_ = value; }
    virtual void onPositionChanged(std::optional<qint64> /*positionMs*/) {}
    virtual void onVideoCompleted() {}
    virtual void onLoadVideo() {}
    // Shown until the video has loaded: a black box with a busy indicator.
    virtual QWidget* loading();
    void rebuild();
    MediaScheduler& scheduler() const { return *environment_.scheduler; }
    TaskSet& tasks() const { return *environment_.tasks; }
    // Ends the current video for good; the poll and the final pause and disposal then find
    // nothing to do.
    void disposeController();

private:
    void start();
    QCoro::Task<> startAfterDelay(int generation);
    QCoro::Task<> load(int generation);
    static QCoro::Task<> initializeInto(MiniController* controller, MediaLatch outcome,
                                        std::shared_ptr<QString> error);
    QCoro::Task<> tick();
    bool isOnCurrentRoute() const;

    QString url_;
    bool autoPlay_;
    bool rewindOnComplete_;
    MediaEnvironment environment_;
    std::unique_ptr<MiniController> controller_;
    bool hasInitialized_ = false;
    std::unique_ptr<RepeatingTimer> positionTimer_;
    int generation_ = 0;
    bool completionHandled_ = false;
    std::function<bool()> isOnCurrentRoute_;
    QPointer<QWidget> content_;
};
