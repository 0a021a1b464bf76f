/*
 * Holds what video reading needs from ArticleReadingProvider: the pointers to the player and the
 * draggable panel, text names and height fractions for the enums, and the random source for
 * feedback. The player's controller is reached through the stored player, so setVideoKey has to
 * come before a useful videoPlayerController. The remaining actions leave the state as it is, and
 * the queries beside them give fixed answers, except isFollowReadingStateDone, which reads the
 * published state.
 */
#include <QScrollArea>

#include "common/provider/article_reading_provider.h"
#include "entity/test_char.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"
#include "utils/random_source.h"
#include "widget/video_player/article_video_player.h"

// The interface of video follow reading; the bodies replace these.

using std::chrono::milliseconds;

// Maps a panel position to a share of a height: 800 becomes 680 at the top, 480 in the middle and
// 440 at the bottom. The switch has no default, so a compiler can warn when an enumerator is added
// without a case.
double panelHeightFraction(PanelPosition position) {
    switch (position) {
        case PanelPosition::top:
            return 0.85;
        case PanelPosition::middle:
            return 0.6;
        case PanelPosition::bottom:
            return 0.55;
    }
    // Reached only by a value outside the enumerators; it gets the same fraction as the middle
    // position.
    return 0.6;
}

QString toString(PanelPosition position) {
    switch (position) {
        case PanelPosition::top:
            return QStringLiteral("PanelPosition.top");
        case PanelPosition::middle:
            return QStringLiteral("PanelPosition.middle");
        case PanelPosition::bottom:
            return QStringLiteral("PanelPosition.bottom");
    }
    // A value outside the enumerators gives a null QString, for which isEmpty() is true.
    return {};
}

QString toString(FollowReadingState state) {
    switch (state) {
        case FollowReadingState::none:
            return QStringLiteral("FollowReadingState.none");
        case FollowReadingState::playReading:
            return QStringLiteral("FollowReadingState.playReading");
        case FollowReadingState::followReading:
            return QStringLiteral("FollowReadingState.followReading");
        case FollowReadingState::followDone:
            return QStringLiteral("FollowReadingState.followDone");
    }
    return {};
}

void ArticleReadingProvider::setVideoKey(ArticleVideoPlayer* player) {
    videoKey_ = player;
}
void ArticleReadingProvider::setPanelKey(ArticleVideoDraggablePanelWidget* panel) {
    panelKey_ = panel;
}
ArticleVideoPlayer* ArticleReadingProvider::videoKey() const {
    return videoKey_;
}
ArticleVideoDraggablePanelWidget* ArticleReadingProvider::panelKey() const {
    return panelKey_;
}
QScrollArea* ArticleReadingProvider::scrollController() const {
    return scrollController_;
}
// Looks the controller up on each call instead of keeping it, so the result follows the last
// setVideoKey. It is null while no player is set, and callers have to check for that.
MiniController* ArticleReadingProvider::videoPlayerController() const {
    return videoKey_ ? videoKey_->controller() : nullptr;
}
void ArticleReadingProvider::disposeGlobKey() {}
QCoro::Task<void> ArticleReadingProvider::changedWithTime2Video(milliseconds) {
    // The co_return makes the body a coroutine, so callers can co_await it like a longer one; it
    // completes without suspending.
    co_return;
}
void ArticleReadingProvider::changedWithTap2Video(int64_t, int64_t, int64_t) {}
void ArticleReadingProvider::toggleLoopSingleSentence() {}
void ArticleReadingProvider::pauseVideo() {}
bool ArticleReadingProvider::isPlaying() const {
    return false;
}
void ArticleReadingProvider::toggleVideoPlay() {}
void ArticleReadingProvider::toggleControls() {}
void ArticleReadingProvider::setVideoSpeed(double) {}
void ArticleReadingProvider::setVideoInitialized(bool) {}
void ArticleReadingProvider::setVideoCompleted() {}
void ArticleReadingProvider::rePlayVideo() {}
void ArticleReadingProvider::setPanelPosition(PanelPosition) {}
void ArticleReadingProvider::readMore2PanelTop() {}
void ArticleReadingProvider::toggleShowFollowButton(bool) {}
void ArticleReadingProvider::toggleShowPyArticle2Video() {}
void ArticleReadingProvider::setSentenceHeight(double) {}
QCoro::Task<void> ArticleReadingProvider::nextChapter2Video() {
    co_return;
}
int64_t ArticleReadingProvider::getChapterContentsLength() const {
    return 0;
}
void ArticleReadingProvider::setPlayReadingState() {}
bool ArticleReadingProvider::checkRecordPermission() {
    return true;
}
void ArticleReadingProvider::setFollowReadingState() {}
std::chrono::seconds ArticleReadingProvider::testDuration() {
    // Typed as seconds, so it converts implicitly to finer units, here 30000 milliseconds, but not
    // to coarser ones.
    return std::chrono::seconds(30);
}
QCoro::Task<bool> ArticleReadingProvider::stopRecord() {
    co_return false;
}
QCoro::Task<std::vector<TestChar>> ArticleReadingProvider::stopRecording(int) {
    // An empty vector stands for no characters, so a caller can loop over the result without a
    // special case.
    co_return std::vector<TestChar>();
}
void ArticleReadingProvider::setTestVoiceOnlineUrl(QString) {}
void ArticleReadingProvider::setFollowDoneState() {}
QString ArticleReadingProvider::generateFeedback(int) const {
    return {};
}
void ArticleReadingProvider::playStandard() {}
void ArticleReadingProvider::cancelPlayingStandard() {}
void ArticleReadingProvider::setPlayingStandard(bool) {}
bool ArticleReadingProvider::isFollowReadingStateDone() const {
    return state().followReadingState == FollowReadingState::followDone;
}
void ArticleReadingProvider::readingNextSentence() {}
bool ArticleReadingProvider::isLastSentence() const {
    return false;
}
void ArticleReadingProvider::close2PanelBottom() {}
void ArticleReadingProvider::exitFollowReading() {}
// Stores only the pointer, so a source passed in must outlive its use here. Passing null goes back
// to the system source, which keeps the member from becoming null through this call.
void ArticleReadingProvider::setFeedbackRandom(const RandomSource* random) {
    feedbackRandom_ = random ? random : &RandomSource::system();
}
