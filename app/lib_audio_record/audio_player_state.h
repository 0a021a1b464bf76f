#pragma once

#include <QString>

#include "lib_audio_record/media_engine.h"

// The player states as these players report them.
enum class AudioPlayerState { stopped, playing, paused, completed, disposed };

// The player state an engine's playback state shows (stopped, playing or paused).
AudioPlayerState audioPlayerStateOf(MediaPlaybackState playback);
QString audioPlayerStateName(AudioPlayerState state);
