#pragma once

#include <QPointer>

class CompareVideoDesktopPlayer;

// The one key the compare course screen gives its video player, so that whoever leaves the
// screen or plays another sound can pause the video; a player that goes lets go of the key.
class CompareVideoKey {
public:
    void hold(CompareVideoDesktopPlayer* player);
    // None while no player holds the key.
    CompareVideoDesktopPlayer* currentPlayer() const;
    // Pauses the mounted video; nothing happens when none is mounted.
    void pause();

private:
    QPointer<CompareVideoDesktopPlayer> held_;
};

// The application's key.
CompareVideoKey& desktopCompareVideoKey();
