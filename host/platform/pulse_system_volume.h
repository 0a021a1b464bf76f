#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "volume/system_volume.h"

namespace host::platform {

// The default PulseAudio sink, driven through the `pactl` program (argument list, no shell).
// Without the program, a sound server or a sink every read fails and every set answers false.
class PulseSystemVolume : public SystemVolume {
public:
    // By default `pactl` is looked up on the program search path.
    explicit PulseSystemVolume(QString pactlProgram = defaultPactlProgram());

    std::optional<float> masterVolumeScalar() override;
    bool setMasterVolumeScalar(float scalar) override;
    std::optional<bool> isMuted() override;
    bool setMute(bool muted) override;

    static QString defaultPactlProgram();

private:
    // Standard output of a successful run.
    std::optional<QString> runPactl(const QStringList& arguments) const;

    QString program_;
};

// The sink's volume as a scalar from "pactl get-sink-volume": its loudest channel, where
// 65536 is 100 %, capped at 1.0.
std::optional<float> parsePactlVolumeScalar(const QString& output);
// "Mute: yes" or "Mute: no" from "pactl get-sink-mute".
std::optional<bool> parsePactlMute(const QString& output);

}  // namespace host::platform
