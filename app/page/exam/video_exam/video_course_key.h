#pragma once

#include <QPointer>

class OhosVideoPlayer;

// The key of the older course detail page's video player, through which other code reaches the
// player; a player that goes lets go of it.
class VideoCourseKey {
public:
    void hold(OhosVideoPlayer* player);
    // None while no page shows a video.
    OhosVideoPlayer* currentPlayer() const;

private:
    QPointer<OhosVideoPlayer> held_;
};

// The application's key.
VideoCourseKey& videoCourseKey();
