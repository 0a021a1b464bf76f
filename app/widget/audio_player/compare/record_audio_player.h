#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QWidget>

#include "entity/test_char.h"
#include "framework/rx.h"
#include "widget/audio_player/compare/compare_audio_services.h"

class QVBoxLayout;

// The record button of the mobile compare player: records to a new WAV file and has the engine
// evaluate it; a recording that was evaluated is handed on as the learner's audio.
class RecordAudioPlayer : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        std::shared_ptr<Rx<bool>> enabled;
        // Runs before a recording starts.
        std::function<void()> onStart;
        std::function<void(const QString& path)> onRecorded;
        std::function<void(std::vector<TestChar>)> onResult;
        std::function<void(CompareAudioPlayStatus)> onStatus;
    };

    RecordAudioPlayer(Fields fields, CompareAudioServices services, QWidget* parent = nullptr);

    bool isRecording() const { return isRecording_; }
    // A tap on the record button.
    void tap();
    void startRecord();
    QCoro::Task<> stopRecord();

private:
    class RecordingSteps;

    void rebuild();
    QCoro::Task<> evaluate();
    // Frees the controls after a recording that could not be evaluated.
    void evaluationFailed(const QString& error);

    Fields fields_;
    CompareAudioServices services_;
    bool isRecording_ = false;
    QVBoxLayout* column_;
    QWidget* button_ = nullptr;
};
