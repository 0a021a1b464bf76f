#pragma once

#include <utility>
#include <vector>

#include <QPointer>
#include <QString>
#include <QStringList>

class MediaEngine;

// The players that the tongue-twister player bars have started, each under the key of its bar,
// in the order they came: at most one of them plays. It refers to the players and never owns
// them; a bar takes its entry out (stop) before its player goes, and an entry whose player went
// anyway is skipped.
class AudioPlayerManager {
public:
    // The manager of the application context, made at its first use.
    static AudioPlayerManager& instance();

    // Pauses every player under another key, files `player` under `key` (in place of an entry
    // of that key) and resumes it.
    void play(MediaEngine& player, const QString& key);
    // Pauses the player under `key`; nothing when there is none.
    void pause(const QString& key);
    // Stops the player under `key` and forgets it; nothing when there is none.
    void stop(const QString& key);
    // Pauses every player; the entries stay.
    void pauseAll();
    // Stops every player and forgets them all.
    void stopAll();

    // The keys held, in the order they came.
    QStringList keys() const;

private:
    void _pauseOtherPlayers(const QString& key);
    std::vector<std::pair<QString, QPointer<MediaEngine>>>::iterator find(const QString& key);

    std::vector<std::pair<QString, QPointer<MediaEngine>>> players_;
};
