#include "utils/audio_volume_utils.h"

#include <stdexcept>

#include "framework/app_context.h"
#include "utils/clog.h"

namespace {

struct VolumeState {
    std::shared_ptr<VolumeChannel> channel;
    bool muted = false;
};

VolumeState& volumeState() {
    return appContext().state<VolumeState>();
}

QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

}  // namespace

void AudioVolumeUtils::setChannel(std::shared_ptr<VolumeChannel> channel) {
    volumeState().channel = std::move(channel);
}

bool AudioVolumeUtils::isMuted() {
    return volumeState().muted;
}

QCoro::Task<double> AudioVolumeUtils::getMediaVolume() {
    try {
        const std::shared_ptr<VolumeChannel> channel = volumeState().channel;
        if (!channel) {
            throw std::runtime_error("no volume channel");
        }
        QString method = QStringLiteral("getSystemVolume");
        const QVariantMap reply = co_await channel->call(std::move(method), QVariantMap());
        if (reply.isEmpty()) {
            co_return 0.5;
        }
        volumeState().muted = reply.value(QStringLiteral("mute"), false).toBool();
        if (!reply.contains(QStringLiteral("volume"))) {
            co_return 1.0;
        }
        co_return reply.value(QStringLiteral("volume")).toDouble() / 100.0;
    } catch (const std::exception& error) {
        clog(QStringLiteral("获取Windows音量失败: ") + errorText(error));
        co_return 0.5;
    }
}

QCoro::Task<bool> AudioVolumeUtils::setWindowsMediaVolume(int volume) {
    try {
        const std::shared_ptr<VolumeChannel> channel = volumeState().channel;
        if (!channel) {
            throw std::runtime_error("no volume channel");
        }
        QString method = QStringLiteral("setSystemVolume");
        QVariantMap arguments{{QStringLiteral("volume"), volume}};
        const QVariantMap reply = co_await channel->call(std::move(method), std::move(arguments));
        co_return reply.value(QStringLiteral("result"), false).toBool();
    } catch (const std::exception& error) {
        clog(QStringLiteral("设置Windows音量失败: ") + errorText(error));
        co_return false;
    }
}
