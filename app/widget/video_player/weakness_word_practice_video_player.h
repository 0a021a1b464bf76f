#pragma once

#include <memory>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "widget/video_player/mini_controller.h"

// The course video of one weak word: a branded loading view until the video is ready, then the
// video, played once. Only the latest address's controller lives; a video not ready within 15 s
// gives way to an error view whose tap loads it again.
class WeaknessWordPracticeVideoPlayer : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 startDelayMs = 200;
    static constexpr qint64 loadLimitMs = 15000;

    explicit WeaknessWordPracticeVideoPlayer(
        QString url, QWidget* parent = nullptr,
        MediaEnvironment environment = MediaEnvironment::system());
    ~WeaknessWordPracticeVideoPlayer() override;

    const QString& url() const { return url_; }
    void setUrl(QString url);
    void retry();

    MiniController* controller() const { return controller_.get(); }
    enum class Shown { loading, video, error };
    Shown shown() const { return shown_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void start();
    QCoro::Task<> startPlay(int generation);
    QCoro::Task<> initializePlay(int generation);
    void fail(int generation);
    void rebuild();
    QWidget* loading();
    QWidget* errorView();

    QString url_;
    MediaEnvironment environment_;
    std::unique_ptr<MiniController> controller_;
    int generation_ = 0;
    bool failed_ = false;
    Shown shown_ = Shown::loading;
    QPointer<QWidget> content_;
};
