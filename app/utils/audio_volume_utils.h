#pragma once

#include <memory>

#include <QCoroTask>
#include <QString>
#include <QVariantMap>

// The host's volume channel: a method name and its arguments, answered with a map (empty for
// an empty reply; a plain answer stands under "result"). A failure throws.
class VolumeChannel {
public:
    virtual ~VolumeChannel() = default;
    virtual QCoro::Task<QVariantMap> call(QString method, QVariantMap arguments) = 0;
};

// The system output volume through the host's volume channel.
class AudioVolumeUtils {
public:
    // The channel the host installs; without one every read fails and every write gives false.
    static void setChannel(std::shared_ptr<VolumeChannel> channel);

    // The volume as a fraction 0 to 1: 0.5 for an empty reply or a failure, 1.0 when the reply
    // has no volume. Keeps the reply's mute flag for isMuted().
    static QCoro::Task<double> getMediaVolume();
    // Sets the volume (0 to 100); the host's answer, false for an empty reply or a failure.
    static QCoro::Task<bool> setWindowsMediaVolume(int volume);
    // The mute flag of the last reply.
    static bool isMuted();
};
