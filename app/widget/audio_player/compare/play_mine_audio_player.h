#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QWidget>

#include "framework/rx.h"
#include "lib_audio_record/media_scheduler.h"
#include "widget/audio_player/compare_audio_play_status.h"
#include "widget/audio_player/mic_audio_player.h"

class QVBoxLayout;

// The learner's own audio in the mobile compare player: the paper's recording or the latest
// recording made here, on a round button built again whenever the address changes.
class PlayMineAudioPlayer : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString urlPath;
        QString auFormat;
        std::optional<qint64> start;
        QString recordedPath;
        bool isRemote = false;
        std::shared_ptr<Rx<bool>> enabled;
        // A tap on the idle button while enabled and there is audio.
        std::function<void()> onPlayRequest;
        std::function<void(CompareAudioPlayStatus)> onStatus;
        // A tap while enabled and there is no audio yet.
        std::function<void()> onNoAudio;
    };

    PlayMineAudioPlayer(Fields fields, MediaEnvironment environment, QWidget* parent = nullptr);

    // The recording made here when there is one, else the paper's recording.
    QString address() const;
    MicAudioPlayer* player() const { return player_; }
    void setRecordedPath(const QString& path, bool isRemote);
    void setPaperAudio(const QString& urlPath, const QString& auFormat);
    // Plays from the beginning.
    void play();
    void pause();

private:
    void buildPlayer();

    Fields fields_;
    MediaEnvironment environment_;
    QVBoxLayout* column_;
    MicAudioPlayer* player_ = nullptr;
    QString shownAddress_;
};
