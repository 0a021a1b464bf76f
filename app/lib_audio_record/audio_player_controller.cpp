/*
 * Drives one playback engine from plain address strings. classify turns an address into a typed
 * source, and both playAudio and getAudioDuration load that source into the same engine, so asking
 * for a duration replaces whatever was loaded before. The remaining controls pass straight to the
 * engine and wait for nothing.
 */
#include "lib_audio_record/audio_player_controller.h"

#include <QDebug>

#include "lib_audio_record/media_source_kind.h"

AudioPlayerController::AudioPlayerController(std::unique_ptr<MediaEngine> player)
    : player_(std::move(player)) {}

MediaSource AudioPlayerController::classify(const QString& path) {
    if (MediaSourceKind::isAssetKey(path)) {
        return {MediaSource::Kind::asset, path};
    }
    if (MediaSourceKind::isNetworkUrl(path)) {
        return {MediaSource::Kind::url, path};
    }
    // No address is rejected here: whatever neither test accepts becomes a file source, and a bad
    // one shows up only when it is loaded.
    return {MediaSource::Kind::file, path};
}

QCoro::Task<> AudioPlayerController::playAudio(QString path) {
    const MediaSource source = classify(path);
    qDebug().noquote() << "播放音频: " + path + " isLocal:" +
                              (source.kind == MediaSource::Kind::file ? "true" : "false") +
                              "  isAssets:" +
                              (source.kind == MediaSource::Kind::asset ? "true" : "false");
    try {
        // The load has to complete before play; if it throws, play is skipped and the error ends
        // in the log line below.
        co_await player_->load(source);
        player_->play();
    } catch (const std::exception& error) {
        qDebug() << "playAudio error:" << error.what();
    }
}

QCoro::Task<> AudioPlayerController::pauseAudio() {
    player_->pause();
    co_return;
}

QCoro::Task<> AudioPlayerController::resumeAudio() {
    player_->play();
    co_return;
}

QCoro::Task<> AudioPlayerController::stopAudio() {
    player_->stop();
    co_return;
}

QCoro::Task<> AudioPlayerController::seekAudio(qint64 positionMs) {
    player_->seek(positionMs);
    co_return;
}

QCoro::Task<std::optional<qint64>> AudioPlayerController::getAudioDuration(QString path) {
    {
        const MediaSource loadTarget = classify(path);
        co_await player_->load(loadTarget);
    }
    const qint64 duration = player_->durationMs();
    // The engine reports 0 while the length is unknown, so 0 becomes nullopt and is not mistaken
    // for a real length.
    co_return duration > 0 ? std::optional<qint64>(duration) : std::nullopt;
}
