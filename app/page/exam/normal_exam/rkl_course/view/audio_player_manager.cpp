#include "page/exam/normal_exam/rkl_course/view/audio_player_manager.h"

#include <algorithm>

#include "framework/app_context.h"
#include "lib_audio_record/media_engine.h"

AudioPlayerManager& AudioPlayerManager::instance() {
    return appContext().state<AudioPlayerManager>();
}

std::vector<std::pair<QString, QPointer<MediaEngine>>>::iterator AudioPlayerManager::find(
    const QString& key) {
    return std::find_if(players_.begin(), players_.end(),
                        [&key](const auto& entry) { return entry.first == key; });
}

void AudioPlayerManager::_pauseOtherPlayers(const QString& key) {
    for (const auto& [otherKey, player] : players_) {
        if (otherKey != key && player) {
            player->pause();
        }
    }
}

void AudioPlayerManager::play(MediaEngine& player, const QString& key) {
    _pauseOtherPlayers(key);
    if (const auto entry = find(key); entry != players_.end()) {
        entry->second = &player;
    } else {
        players_.emplace_back(key, &player);
    }
    player.play();
}

void AudioPlayerManager::pause(const QString& key) {
    if (const auto entry = find(key); entry != players_.end() && entry->second) {
        entry->second->pause();
    }
}

void AudioPlayerManager::stop(const QString& key) {
    const auto entry = find(key);
    if (entry == players_.end()) {
        return;
    }
    const QPointer<MediaEngine> player = entry->second;
    players_.erase(entry);
    if (player) {
        player->stop();
    }
}

void AudioPlayerManager::pauseAll() {
    for (const auto& [key, player] : players_) {
        if (player) {
            player->pause();
        }
    }
}

void AudioPlayerManager::stopAll() {
    for (const auto& [key, player] : players_) {
        if (player) {
            player->stop();
        }
    }
    players_.clear();
}

QStringList AudioPlayerManager::keys() const {
    QStringList keys;
    for (const auto& entry : players_) {
        keys << entry.first;
    }
    return keys;
}
