#pragma once

#include "channel/method_channel.h"
#include "utils/audio_volume_utils.h"

namespace runtime {
class BinaryMessenger;
}

// The host's system-volume channel ("com.kavro.volume"). Arguments go as a map of booleans and
// whole numbers; a map reply comes back as it is, a boolean one under "result". An error or a
// method the host lacks throws, with the host's message.
class HostVolumeChannel : public VolumeChannel {
public:
    explicit HostVolumeChannel(runtime::BinaryMessenger& messenger);

    QCoro::Task<QVariantMap> call(QString method, QVariantMap arguments) override;

private:
    runtime::MethodChannel channel_;
};
