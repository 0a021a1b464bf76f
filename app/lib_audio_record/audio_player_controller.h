#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "lib_audio_record/media_engines.h"

// A thin wrapper of one player that picks the source kind from the address. Playback errors are
// swallowed; only getAudioDuration lets a source error reach its caller.
class AudioPlayerController {
public:
    explicit AudioPlayerController(std::unique_ptr<MediaEngine> player = createMediaEngine());

    // An asset key, a network address or else a local file.
    static MediaSource classify(const QString& path);

    QCoro::Task<> playAudio(QString path);
    QCoro::Task<> pauseAudio();
    QCoro::Task<> resumeAudio();
    QCoro::Task<> stopAudio();
    QCoro::Task<> seekAudio(qint64 positionMs);
    QCoro::Task<std::optional<qint64>> getAudioDuration(QString path);

    MediaEngine& player() { return *player_; }

private:
    std::unique_ptr<MediaEngine> player_;
};
