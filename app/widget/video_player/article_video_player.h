#pragma once

#include "base/base_video_player_state.h"

class ArticleReadingProvider;

// The teacher's video of video follow-reading: plays at once, rests at its end, and moves the
// article's current sentence with the video's position.
class ArticleVideoPlayer : public BaseVideoPlayer {
    Q_OBJECT

public:
    explicit ArticleVideoPlayer(QString url, QWidget* parent = nullptr,
                                MediaEnvironment environment = MediaEnvironment::system());

protected:
    void setHasInitialized(bool value) override;
    void onPositionChanged(std::optional<qint64> positionMs) override;

private:
    ArticleReadingProvider& provider_;
};
