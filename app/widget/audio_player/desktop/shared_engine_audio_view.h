#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "base/global_audio_desktop_manager.h"

class TaskSet;

// A small desktop view that plays its audio through the shared engine: it sends requests of the
// kind `message`, follows the engine's two notifications and regards a request as its own when
// it is of that kind and has its address. It acts on the engine (pause, seek, stop) only while
// the engine's current request is its own, so no view stops or moves another view's audio.
class SharedEngineAudioView : public QWidget {
    Q_OBJECT
public:
    ~SharedEngineAudioView() override;

    const QString& url() const { return url_; }
    // An address that is not empty and does not contain "null".
    bool isValidUrl() const;
    bool isPlaying() const { return isPlaying_; }
    std::optional<qint64> position() const { return position_; }
    std::optional<qint64> duration() const { return duration_; }
    // The request is present, of the kind `message` and has this view's address.
    bool isThisPlayer(const AudioDesktopPlayRequest* request) const;
    bool ownsCurrentRequest() const { return isThisPlayer(engine_->currentRequest().get()); }

protected:
    // `tasks` owns the engine calls and the probes started without waiting for them.
    SharedEngineAudioView(TaskSet& tasks, QString url, std::function<void()> onPlay,
                          GlobalAudioDesktopManager* engine, QWidget* parent);

    TaskSet& tasks() { return tasks_; }

    GlobalAudioDesktopManager& engine() { return *engine_; }
    void runOnPlay() const;
    // Takes the duration from the engine's cache or probes it; one probe at a time.
    QCoro::Task<> preloadDuration();
    // Resumes the engine when its current request is this view's, else sends a new request.
    QCoro::Task<> playOwnAudio();
    // Pauses the engine only while its current request is this view's.
    QCoro::Task<> pauseOwnAudio();
    // Moves this view's audio to `positionMs`; nothing while another request is current.
    void seekOwnAudio(qint64 positionMs);
    // Forgets the old audio's times and playing flag and probes the new one.
    void replaceUrl(QString url);
    // Stops the engine only when its current request is this view's; the view hears no more.
    void stopOwnAudio();
    void setPlaying(bool playing) { isPlaying_ = playing; }
    void setTimes(std::optional<qint64> position, std::optional<qint64> duration);

    // The engine's play-state notification, on a living view.
    virtual void onAudioStateChanged(const AudioDesktopPlayRequest* request, bool playing) = 0;
    // The end of a request this view sent, on a living view.
    virtual void onOwnAudioCompleted() = 0;
    virtual void onPreloadStarted() {}
    virtual void onPreloadFinished(qint64 /*durationMs*/) {}
    // Shows the current fields.
    virtual void refresh() = 0;

private:
    void detachFromEngine();
    void onProgressChanged(const AudioDesktopPlayRequest* request, qint64 positionMs,
                           qint64 totalMs);

    TaskSet& tasks_;
    QString url_;
    std::function<void()> onPlay_;
    GlobalAudioDesktopManager* engine_;
    GlobalAudioDesktopManager::ListenerId stateListener_ = 0;
    GlobalAudioDesktopManager::ListenerId progressListener_ = 0;
    bool isPlaying_ = false;
    std::optional<qint64> position_;
    std::optional<qint64> duration_;
    bool isPreloading_ = false;
};

class QLabel;

// A time label of these views: `designSize` text in `color`.
QLabel* sharedEngineTimeLabel(const QColor& color, qreal designSize);

// "mm:ss" of the minutes within the hour and the seconds.
QString sharedEngineTimeText(qint64 ms);

// The thin rounded bar of the shared-engine views: a track, the played part up to `fraction`
// and an optional round dot at its end. Presses (and, when asked, drags) report the pointer's x
// and the bar's width.
class SharedEngineProgressBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QColor trackColor;
        QColor playedColor;
        qreal trackHeight = 3;  // logical pixels
        qreal dotDiameter = 0;  // logical pixels; 0 draws no dot
        bool followsDrag = false;
        std::function<void(qreal x, qreal width)> onSeek;
    };

    explicit SharedEngineProgressBar(Options options, QWidget* parent = nullptr);

    // Within 0 and 1.
    void setFraction(double fraction);
    double fraction() const { return fraction_; }
    // The left edge of the dot, kept inside the bar.
    qreal dotLeft() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Options options_;
    double fraction_ = 0;
};
