#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_latch.h"
#include "lib_audio_record/media_scheduler.h"
#include "widget/video_player/mini_controller.h"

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
