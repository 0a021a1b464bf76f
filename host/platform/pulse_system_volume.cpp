#include "platform/pulse_system_volume.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace host::platform {

namespace {

const QString kDefaultSink = QStringLiteral("@DEFAULT_SINK@");
constexpr float kPulseNormalVolume = 65536.0f;
constexpr int kPactlTimeoutMs = 2000;

}  // namespace

PulseSystemVolume::PulseSystemVolume(QString pactlProgram) : program_(std::move(pactlProgram)) {}

QString PulseSystemVolume::defaultPactlProgram() {
    return QStandardPaths::findExecutable(QStringLiteral("pactl"));
}

std::optional<float> PulseSystemVolume::masterVolumeScalar() {
    const std::optional<QString> output =
        runPactl({QStringLiteral("get-sink-volume"), kDefaultSink});
    return output ? parsePactlVolumeScalar(*output) : std::nullopt;
}

bool PulseSystemVolume::setMasterVolumeScalar(float scalar) {
    const long raw = std::lround(std::clamp(scalar, 0.0f, 1.0f) * kPulseNormalVolume);
    return runPactl({QStringLiteral("set-sink-volume"), kDefaultSink, QString::number(raw)})
        .has_value();
}

std::optional<bool> PulseSystemVolume::isMuted() {
    const std::optional<QString> output = runPactl({QStringLiteral("get-sink-mute"), kDefaultSink});
    return output ? parsePactlMute(*output) : std::nullopt;
}

bool PulseSystemVolume::setMute(bool muted) {
    return runPactl({QStringLiteral("set-sink-mute"), kDefaultSink,
                     muted ? QStringLiteral("1") : QStringLiteral("0")})
        .has_value();
}

std::optional<QString> PulseSystemVolume::runPactl(const QStringList& arguments) const {
    if (program_.isEmpty()) {
        return std::nullopt;
    }
    QProcess pactl;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    pactl.setProcessEnvironment(environment);
    pactl.start(program_, arguments);
    if (!pactl.waitForFinished(kPactlTimeoutMs)) {
        pactl.kill();
        pactl.waitForFinished(kPactlTimeoutMs);
        return std::nullopt;
    }
    if (pactl.exitStatus() != QProcess::NormalExit || pactl.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(pactl.readAllStandardOutput());
}

std::optional<float> parsePactlVolumeScalar(const QString& output) {
    static const QRegularExpression channelVolume(QStringLiteral(R"((\d+)\s*/\s*\d+%)"));
    std::optional<float> loudest;
    for (const QRegularExpressionMatch& match : channelVolume.globalMatch(output)) {
        const float scalar = match.captured(1).toFloat() / kPulseNormalVolume;
        loudest = std::max(loudest.value_or(0.0f), scalar);
    }
    if (!loudest) {
        return std::nullopt;
    }
    return std::min(*loudest, 1.0f);
}

std::optional<bool> parsePactlMute(const QString& output) {
    static const QRegularExpression muteLine(QStringLiteral(R"(Mute:\s*(yes|no))"));
    const QRegularExpressionMatch match = muteLine.match(output);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1) == QLatin1String("yes");
}

}  // namespace host::platform
