#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "widget/audio_player/compare/compare_audio_services.h"

class CorrectAudioPlayer;
class PlayMineAudioPlayer;
class RecordAudioPlayer;

// The compare player of the mobile weak-word practice: the standard reading of a word from an
// asset, a record button whose recording becomes the learner's audio, and that audio.
class CompareAudioPlayer : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        bool showMyAudio = true;
        bool showRecord = true;
        QString correctAudioPath;
        // Runs before any playback or recording starts.
        std::function<void()> onPlay;
        QString rightTitle = QStringLiteral("标准读音");
    };

    CompareAudioPlayer(Fields fields, CompareAudioServices services,
                       MediaEnvironment environment = MediaEnvironment::system(),
                       QWidget* parent = nullptr);
    ~CompareAudioPlayer() override;

    void setUrlPath(const QString& urlPath);
    void setAuFormat(const QString& auFormat);
    // The page gave a different standard reading.
    void setCorrectAudioPath(const QString& path);

    void updateButtonStatus(CompareAudioPlayStatus status);
    void playCorrectAudio();
    void playMineAudio();
    void setRecordedAudioUrl(const QString& path);
    // Pauses both players and frees every control; a running recording goes on.
    void pauseAll();

    std::optional<QString> recordedAudioUrl() const { return recordedAudioUrl_; }
    CorrectAudioPlayer* correctPlayer() const { return correct_; }
    RecordAudioPlayer* recordPlayer() const { return record_; }
    PlayMineAudioPlayer* minePlayer() const { return mine_; }

private:
    Fields fields_;
    CompareAudioServices services_;
    QString urlPath_;
    QString auFormat_ = QStringLiteral("mp3");
    bool isMyAudioFromOnline_ = false;
    std::optional<QString> myAudioUrl_;
    std::optional<QString> recordedAudioUrl_;
    bool isRemote_ = false;
    CompareAudioControlFlags flags_;
    int64_t pauseSub_ = 0;
    CorrectAudioPlayer* correct_;
    RecordAudioPlayer* record_;
    PlayMineAudioPlayer* mine_ = nullptr;
};
