#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QWidget>

#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "framework/rx.h"
#include "widget/audio_player/compare/compare_audio_services.h"

class QHBoxLayout;
class UnifiedAudioDesktopPlayer;

// Three controls for one word on a desktop card: the standard reading, a record button whose
// recording the local engine evaluates, and the learner's own audio. The per-character result
// goes to `onRecordFinished`; which controls may act is published to the shared status.
class CompareAudioDesktopPlayer1 : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString key;
        DyeWordPin dyeWordPin;
        QString urlPath;
        QString auFormat;
        std::optional<QString> myAudioUrl;
        bool isRemote = false;
        std::optional<qint64> start;
        std::optional<qint64> end;
        std::function<void(std::vector<TestChar>)> onRecordFinished;
    };

    CompareAudioDesktopPlayer1(Fields fields, CompareAudioServices services,
                               QWidget* parent = nullptr);
    ~CompareAudioDesktopPlayer1() override;

    const QString& correctAudioUrl() const { return correctAudioUrl_; }
    QString mineAudioUrl() const;
    bool isRecording() const { return isRecording_; }
    bool isProcessing() const { return isProcessing_; }
    // The guarded record control, and what a tap on it does.
    QWidget* recordButton() const { return recordButton_; }
    void tapRecord();
    UnifiedAudioDesktopPlayer* minePlayer() const { return minePlayer_; }

    // The reference text: each character followed by its numbered pinyin in brackets.
    QString getTestString() const;
    QCoro::Task<> startRecord();
    QCoro::Task<> stopRecord();

private:
    class RecordingSteps;

    void updateButtonStatus(CompareAudioPlayStatus status);
    void rebuild();
    void stopSharedAudio();
    QCoro::Task<> evaluate(QString path);

    Fields fields_;
    CompareAudioServices services_;
    QString correctAudioUrl_;
    std::optional<QString> recordedAudioUrl_;
    bool isRemote_;
    bool isRecording_ = false;
    bool isProcessing_ = false;
    CompareAudioControlFlags flags_;
    int64_t pauseSub_ = 0;
    QHBoxLayout* row_ = nullptr;
    QWidget* recordButton_ = nullptr;
    UnifiedAudioDesktopPlayer* minePlayer_ = nullptr;
};
