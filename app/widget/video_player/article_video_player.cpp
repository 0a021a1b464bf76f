#include "widget/video_player/article_video_player.h"

#include "lib_base/utils/sp_util.h"
#include "new/base/article_reading_store.h"

ArticleVideoPlayer::ArticleVideoPlayer(const SpUtil& preferences, QString url, QWidget* parent,
                                       MediaEnvironment environment)
    : BaseVideoPlayer(std::move(url), true, false, parent, std::move(environment)),
      preferences_(preferences),
      provider_(articleReadingStore()) {
    provider_.setVideoKey(this);
}

// A newer player may have taken the key already.
ArticleVideoPlayer::~ArticleVideoPlayer() {
    if (provider_.videoKey() == this) {
        provider_.setVideoKey(nullptr);
    }
}

// Every start clears the flag and every load sets it: the stored reading speed is applied each
// time the video becomes ready.
void ArticleVideoPlayer::setHasInitialized(bool value) {
    BaseVideoPlayer::setHasInitialized(value);
    if (MiniController* video = controller()) {
        video->setPlaybackSpeed(preferences_.getDouble(QStringLiteral("speedValue2")));
    }
    provider_.setVideoInitialized(value);
}

void ArticleVideoPlayer::onPositionChanged(std::optional<qint64> positionMs) {
    if (positionMs) {
        tasks().start(provider_.changedWithTime2Video(std::chrono::milliseconds(*positionMs)));
    }
}
