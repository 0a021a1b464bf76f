#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "entity/online_param_model.h"
#include "widget/video_player/mini_controller.h"

class ArticleReadingProvider;
class DelayScheduler;
class SpUtil;
class TaskSet;

// Whether the video has reached its end at `position` of `duration`: never at the start; for a
// long article at 100 ms before its 400-character mark; otherwise in the last second, unless a
// sentence is looped (`loopEndTime` not zero).
bool videoStateReachedEnd(std::chrono::milliseconds position, std::chrono::milliseconds duration,
                          bool is400More, std::chrono::milliseconds word400Timestamp,
                          std::chrono::milliseconds loopEndTime);

// Until the video is ready: the course logo, a flip-book and "课程即将开始...", hiding the video.
class VideoStateInitLoadingWidget : public QWidget {
    Q_OBJECT

public:
    // `scheduler` turns the flip-book; none is the application's.
    explicit VideoStateInitLoadingWidget(QWidget* parent = nullptr,
                                         DelayScheduler* scheduler = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The player reported an error: "加载失败，请检查网络设置" over the video.
class VideoStateErrorWidget : public QWidget {
    Q_OBJECT

public:
    explicit VideoStateErrorWidget(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The video was watched to its end: replay, the test, the next article and the way back, which
// asks for a review of the course first until the learner has given one.
class VideoStateCompletedWidget : public QWidget {
    Q_OBJECT

public:
    // The leave offers the course review unless `preferences` remember one given.
    VideoStateCompletedWidget(SpUtil& preferences, std::function<void()> onReplay,
                              std::function<void()> onTest, std::function<void()> onNext,
                              QString title, QWidget* parent = nullptr);

    QWidget* replayButton() const { return replayButton_; }
    QWidget* testButton() const { return testButton_; }
    QWidget* nextButton() const { return nextButton_; }
    QWidget* backButton() const { return backButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onBack();

    SpUtil& preferences_;
    OnlineParamModel remote_;
    QWidget* replayButton_ = nullptr;
    QWidget* testButton_ = nullptr;
    QWidget* nextButton_ = nullptr;
    QWidget* backButton_ = nullptr;
};

// The top layer of the follow-reading screen: loading, error, buffering and the completed panel
// over the video. It detects the video's end, stops it and marks it completed. Where it shows
// none of the full-screen layers, taps pass through to the layers below.
class VideoStateWidget : public QWidget {
    Q_OBJECT

public:
    VideoStateWidget(TaskSet& tasks, SpUtil& preferences, QWidget* parent = nullptr);
    ~VideoStateWidget() override;

    // The layers on show, for tests; null while not shown.
    VideoStateInitLoadingWidget* loadingLayer() const { return loading_; }
    VideoStateErrorWidget* errorLayer() const { return error_; }
    QWidget* bufferingRing() const { return ring_; }
    VideoStateCompletedWidget* completedLayer() const { return completed_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    // The controller's value, or none while the video is not ready.
    void showValue(const std::optional<VideoPlayerValue>& value);
    bool reachedEnd(const VideoPlayerValue& value) const;
    VideoStateCompletedWidget* buildCompleted();
    void placeLayers();

    TaskSet& tasks_;
    SpUtil& preferences_;
    ArticleReadingProvider& reading_;
    int64_t listener_ = 0;
    QPointer<MiniController> controller_;
    QMetaObject::Connection valueListener_;
    QPointer<VideoStateInitLoadingWidget> loading_;
    QPointer<VideoStateErrorWidget> error_;
    QPointer<QWidget> ring_;
    QPointer<VideoStateCompletedWidget> completed_;
};
