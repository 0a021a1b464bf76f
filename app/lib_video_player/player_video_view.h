#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_video_player/player_video_controller.h"

// How the frame fills the video box.
enum class VideoFit { contain, cover };

// Plays one network video for a handle: the placeholder until the source is loaded, then the
// frame in a box of the source's aspect ratio with the overlays stacked above it. It owns every
// engine it creates and lends the current one to the handle. A load that fails or is not done
// within `kLoadLimitMs` reports `loadFailed`; `retry` loads the address again.
class PlayerVideoView : public QWidget {
    Q_OBJECT

public:
    // Takes ownership of `placeholder` and `overlays`; `tasks` owns the loads and the plays.
    PlayerVideoView(TaskSet& tasks, QString url, PlayerVideoController* controller,
                    QWidget* placeholder, VideoFit fit, QList<QWidget*> overlays,
                    QWidget* parent = nullptr, MediaEngineFactory engines = createMediaEngine);
    ~PlayerVideoView() override;

    static constexpr qint64 kLoadLimitMs = 15000;
    void retry();

    bool isInitialized() const { return isInitialized_; }
    const QString& currentUrl() const { return currentUrl_; }
    MediaEngine* player() const { return player_.get(); }
    QWidget* placeholder() const { return placeholder_; }

signals:
    void loadFailed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> reload(QString address, std::optional<double> speed);
    void onReloadRequested(const QString& address, std::optional<double> speed);
    void rebuild();

    TaskSet& tasks_;
    QPointer<PlayerVideoController> controller_;
    MediaEngineFactory engines_;
    QWidget* placeholder_;
    QWidget* frame_;
    QList<QWidget*> overlays_;
    std::unique_ptr<MediaEngine> player_;
    bool isInitialized_ = false;
    QString currentUrl_;
    int loadAttempt_ = 0;
};
