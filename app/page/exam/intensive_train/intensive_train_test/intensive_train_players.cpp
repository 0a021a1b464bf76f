/*
 * Keeps the player on screen under each key and forwards play, pause and stop to it as tasks of
 * the shared task set. The pointers are guarded, so a destroyed player reads as null and the call
 * does nothing.
 */
#include "page/exam/intensive_train/intensive_train_test/intensive_train_players.h"

#include <memory>

#include "base/base_audio_player_state.h"
#include "framework/app_context.h"
#include "framework/task_set.h"

IntensiveTrainPlayers::IntensiveTrainPlayers(TaskSet& tasks) : tasks_(tasks) {}

// A second attach replaces the key's former player without stopping it.
void IntensiveTrainPlayers::attach(IntensiveTrainPlayerKey key, BaseAudioPlayer* player) {
    players_[static_cast<size_t>(key)] = player;
}

BaseAudioPlayer* IntensiveTrainPlayers::player(IntensiveTrainPlayerKey key) const {
    return players_[static_cast<size_t>(key)].data();
}

void IntensiveTrainPlayers::play(IntensiveTrainPlayerKey key) {
    if (BaseAudioPlayer* shown = player(key)) {
        tasks_.start(shown->play());
    }
}

void IntensiveTrainPlayers::pause(IntensiveTrainPlayerKey key) {
    if (BaseAudioPlayer* shown = player(key)) {
        tasks_.start(shown->pause());
    }
}

void IntensiveTrainPlayers::stop(IntensiveTrainPlayerKey key) {
    if (BaseAudioPlayer* shown = player(key)) {
        tasks_.start(shown->stop());
    }
}

// The players keep a reference to the context's task set, so it must outlive them.
IntensiveTrainPlayers& intensiveTrainPlayers() {
    AppContext& context = AppContext::current("The intensive training's players");
    return context.state<IntensiveTrainPlayers>(
        [&context] { return std::make_unique<IntensiveTrainPlayers>(context.tasks()); });
}
