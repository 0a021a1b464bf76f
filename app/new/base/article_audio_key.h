#pragma once

#include <chrono>
#include <optional>

#include <QCoroTask>
#include <QPointer>

class BaseAudioDesktopPlayer;
class BaseAudioPlayer;

// The article audio player found under the key, as the reading drives it: a compact player or a
// desktop one. Only a desktop player can limit its playable length. Once the player has gone
// every call does nothing.
class ArticleAudioState {
public:
    explicit ArticleAudioState(BaseAudioPlayer* compact);
    explicit ArticleAudioState(BaseAudioDesktopPlayer* desktop);

    bool isMounted() const;
    QCoro::Task<> play();
    QCoro::Task<> pause();
    QCoro::Task<> seekTime(std::chrono::milliseconds position);
    QCoro::Task<> setSpeed(double speed, bool isNeedResume);
    bool isPlaying() const;
    // The desktop player behind the state; none for a compact one or once it has gone.
    BaseAudioDesktopPlayer* desktopPlayer() const;

    bool canLimitDuration() const;
    // Playback counts as ending at `limit`; none gives the player its full length back.
    void limitDuration(std::optional<std::chrono::milliseconds> limit);

private:
    QPointer<BaseAudioPlayer> compact_;
    QPointer<BaseAudioDesktopPlayer> desktop_;
};

// The one key the page in use gives its article audio player, so that the reading can pause,
// seek and speed it; a player that goes lets go of the key.
class ArticleAudioKey {
public:
    void hold(BaseAudioPlayer* player);
    void hold(BaseAudioDesktopPlayer* player);
    // None while no player holds the key.
    std::optional<ArticleAudioState> currentState() const;

private:
    std::optional<ArticleAudioState> held_;
};

// The application's key.
ArticleAudioKey& articleAudioKey();
