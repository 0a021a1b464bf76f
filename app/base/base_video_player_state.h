#pragma once

#include <functional>

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_video_player/player_video_controller.h"
#include "lib_video_player/player_video_view.h"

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
