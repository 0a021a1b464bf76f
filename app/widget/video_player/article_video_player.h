#pragma once

#include "widget/video_player/base_video_player.h"

class ArticleReadingStore;
class SpUtil;

// The teacher's video of video follow-reading: plays at once, rests at its end, and moves the
// article's current sentence with the video's position. The reading state reaches it as its
// video key while it lives.
class ArticleVideoPlayer : public BaseVideoPlayer {
    Q_OBJECT

public:
    // Plays at the reading speed ("speedValue2") stored in `preferences`.
    ArticleVideoPlayer(const SpUtil& preferences, QString url, QWidget* parent = nullptr,
                       MediaEnvironment environment = MediaEnvironment::system());
    ~ArticleVideoPlayer() override;

protected:
    void setHasInitialized(bool value) override;
    void onPositionChanged(std::optional<qint64> positionMs) override;

private:
    const SpUtil& preferences_;
    ArticleReadingStore& provider_;
};
