#pragma once

#include <memory>
#include <optional>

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

    // The volume as a fraction 0 to 1: 0.5 for an empty reply or a failure, a missing volume
    // counting as 50. Keeps the reply's mute flag for systemMute().
    static QCoro::Task<double> getMediaVolume();
    // Sets the volume (0 to 100); the host's answer, false for an empty reply or a failure.
    static QCoro::Task<bool> setWindowsMediaVolume(int volume);
    // Toasts "当前音量较小，请调高音量" when the output is muted or below one fifth.
    static QCoro::Task<> checkLowVolume();
    // None on the desktop: its mute information is systemMute().
    static std::optional<bool> isMuted() { return std::nullopt; }
    // The mute flag of the last reading.
    static bool systemMute();
};
