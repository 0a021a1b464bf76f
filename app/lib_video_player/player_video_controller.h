#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include "lib_audio_record/media_scheduler.h"
#include "lib_video_player/player_video_listener.h"

// The handle a page keeps for one video: the video view, the controls overlay and the page all
// act on it. It borrows the engine its view attached; times are in milliseconds.
class PlayerVideoController : public QObject {
    Q_OBJECT

public:
    using ReloadCallback = std::function<void(const QString& address, std::optional<double> speed)>;

    explicit PlayerVideoController(MediaScheduler& scheduler = MediaScheduler::system(),
                                   QObject* parent = nullptr);

    void setController(MediaEngine* videoController, ReloadCallback onReload);
    QCoro::Task<> play();
    QCoro::Task<> pause();
    QCoro::Task<> switchPlay();
    QCoro::Task<> seekTo(qint64 positionMs);
    void setSpeed(double speed);
    QCoro::Task<> reload(QString address, std::optional<double> speed = std::nullopt);
    void switchFullScreen() { isFullScreen = !isFullScreen; }
    bool isPlaying() const { return videoController_ && videoController_->isPlaying(); }
    void dispose();

    MediaEngine* videoController() const { return videoController_; }
    MediaScheduler& scheduler() const { return scheduler_; }

    PlayerVideoListener* listener = nullptr;
    qint64 position = 0;
    qint64 duration = 0;
    bool isComplete = false;
    bool isReloaded = false;
    double speed = 1.0;
    bool autoPlay = true;
    bool isFullScreen = false;

private:
    void onValueChanged();
    void detachListeners();

    MediaScheduler& scheduler_;
    QPointer<MediaEngine> videoController_;
    ReloadCallback onReload_;
    QList<QMetaObject::Connection> connections_;
};
