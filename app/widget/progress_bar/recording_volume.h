#pragma once

#include "base/base_micro_meter.h"

// The recording volume (0 to 80) the level meters poll; the speech bridge installs it, and
// until then every poll reads 0.
struct RecordingVolume {
    BaseMicroMeter::VolumeQuery query;
};

// The installed query, or one that answers 0.
BaseMicroMeter::VolumeQuery recordingVolume();
// Where the speech bridge installs it.
RecordingVolume& recordingVolumeSource();
