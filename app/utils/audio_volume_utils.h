#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>

namespace runtime {
class BinaryMessenger;
class MethodChannel;
}  // namespace runtime

// Reads and sets the system's output volume through the host's volume channel
// "com.kavro.volume", and warns the learner when the output is too quiet.
class AudioVolumeUtils {
public:
    explicit AudioVolumeUtils(runtime::BinaryMessenger& messenger);
    ~AudioVolumeUtils();

    // 0 to 1; 0.5 when the host answers nothing or fails.
    QCoro::Task<double> getMediaVolume();
    // None on the desktop: the last reading's mute flag is `systemMute`.
    static std::optional<bool> isMuted() { return std::nullopt; }
    // Toasts "当前音量较小，请调高音量" when muted or below 0.2.
    QCoro::Task<> checkLowVolume();
    QCoro::Task<bool> setWindowsMediaVolume(int volume);

    bool systemMute = false;

private:
    std::unique_ptr<runtime::MethodChannel> channel_;
};
