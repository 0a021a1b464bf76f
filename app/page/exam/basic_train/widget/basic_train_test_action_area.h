#pragma once

#include <functional>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include "page/exam/basic_train/basic_train_test_provider.h"
#include "widget/progress_bar/basic_train_test_painters.h"
#include "widget/text/count_down_text.h"

class DecoratedBox;
class DelayScheduler;
class QVBoxLayout;

// What the action area shows: the group's state, why it must be read again and its score.
struct BasicTrainTestActionLook {
    TrainStatus state = TrainStatus::notStart;
    int wrongState = 0;
    double score = 0;

    bool operator==(const BasicTrainTestActionLook&) const = default;
};

// How a layout draws the action area: the phone's large button with the painted warning bubble,
// or the desktop's small button with the warning in the light box.
struct BasicTrainTestActionStyle {
    qreal buttonSide = 90;
    bool warningInLightBox = false;
    QString lowScoreText = QStringLiteral("检测到分数过低，请再认真朗读一遍");

    static BasicTrainTestActionStyle desktop();
};

// Where the action area's taps and timers go.
struct BasicTrainTestActionCallbacks {
    // The button, and the recording time running out.
    std::function<void()> onAction;
    // The next-group count-down reaching 0, and "立即跳转".
    std::function<void()> onNext;
    // The seconds recorded so far, once a second while recording.
    std::function<void(int seconds)> onTimeSpend;

    // Everything handed to `provider`: the button, the next group and the time spent.
    static BasicTrainTestActionCallbacks forRun(BasicTrainTestProvider& provider);
};

// The bottom of the basic-training test page: the line telling the learner what to do, the
// round action button and the line under it, all following the group's state. The recording
// count-down lives only while recording, the next-group count-down only once the group passed.
class BasicTrainTestActionArea : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRecordingSeconds = 45;
    static constexpr int kNextGroupSeconds = 5;

    // `scheduler` drives the count-downs and the loading frames; the context's when null.
    BasicTrainTestActionArea(BasicTrainTestActionCallbacks callbacks, DelayScheduler* scheduler,
                             BasicTrainTestActionStyle style = {}, QWidget* parent = nullptr);
    ~BasicTrainTestActionArea() override;

    // Shows `look`; the same look again changes nothing, so running count-downs keep going.
    void setLook(const BasicTrainTestActionLook& look);
    const BasicTrainTestActionLook& look() const { return look_; }

    // The score as the button and the line under it show it: "85.0", "72.5".
    static QString scoreText(double score);

    // The next-group count-down's handle (bound only while the group has passed).
    CountDownTextController& nextGroupCountDown() { return nextGroupCountDown_; }

    QWidget* button() const { return button_; }
    // The circle's fill: teal, or transparent around the ring.
    QColor buttonColor() const;
    // What the circle holds: the record icon, the ring, the loading frames or the score.
    QWidget* buttonContent() const { return buttonContent_; }
    QWidget* topLine() const { return topLine_; }
    QWidget* bottomLine() const { return bottomLine_; }
    // The small pointer under the light box; null under the warning bubble or none.
    QWidget* pointer() const { return pointer_; }
    QWidget* skipButton() const { return skip_; }
    BasicTrainTestRing* ring() const { return ring_; }
    QVariantAnimation& prepareAnimation() { return prepare_; }
    QVariantAnimation& processingAnimation() { return processing_; }

private:
    void rebuildTopLine();
    void rebuildButton();
    void rebuildBottomLine();
    QWidget* lightBox(QWidget* content);
    QWidget* warningLine(const QString& text);
    QWidget* nextGroupLine();
    QWidget* redDotLine(QWidget* text);
    void followState();

    BasicTrainTestActionCallbacks callbacks_;
    DelayScheduler* scheduler_;
    BasicTrainTestActionStyle style_;
    BasicTrainTestActionLook look_;
    bool shown_ = false;
    CountDownTextController nextGroupCountDown_;
    QVariantAnimation prepare_;
    QVariantAnimation processing_;

    QVBoxLayout* topHolder_ = nullptr;
    QVBoxLayout* bottomHolder_ = nullptr;
    DecoratedBox* circle_ = nullptr;
    QVBoxLayout* circleLayout_ = nullptr;
    QWidget* button_ = nullptr;
    QPointer<QWidget> topLine_;
    QPointer<QWidget> bottomLine_;
    QPointer<QWidget> pointer_;
    QPointer<QWidget> skip_;
    QPointer<BasicTrainTestRing> ring_;
    QPointer<QWidget> buttonContent_;
};
