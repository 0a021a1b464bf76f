/*
 * Reads and sets the Windows volume through a replaceable channel and warns the user when playback
 * would be hard to hear. Channel and last known mute flag live in the application context, so
 * calls share them. Failures don't reach the caller: they are logged and turned into a fallback
 * value.
 */
#include "utils/audio_volume_utils.h"

#include <stdexcept>

#include "framework/app_context.h"
#include "framework/ui_presenter.h"
#include "utils/clog.h"

namespace {

constexpr double kLowVolume = 0.2;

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

bool AudioVolumeUtils::systemMute() {
    return volumeState().muted;
}

QCoro::Task<double> AudioVolumeUtils::getMediaVolume() {
    try {
        // The local shared_ptr keeps the channel alive across the co_await, even if setChannel
        // replaces it meanwhile.
        const std::shared_ptr<VolumeChannel> channel = volumeState().channel;
        if (!channel) {
            throw std::runtime_error("no volume channel");
        }
        QString method = QStringLiteral("getSystemVolume");
        const QVariantMap reply = co_await channel->call(std::move(method), QVariantMap());
        // An empty reply or an error leaves the mute flag at its last known value.
        if (reply.isEmpty()) {
            co_return 0.5;
        }
        volumeState().muted = reply.value(QStringLiteral("mute"), false).toBool();
        // A reply of 35 becomes 0.35; one without a volume counts as 50, giving the same 0.5 as a
        // failure.
        co_return reply.value(QStringLiteral("volume"), 50).toDouble() / 100.0;
    } catch (const std::exception& error) {
        clog(QStringLiteral("获取Windows音量失败: ") + errorText(error));
        co_return 0.5;
    }
}

// The number is passed on unchanged, whereas getMediaVolume divides by 100, so a value read there
// can't be handed back as it is.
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

QCoro::Task<> AudioVolumeUtils::checkLowVolume() {
    // Must come before the mute query, because this read refreshes the stored flag.
    const double volume = co_await getMediaVolume();
    const std::optional<bool> muted = isMuted();
    clog(QStringLiteral("playAudio 音量 ") + QString::number(volume) + QStringLiteral(" ,静音 ") +
         (muted ? (*muted ? QStringLiteral("true") : QStringLiteral("false"))
                : QStringLiteral("null")));
    // An unknown mute state counts as not muted. The limit is exclusive: 19 percent warns, 20
    // doesn't, and the 0.5 of a failed read never does by itself.
    if (muted.value_or(false) || volume < kLowVolume) {
        uiPresenter().toast(QStringLiteral("当前音量较小，请调高音量"));
    }
}
