/*
 * Hands out a copy of the query kept in the application state, or a coroutine yielding 0.0 while
 * none is set.
 */
#include "widget/progress_bar/recording_volume.h"

#include "framework/app_context.h"

RecordingVolume& recordingVolumeSource() {
    return appContext().state<RecordingVolume>();
}

BaseMicroMeter::VolumeQuery recordingVolume() {
    if (const auto& query = recordingVolumeSource().query) {
        return query;
    }
    return []() -> QCoro::Task<double> { co_return 0.0; };
}
