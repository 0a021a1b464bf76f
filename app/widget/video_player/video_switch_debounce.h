#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>

class BaseDesktopVideoPlayer;
class MediaScheduler;
class QObject;

// Lets one video player load one video at a time: a switch is refused while another runs or
// within `guardMs` of the last accepted one (with the toast "视频加载中，请勿频繁切换"); an
// accepted one pauses the video, runs its action and reloads the player with the new address a
// moment later. All waits and the clock are the scheduler's.
class VideoSwitchDebounce {
public:
    using PlayerLookup = std::function<BaseDesktopVideoPlayer*()>;

    // `owner` holds this object: nothing runs on once it is gone.
    VideoSwitchDebounce(qint64 guardMs, MediaScheduler& scheduler, QObject* owner,
                        PlayerLookup player);

    bool isSwitching() const { return switching_; }
    // Accepts and notes the time, or refuses.
    bool tryStartVideoSwitch();
    // Whether the switch was accepted. `action` changes the selection; `nextUrl`, asked after
    // it, gives the address to load (none keeps the player's).
    QCoro::Task<bool> switchVideo(std::function<void()> action, std::function<QString()> nextUrl);
    // Drops a pending reload.
    void cancel() { ++reloadTimer_; }
    bool isVideoPlaying() const;

private:
    QCoro::Task<> pausePlayingVideo(qint64 settleMs);

    qint64 guardMs_;
    MediaScheduler& scheduler_;
    QPointer<QObject> owner_;
    PlayerLookup player_;
    // Bumped to cancel the pending reload.
    int reloadTimer_ = 0;
    bool switching_ = false;
    std::optional<qint64> lastSwitchMs_;
};
