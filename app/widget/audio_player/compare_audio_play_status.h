#pragma once

#include <cstdint>

#include "framework/global_providers.h"
#include "framework/state_notifier.h"

// Which controls of the compare players may be used.
enum class CompareAudioPlayStatus { allEnable, allDisable, correctPlaying, recording, minePlaying };

// The enabled flags of a compare player's three controls under a status.
struct CompareAudioControls {
    bool standardAudio = true;
    bool record = true;
    bool myAudio = true;

    static CompareAudioControls of(CompareAudioPlayStatus status);
    bool operator==(const CompareAudioControls&) const = default;
};

// The status last written by any compare player on screen.
class CompareAudioStatusNotifier : public StateNotifier<CompareAudioPlayStatus> {
public:
    CompareAudioStatusNotifier() : StateNotifier(CompareAudioPlayStatus::allEnable) {}
};

// A counter; every change asks the compare players on screen to stop their playback.
class CompareAudioPauseNotifier : public StateNotifier<int64_t> {
public:
    CompareAudioPauseNotifier() : StateNotifier(0) {}
    void pauseAll() { setState(state() + 1); }
};

extern const Provider<CompareAudioStatusNotifier> compareAudioStatusProvider;
extern const Provider<CompareAudioPauseNotifier> compareAudioPauseProvider;
