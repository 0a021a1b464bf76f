#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "new/component/recording_evaluation/recording_evaluation_logic.h"

class MediaScheduler;
class QHBoxLayout;
class TapTarget;

// The bar of one timed answer: the ready count-down, the remaining time with the level meter and
// the submit control, the evaluation, and the score or the fault. Its logic is registered while
// the bar exists and closed with it; phases reach the page through `onTypeChanged`.
class RecordingEvaluationComponent : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int readyTime = 2;
        int maxTime = 10;
        QString refText = QStringLiteral("我喜爱的植物？");
        std::function<void(RecordingEvaluationType)> onTypeChanged;
    };

    RecordingEvaluationComponent(Options options, MethodChannelLibBase& libBase,
                                 RecordingEvaluationServices services, QWidget* parent = nullptr);
    ~RecordingEvaluationComponent() override;

    RecordingEvaluationLogic& logic() const { return *logic_; }
    const RecordingEvaluationState& state() const { return *state_; }
    // The submit area of the recording phase; none in the other phases.
    TapTarget* submitArea() const { return submitArea_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    QWidget* recordingRow();

    MediaScheduler* scheduler_;
    std::shared_ptr<RecordingEvaluationLogic> logic_;
    std::shared_ptr<RecordingEvaluationState> state_;
    QHBoxLayout* layout_;
    QWidget* content_ = nullptr;
    TapTarget* submitArea_ = nullptr;
};
