#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cepstral_frames.h"

namespace soe {

// What the frames just before a syllable's vowel add to the line's noise, per band over the
// vowel's second and third formants: the log of their mean energy over the noise's. h's noise
// takes the formants of the vowel it leads into and sits there close to the vowel's onset; f's
// is fainter and spread higher. The vowel's onset stands well above any line, so these frames
// are found where the frication itself is lost in the noise.
using FricativeOnset = std::vector<double>;

// The frames before the vowel of `frames` (a syllable's mel spectra) after scaling them by
// `gain` and adding the channel's noise, as `channelCepstra` takes them, over `lineNoise`, the
// noise of the recording they are compared with; nullopt when the vowel starts at once.
std::optional<FricativeOnset> fricativeOnset(std::span<const MelSpectrum> frames,
                                             const ChannelShape& shape, double gain, int sampleRate,
                                             const MelSpectrum& lineNoise);

// The root mean square of the difference of two onsets; nothing when either is missing.
double fricativeOnsetDistance(const std::optional<FricativeOnset>& heard,
                              const std::optional<FricativeOnset>& spoken);

}  // namespace soe
