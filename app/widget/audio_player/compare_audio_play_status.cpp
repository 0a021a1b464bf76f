/*
 * Turns a play status into the enabled flags of the three controls and defines the two global
 * providers that build the notifiers. The switch names every enumerator, so the final return is
 * reached just for a value outside the enum and then gives the struct's defaults, all true.
 */
#include "widget/audio_player/compare_audio_play_status.h"

CompareAudioControls CompareAudioControls::of(CompareAudioPlayStatus status) {
    switch (status) {
        case CompareAudioPlayStatus::allEnable:
            return {true, true, true};
        case CompareAudioPlayStatus::allDisable:
            return {false, false, false};
        case CompareAudioPlayStatus::correctPlaying:
            return {true, false, false};
        case CompareAudioPlayStatus::recording:
            return {false, true, false};
        case CompareAudioPlayStatus::minePlaying:
            return {false, false, true};
    }
    return {};
}

const Provider<CompareAudioStatusNotifier> compareAudioStatusProvider{
    [](ProviderContainer&) { return std::make_unique<CompareAudioStatusNotifier>(); }};
const Provider<CompareAudioPauseNotifier> compareAudioPauseProvider{
    [](ProviderContainer&) { return std::make_unique<CompareAudioPauseNotifier>(); }};
