/*
 * Translates an engine's playback state into a player state and gives player states their text
 * names. The translation never yields completed or disposed, because an engine's playback state
 * has no counterpart for them.
 */
#include "lib_audio_record/audio_player_state.h"

AudioPlayerState audioPlayerStateOf(MediaPlaybackState playback) {
    switch (playback) {
        case MediaPlaybackState::playing:
            return AudioPlayerState::playing;
        case MediaPlaybackState::paused:
            return AudioPlayerState::paused;
        // Shares the return below the switch, which also catches a value outside the enumerators.
        case MediaPlaybackState::stopped:
            break;
    }
    return AudioPlayerState::stopped;
}

QString audioPlayerStateName(AudioPlayerState state) {
    switch (state) {
        case AudioPlayerState::stopped:
            return QStringLiteral("PlayerState.stopped");
        case AudioPlayerState::playing:
            return QStringLiteral("PlayerState.playing");
        case AudioPlayerState::paused:
            return QStringLiteral("PlayerState.paused");
        case AudioPlayerState::completed:
            return QStringLiteral("PlayerState.completed");
        case AudioPlayerState::disposed:
            return QStringLiteral("PlayerState.disposed");
    }
    // Reached only by a value that is none of the enumerators; the name is then a null string.
    return QString();
}
