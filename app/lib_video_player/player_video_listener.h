#pragma once

#include <QtGlobal>

// How a video handle reports to the controls overlay over its video.
class PlayerVideoListener {
public:
    virtual ~PlayerVideoListener() = default;
    virtual void onPlay() = 0;
    virtual void onPause() = 0;
    virtual void onProgress(qint64 positionMs, qint64 durationMs) = 0;
    virtual void onComplete() = 0;
};
