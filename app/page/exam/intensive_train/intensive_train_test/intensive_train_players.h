#pragma once

#include <array>

#include <QPointer>

class BaseAudioPlayer;
class TaskSet;

// The three players of an intensive run, reached by the pages and the run alike: the model
// audio before the reading, and the model audio and the own recording of the comparison.
enum class IntensiveTrainPlayerKey { sample, vsSample, vsMine };

inline constexpr IntensiveTrainPlayerKey sampleAudioKey = IntensiveTrainPlayerKey::sample;
inline constexpr IntensiveTrainPlayerKey vsSampleAudioKey = IntensiveTrainPlayerKey::vsSample;
inline constexpr IntensiveTrainPlayerKey vsMineAudioKey = IntensiveTrainPlayerKey::vsMine;

// The player on screen under each key; a key without one does nothing.
class IntensiveTrainPlayers {
public:
    // `tasks` owns the players' plays and pauses.
    explicit IntensiveTrainPlayers(TaskSet& tasks);

    // Puts `player` under the key (it stays its page's; it leaves the key when it goes).
    void attach(IntensiveTrainPlayerKey key, BaseAudioPlayer* player);
    BaseAudioPlayer* player(IntensiveTrainPlayerKey key) const;

    void play(IntensiveTrainPlayerKey key);
    void pause(IntensiveTrainPlayerKey key);
    void stop(IntensiveTrainPlayerKey key);

private:
    TaskSet& tasks_;
    std::array<QPointer<BaseAudioPlayer>, 3> players_;
};

// The installed context's keys.
IntensiveTrainPlayers& intensiveTrainPlayers();
