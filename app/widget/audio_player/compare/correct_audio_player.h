#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "framework/rx.h"
#include "lib_audio_record/media_scheduler.h"
#include "widget/audio_player/compare_audio_play_status.h"
#include "widget/audio_player/mic_audio_player.h"

// The standard reading of the mobile compare player: a round button over an asset, titled.
class CorrectAudioPlayer : public QWidget {
    Q_OBJECT
public:
    struct Fields {
        QString audioPath;
        std::shared_ptr<Rx<bool>> enabled;
        QString title;
        // A tap on the idle button while enabled.
        std::function<void()> onPlayRequest;
        std::function<void(CompareAudioPlayStatus)> onStatus;
    };

    CorrectAudioPlayer(Fields fields, MediaEnvironment environment, QWidget* parent = nullptr);

    MicAudioPlayer* player() const { return player_; }
    void setAudioPath(const QString& path);
    // Plays from the beginning.
    void play();
    void pause();

private:
    MicAudioPlayer::Options playerOptions();

    Fields fields_;
    TaskSet& tasks_;
    MicAudioPlayer* player_;
};
