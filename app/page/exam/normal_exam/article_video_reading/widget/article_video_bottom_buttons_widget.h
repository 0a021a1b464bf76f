#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <QCoroTask>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_video_reading/widget/progress_loading.h"
#include "page/exam/normal_exam/article_video_reading/widget/wave_loading.h"

class QVBoxLayout;
class TaskSet;

// One stop per recording: the first of a tap on the recording wave and the end of its time
// limit stops the recording; the other is ignored. `onStopped` follows a stop that scored the
// line.
class FollowRecordingStop : public QObject {
    Q_OBJECT
public:
    using Stop = std::function<QCoro::Task<bool>()>;

    FollowRecordingStop(TaskSet& tasks, Stop stop, std::function<void()> onStopped,
                        QObject* parent = nullptr);

    void stopByTap();
    void stopByTimeout();
    bool isStoppingByTap() const { return isStoppingByTap_; }
    bool isStoppingByTimeout() const { return isStoppingByTimeout_; }

private:
    QCoro::Task<void> run();

    TaskSet& tasks_;
    Stop stop_;
    std::function<void()> onStopped_;
    bool isStoppingByTap_ = false;
    bool isStoppingByTimeout_ = false;
};

// The follow button of one sentence: "跟读本句" before, the filling "开始录音" while the teacher's
// demo plays (recording starts when pressed or when the fill passes 90 % of the sentence's
// window), "再次练习" after the evaluation.
class ArticleFollowReadingButton : public QWidget {
    Q_OBJECT
public:
    ArticleFollowReadingButton(FollowReadingState followReadingState,
                               MediaScheduler* scheduler = nullptr, QWidget* parent = nullptr);

    // The sentence's window may have moved on: the fill starts again over the new one.
    void refresh();

    ProgressLoading* progress() const { return progress_; }
    // The pressable state button ("跟读本句", "再次练习", or "开始录音" without a window).
    QWidget* stateButton() const { return stateButton_; }

private:
    QWidget* buildStateButton(const QString& label, const QString& image);
    std::chrono::milliseconds loopWindow() const;

    ArticleReadingProvider& reading_;
    FollowReadingState followReadingState_;
    std::chrono::milliseconds window_{0};
    QPointer<ProgressLoading> progress_;
    QPointer<QWidget> stateButton_;
};

// The bar of buttons along the bottom of the follow-reading panel, laid out for the panel's
// fraction when it was made and for the follow-reading step: pinyin and the course buttons at
// the top position; the course or the follow-reading buttons with the switch at the middle; the
// follow-reading buttons and the next sentence at the bottom; the recording wave while the
// learner records.
class ArticleVideoBottomButtonsWidget : public QWidget {
    Q_OBJECT
public:
    // `media` times the wave and the fill.
    explicit ArticleVideoBottomButtonsWidget(TaskSet& tasks, double panelHeightFactor,
                                             MediaEnvironment media = MediaEnvironment::system(),
                                             QWidget* parent = nullptr);
    ~ArticleVideoBottomButtonsWidget() override;

    // The views of the current build, for tests; null while not shown.
    WaveLoading* wave() const { return wave_; }
    FollowRecordingStop* recordingStop() const { return recordingStop_; }
    QWidget* courseButtons() const { return courseButtons_; }
    QWidget* followButtons() const { return followButtons_; }
    ArticleFollowReadingButton* followButton() const { return followButton_; }
    // The image buttons by what they do: "pinyin", "switch", "nextSentence", "loop", "fullText",
    // and the course buttons "catalogue", "nextContent", "records", "test".
    QWidget* button(const QString& name) const;
    // The picture a button shows now.
    QString imageOf(const QString& name) const;

private:
    void onStateChanged(const ArticleReadingModel& previous, const ArticleReadingModel& next);
    void rebuild();
    void refresh();
    QWidget* buildWave();
    QWidget* buildTopRow();
    QWidget* buildRow();
    QWidget* buildCourseButtons();
    QWidget* buildFollowButtons();
    QWidget* imageButton(const QString& name, qreal size, std::function<void()> onTap,
                         const QString& label = QString(), qreal labelSize = 0);
    void openRecords();

    TaskSet& tasks_;
    ArticleReadingProvider& reading_;
    double panelHeightFactor_;
    MediaEnvironment media_;
    int64_t listener_ = 0;
    QVBoxLayout* layout_;
    QPointer<QWidget> content_;
    QPointer<WaveLoading> wave_;
    QPointer<FollowRecordingStop> recordingStop_;
    QPointer<QWidget> courseButtons_;
    QPointer<QWidget> followButtons_;
    QPointer<ArticleFollowReadingButton> followButton_;
    QMap<QString, QPointer<QWidget>> buttons_;
    QMap<QString, QPointer<ImageItem>> images_;
};
