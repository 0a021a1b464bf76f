/*
 * Refuses overlapping or too frequent video switches and carries out an accepted one in timed
 * steps. switchVideo() takes the guard, pauses, runs the action, pauses again and leaves the
 * reload to a 50 ms timer. switching_ stays true until that timer runs, so the guard covers the
 * reload as well.
 */
#include "widget/video_player/video_switch_debounce.h"

#include <utility>

#include "base/base_video_player_state.h"
#include "lib_audio_record/media_scheduler.h"
#include "utils/toast_utils.h"

VideoSwitchDebounce::VideoSwitchDebounce(qint64 guardMs, MediaScheduler& scheduler, QObject* owner,
                                         PlayerLookup player)
    : guardMs_(guardMs), scheduler_(scheduler), owner_(owner), player_(std::move(player)) {}

bool VideoSwitchDebounce::tryStartVideoSwitch() {
    if (switching_) {
        return false;
    }
    const qint64 now = scheduler_.nowMs();
    // With a guard of 1000 and an accepted switch at 5000, a call at 5999 is refused and one at
    // 6000 passes. Refusals leave the noted time alone, so repeated taps don't prolong the wait.
    if (lastSwitchMs_ && now - *lastSwitchMs_ < guardMs_) {
        return false;
    }
    lastSwitchMs_ = now;
    return true;
}

bool VideoSwitchDebounce::isVideoPlaying() const {
    BaseDesktopVideoPlayer* player = player_();
    return player && player->controller().isPlaying();
}

QCoro::Task<> VideoSwitchDebounce::pausePlayingVideo(qint64 settleMs) {
    if (!isVideoPlaying()) {
        co_return;
    }
    // Copied into the coroutine, because this object may be gone when the wait ends.
    const QPointer<QObject> owner = owner_;
    auto pausing = player_()->controller().pause();
    co_await std::move(pausing);
    if (!owner) {
        co_return;
    }
    co_await mediaDelay(scheduler_, settleMs, owner);
}

QCoro::Task<bool> VideoSwitchDebounce::switchVideo(std::function<void()> action,
                                                   std::function<QString()> nextUrl) {
    if (!tryStartVideoSwitch()) {
        toastUtils().show(QStringLiteral("视频加载中，请勿频繁切换"));
        co_return false;
    }
    const QPointer<QObject> owner = owner_;
    switching_ = true;
    cancel();
    co_await pausePlayingVideo(150);
    if (!owner) {
        co_return false;
    }
    action();
    const QString address = nextUrl();
    // Catches playback that is running again after the action; returns at once if nothing plays.
    co_await pausePlayingVideo(100);
    if (!owner) {
        co_return false;
    }
    const int timer = ++reloadTimer_;
    scheduler_.singleShot(50, owner, [this, timer, address] {
        if (timer != reloadTimer_) {
            return;
        }
        if (BaseDesktopVideoPlayer* player = player_(); player && !address.isEmpty()) {
            player->setUrl(address);
        }
        switching_ = false;
    });
    co_return true;
}
