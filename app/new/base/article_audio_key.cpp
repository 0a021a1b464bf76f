/*
 * Forwards playback commands to whichever of two player kinds was last registered. Each state is
 * built from one kind, so the other pointer stays null, and every command tests the desktop
 * pointer first, then the compact one. Both are QPointers, which turn null when the player is
 * destroyed, so a state may outlive its player. The key stores the latest state and checks on each
 * lookup that its player still exists.
 */
#include "new/base/article_audio_key.h"

#include "base/base_audio_desktop_player_state.h"
#include "base/base_audio_player_state.h"
#include "framework/app_context.h"

namespace {

// Gives callers a task that is already finished, so they can await a command whether or not a
// player is left.
QCoro::Task<> nothingToDo() {
    co_return;
}

}  // namespace

ArticleAudioState::ArticleAudioState(BaseAudioPlayer* compact) : compact_(compact) {}

ArticleAudioState::ArticleAudioState(BaseAudioDesktopPlayer* desktop) : desktop_(desktop) {}

bool ArticleAudioState::isMounted() const {
    return compact_ || desktop_;
}

BaseAudioDesktopPlayer* ArticleAudioState::desktopPlayer() const {
    return desktop_.data();
}

bool ArticleAudioState::canLimitDuration() const {
    return !desktop_.isNull();
}

QCoro::Task<> ArticleAudioState::play() {
    if (desktop_) {
        return desktop_->play();
    }
    return compact_ ? compact_->play() : nothingToDo();
}

QCoro::Task<> ArticleAudioState::pause() {
    if (desktop_) {
        return desktop_->pause();
    }
    return compact_ ? compact_->pause() : nothingToDo();
}

QCoro::Task<> ArticleAudioState::seekTime(std::chrono::milliseconds position) {
    if (desktop_) {
        return desktop_->seekTime(position.count());
    }
    return compact_ ? compact_->seekTime(position.count()) : nothingToDo();
}

QCoro::Task<> ArticleAudioState::setSpeed(double speed, bool isNeedResume) {
    if (desktop_) {
        return desktop_->setSpeed(speed, isNeedResume);
    }
    return compact_ ? compact_->setSpeed(speed, isNeedResume) : nothingToDo();
}

bool ArticleAudioState::isPlaying() const {
    if (desktop_) {
        return desktop_->isPlaying();
    }
    return compact_ && compact_->isPlaying();
}

void ArticleAudioState::limitDuration(std::optional<std::chrono::milliseconds> limit) {
    if (!desktop_) {
        return;
    }
    // The test is on presence, not value: a limit of 0 ms is still passed on as a duration of 0.
    if (limit) {
        desktop_->setDuration(limit->count());
    } else {
        desktop_->setTotalDuration();
    }
}

void ArticleAudioKey::hold(BaseAudioPlayer* player) {
    held_ = ArticleAudioState(player);
}

void ArticleAudioKey::hold(BaseAudioDesktopPlayer* player) {
    held_ = ArticleAudioState(player);
}

std::optional<ArticleAudioState> ArticleAudioKey::currentState() const {
    // A destroyed player leaves `held_` filled, so the mount check is what turns it into no state.
    if (held_ && held_->isMounted()) {
        return held_;
    }
    return std::nullopt;
}

ArticleAudioKey& articleAudioKey() {
    return appContext().state<ArticleAudioKey>();
}
