#pragma once

#include <optional>
#include <span>
#include <vector>

#include "cepstral_frames.h"

namespace soe {

// The frame where a syllable's vowel starts in `frames` (its mel spectra) after scaling them by
// `gain` and adding the channel's noise: the first whose energy under the vowel's first formant,
// over `noise`, comes within `belowPeak` of the loudest frame's; 0 when it starts at once.
std::size_t vowelOnset(std::span<const MelSpectrum> frames, const ChannelShape& shape, double gain,
                       int sampleRate, const MelSpectrum& noise, double belowPeak);

// The noise of a fricative, or of an affricate's release, before a syllable's vowel: its place
// (s or sh, c or ch, z or zh, f or h) lies in how high the noise sits and how it is shaped, which
// the cepstra of the whole onset blur with the vowel. Per band from the frication's lowest up to
// the channel's highest, the log of its mean energy less their mean, so that the level drops out.
using FricationShape = std::vector<double>;

// The frication before the vowel of `frames` (a syllable's mel spectra) after scaling them by
// `gain` and adding the channel's noise, as `channelCepstra` takes them; nullopt when the vowel
// starts at once or the channel carries too few bands above the vowel's. The vowel's onset is
// found in what lies above `heardNoise`, the noise of the recording the frames are compared with
// (in a reading's own frames already, added to a rendering's by `shape`): noise under the vowel's
// band would otherwise hide where it starts.
std::optional<FricationShape> fricationShape(std::span<const MelSpectrum> frames,
                                             const ChannelShape& shape, double gain, int sampleRate,
                                             const MelSpectrum& heardNoise);

// What the frames a syllable starts with under the line's noise add to it, per band from the
// fricatives' lowest up: the log of their mean energy over the noise's, after scaling them by
// `gain` and adding the channel's noise (see fricationShape), over the first `lead` frames. In
// noise a faint fricative's shape is lost in the noise's own, but its level over the noise,
// averaged over its frames, is not: h's lies in the vowel's formants, f's higher and fainter.
// Empty when fewer than a few frames lie under the noise: a syllable starts with nothing hidden.
using LevelOverNoise = std::vector<double>;
LevelOverNoise levelOverNoise(std::span<const MelSpectrum> frames, const ChannelShape& shape,
                              double gain, std::size_t lead, int sampleRate,
                              const MelSpectrum& lineNoise);

// The root mean square of the difference of two levels over the noise; nothing when either
// is empty.
double levelOverNoiseDistance(const LevelOverNoise& heard, const LevelOverNoise& spoken);

// How far the fricative heard lies from the one a rendering has: the root mean square of their
// shapes' difference, or a fixed distance when the rendering has none. Nothing when none was
// heard: a faint f is the first a line or noise swallows, and its absence says nothing.
double fricationDistance(const std::optional<FricationShape>& heard,
                         const std::optional<FricationShape>& spoken);

}  // namespace soe
