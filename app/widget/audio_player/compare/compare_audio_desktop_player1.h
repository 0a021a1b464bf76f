#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QWidget>

#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "framework/rx.h"
#include "widget/audio_player/compare_audio_play_status.h"

class GlobalAudioDesktopManager;
class MediaScheduler;
class QHBoxLayout;
class TapTarget;
class UnifiedAudioDesktopPlayer;

// What the desktop compare player records and evaluates with; the defaults are the
// application context's engine channel, recorder and toasts.
struct CompareAudioDesktopServices {
    std::function<QCoro::Task<bool>()> hasInputDevice;
    std::function<bool()> hasRecordPermission;
    // A new recording file's path.
    std::function<QString()> newRecordingPath;
    std::function<void(const QString& path)> startRecord;
    std::function<QCoro::Task<std::optional<QString>>()> stopRecord;
    // The engine's result of a recorded file for a reference text.
    std::function<QCoro::Task<std::optional<QString>>(QString path, QString refText, int type)>
        startPath;
    // The characters of a result text; may throw.
    std::function<std::vector<TestChar>(const QString& result)> testChars;
    // Full marks where the recognised reading is accepted for the word.
    std::function<void(const DyeWordPin& pin, std::vector<TestChar>& chars)> fixScores;
    std::function<void(const QString& message)> toast;
    MediaScheduler* scheduler = nullptr;
    GlobalAudioDesktopManager* manager = nullptr;

    static CompareAudioDesktopServices system();
};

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

    explicit CompareAudioDesktopPlayer1(
        Fields fields, CompareAudioDesktopServices services = CompareAudioDesktopServices::system(),
        QWidget* parent = nullptr);
    ~CompareAudioDesktopPlayer1() override;

    const QString& correctAudioUrl() const { return correctAudioUrl_; }
    QString mineAudioUrl() const;
    bool isRecording() const { return isRecording_; }
    bool isProcessing() const { return isProcessing_; }
    TapTarget* recordButton() const { return recordButton_; }
    UnifiedAudioDesktopPlayer* minePlayer() const { return minePlayer_; }

    // The reference text: each character followed by its numbered pinyin in brackets.
    QString getTestString() const;
    QCoro::Task<> startRecord();
    QCoro::Task<> stopRecord();

private:
    void updateButtonStatus(CompareAudioPlayStatus status);
    void rebuild();
    void stopSharedAudio();
    QCoro::Task<> evaluate(QString path);

    Fields fields_;
    CompareAudioDesktopServices services_;
    QString correctAudioUrl_;
    std::optional<QString> recordedAudioUrl_;
    bool isRemote_;
    bool isRecording_ = false;
    bool isProcessing_ = false;
    std::shared_ptr<Rx<bool>> standardEnabled_ = std::make_shared<Rx<bool>>(true);
    std::shared_ptr<Rx<bool>> recordEnabled_ = std::make_shared<Rx<bool>>(true);
    std::shared_ptr<Rx<bool>> mineEnabled_ = std::make_shared<Rx<bool>>(true);
    int64_t pauseSub_ = 0;
    QHBoxLayout* row_ = nullptr;
    TapTarget* recordButton_ = nullptr;
    UnifiedAudioDesktopPlayer* minePlayer_ = nullptr;
};
