#include "utils/audio_volume_utils.h"

#include "channel/method_channel.h"
#include "framework/ui_presenter.h"
#include "utils/clog.h"

namespace {

constexpr double kLowVolume = 0.2;

QString failureText(const runtime::MethodResponse& response) {
    return response.isError() ? QString::fromStdString(response.error.code)
                              : QStringLiteral("MissingPluginException: no handler");
}

std::optional<int64_t> integerOf(const runtime::EncodableValue* value) {
    if (!value) {
        return std::nullopt;
    }
    if (const auto* small = value->getIf<int32_t>()) {
        return *small;
    }
    if (const auto* large = value->getIf<int64_t>()) {
        return *large;
    }
    return std::nullopt;
}

}  // namespace

AudioVolumeUtils::AudioVolumeUtils(runtime::BinaryMessenger& messenger)
    : channel_(std::make_unique<runtime::MethodChannel>(messenger, "com.kavro.volume")) {}

AudioVolumeUtils::~AudioVolumeUtils() = default;

QCoro::Task<double> AudioVolumeUtils::getMediaVolume() {
    const runtime::MethodResponse response = co_await channel_->invoke("getSystemVolume");
    if (!response.isSuccess()) {
        clog(QStringLiteral("获取Windows音量失败: ") + failureText(response));
        co_return 0.5;
    }
    if (response.value.isNull()) {
        co_return 0.5;
    }
    const runtime::EncodableValue* mute = response.value.find("mute");
    const bool* muted = mute ? mute->getIf<bool>() : nullptr;
    systemMute = muted && *muted;
    co_return static_cast<double>(integerOf(response.value.find("volume")).value_or(50)) / 100.0;
}

QCoro::Task<> AudioVolumeUtils::checkLowVolume() {
    const double volume = co_await getMediaVolume();
    const std::optional<bool> muted = isMuted();
    clog(QStringLiteral("playAudio 音量 ") + QString::number(volume) + QStringLiteral(" ,静音 ") +
         (muted ? (*muted ? QStringLiteral("true") : QStringLiteral("false"))
                : QStringLiteral("null")));
    if (muted.value_or(false) || volume < kLowVolume) {
        uiPresenter().toast(QStringLiteral("当前音量较小，请调高音量"));
    }
}

QCoro::Task<bool> AudioVolumeUtils::setWindowsMediaVolume(int volume) {
    runtime::EncodableMap arguments{{"volume", static_cast<int32_t>(volume)}};
    const runtime::MethodResponse response =
        co_await channel_->invoke("setSystemVolume", std::move(arguments));
    if (!response.isSuccess()) {
        clog(QStringLiteral("设置Windows音量失败: ") + failureText(response));
        co_return false;
    }
    const bool* set = response.value.getIf<bool>();
    co_return set&&* set;
}
