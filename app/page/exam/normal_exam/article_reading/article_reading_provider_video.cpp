/*
 * Drives the video of a reading page together with its panel and controls. A position tick enters
 * changedWithTime2Video, where checkLoopSingleSentence may hold the video, rewind it or hand over
 * to the learner; when that returns false, the tick goes on to follow the sentence. Taps and the
 * loop switch set the window that the tick compares against. Model changes go out through publish,
 * while the loop window, the pending completion and the hide timer are kept beside the model. Play
 * and pause are queued for the next turn and look the player up again when they run.
 */
#include <QScrollArea>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "page/exam/normal_exam/article_reading/article_reading_log_text.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"
#include "page/exam/normal_exam/article_reading/course_content_place.h"
#include "page/exam/normal_exam/article_video_reading/widget/article_video_draggable_panel_widget.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/video_player/article_video_player.h"

using std::chrono::milliseconds;

namespace {

// The loop and follow checks start this close to the end of the loop window.
constexpr milliseconds kLoopEndLead{1000};
constexpr milliseconds kHideControlsDelay{3000};
// "After the next frame" and "on the next turn of the event loop".
constexpr milliseconds kNextTurn{0};

// Folds an absent list and an empty one into null, so callers need a single test. No copy is
// taken: the pointer is good only as long as the list it came from.
const std::vector<NormalExamCourseChapterEntity>* courseChapters() {
    const auto& chapters =
        globalProvider().read(normalExamChapterProvider).courseDetailEntity.chapters;
    return chapters && !chapters->empty() ? &*chapters : nullptr;
}

}  // namespace

// --- the page's keys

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
    return scroller_.list();
}

MiniController* ArticleReadingProvider::videoPlayerController() const {
    return videoKey_ ? videoKey_->controller() : nullptr;
}

// Lets go of what belongs to the leaving page, which must not be null, and keeps a key that points
// into another page. The page needs its own comparison because isAncestorOf is false for the
// widget itself. Destroying the timer object also ends a pending hide.
void ArticleReadingProvider::disposeGlobKey(const QWidget* page) {
    const auto within = [page](const QWidget* view) {
        return !view || view == page || page->isAncestorOf(view);
    };
    hideControlsTimer_.reset();
    scroller_.forget(within);
    if (within(videoKey_)) {
        videoKey_ = nullptr;
    }
    if (within(panelKey_)) {
        panelKey_ = nullptr;
    }
}

void ArticleReadingProvider::movePanelView(PanelPosition position) {
    if (panelKey_) {
        panelKey_->changePanelPosition(position);
    }
}

void ArticleReadingProvider::movePanelTo(PanelPosition position) {
    movePanelView(position);
    ArticleReadingModelChanges moved;
    moved.panelPosition = position;
    publish(moved);
}

// The seek also queues play. The tick ends the demo near loopEndTime_, so setLoopTime has to have
// filled the window; with a zero end the tick returns before the switch to followReading.
void ArticleReadingProvider::playDemo() {
    ArticleReadingModelChanges demo;
    demo.followReadingState = FollowReadingState::playReading;
    publish(demo);
    seekVideoPositionTo(loopStartTime_);
}

// --- the position tick and the tap

QCoro::Task<void> ArticleReadingProvider::changedWithTime2Video(milliseconds position) {
    // While the learner drags or flicks the list the whole tick is dropped, loop check included,
    // so automatic scrolling does not pull against the hand.
    if (state().panelPosition != PanelPosition::bottom && scroller_.isUserScrolling()) {
        co_return;
    }
    if (checkLoopSingleSentence(position)) {
        co_return;
    }
    followSentenceAt(position, true, QStringLiteral("changedWithTime2Video error: "));
}

// Returns true when the tick is used up, and the caller then does not follow the sentence.
bool ArticleReadingProvider::checkLoopSingleSentence(milliseconds position) {
    const ArticleReadingModel& current = state();
    // At the top and while the learner records, the video is held whatever starts it.
    if (current.panelPosition == PanelPosition::top ||
        current.followReadingState == FollowReadingState::followReading) {
        pauseVideo();
        return true;
    }
    // A zero end means no window. With an end of 12000 ms, position 10900 leaves 1100 and returns
    // false, while 11000 leaves exactly 1000 and goes on; a position past the end gives a negative
    // rest and goes on too.
    if (loopEndTime_ == milliseconds::zero() || loopEndTime_ - position > kLoopEndLead) {
        return false;
    }
    if (checkIsPlayingStandard()) {
        return true;
    }
    // The demo has played once: the learner's turn.
    if (current.followReadingState == FollowReadingState::playReading) {
        // Published before the pause, so that a tick arriving ahead of the queued pause already
        // meets the hold branch above.
        ArticleReadingModelChanges changes;
        changes.followReadingState = FollowReadingState::followReading;
        publish(changes);
        pauseVideo();
        return true;
    }
    if (!current.loopSingleSentence) {
        return false;
    }
    // The seek takes effect at once, while pause and play are queued in that order; asking for the
    // pause last would queue it behind the play.
    pauseVideo();
    seekVideoPositionTo(loopStartTime_);
    return true;
}

void ArticleReadingProvider::changedWithTap2Video(int64_t paragraphIndex, int64_t sentenceIndex,
                                                  int64_t time) {
    const ArticleReadingModel& current = state();
    clog(
        QStringLiteral("changedWithTap2Video paragraphIndex %1 , sentenceIndex %2 , time %3 , %4 , "
                       "%5 , loopSingleSentence %6")
            .arg(paragraphIndex)
            .arg(sentenceIndex)
            .arg(time)
            .arg(toString(current.panelPosition), toString(current.followReadingState),
                 article_reading_log::boolText(current.loopSingleSentence)));
    if (current.panelPosition == PanelPosition::bottom) {
        return;
    }
    const bool fromFullText = current.panelPosition == PanelPosition::top;
    if (fromFullText) {
        // Not published: the loop button shows it when it is next built.
        mutableState().loopSingleSentence = true;
    }
    *mutableState().articleSentenceModel = {paragraphIndex, sentenceIndex, time};
    ArticleReadingModelChanges changes;
    changes.articleSentenceModel = state().articleSentenceModel;
    changes.sentenceIndexInArticle = getSentenceIndexInArticle(paragraphIndex, sentenceIndex);
    changes.paragraphIndex = paragraphIndex;
    changes.sentenceIndex = sentenceIndex;
    publish(changes);
    // The index may lie outside the timestamps: the loop window and the video position then stay
    // as they are, but the sentence is still selected and scrolled to.
    const int64_t index = state().sentenceIndexInArticle;
    if (state().loopSingleSentence) {
        setLoopTime(index);
    }
    const SentenceTimestamps& stamps = state().timeStamps;
    if (index >= 0 && index < static_cast<int64_t>(stamps.size())) {
        seekVideoPositionTo(stamps[static_cast<std::size_t>(index)]);
    }
    autoScrollSentence();
    // Done in the same turn as the seek, so the panel is already at the bottom when the queued
    // play runs; a later tick that still saw the top would pause the video again. Position and
    // follow state go out as one change.
    if (fromFullText) {
        movePanelView(PanelPosition::bottom);
        ArticleReadingModelChanges following;
        following.panelPosition = PanelPosition::bottom;
        following.followReadingState = FollowReadingState::playReading;
        publish(following);
    }
}

// --- the loop window

void ArticleReadingProvider::setLoopTime(int64_t sentenceIndex) {
    // The window reaches from this sentence's start to the next one's. With stamps 0, 4000 and
    // 9000 ms, index 1 gives 4000 to 9000 and index 2 runs from 9000 to the duration; index 3 or
    // -1 returns and leaves the earlier window standing.
    const SentenceTimestamps& stamps = state().timeStamps;
    const auto count = static_cast<int64_t>(stamps.size());
    if (sentenceIndex < 0 || sentenceIndex >= count) {
        return;
    }
    loopStartTime_ = stamps[static_cast<std::size_t>(sentenceIndex)];
    if (sentenceIndex < count - 1) {
        loopEndTime_ = stamps[static_cast<std::size_t>(sentenceIndex + 1)];
        return;
    }
    // The last sentence runs to the video's end; without a video there is no window.
    const MiniController* video = videoPlayerController();
    loopEndTime_ = video ? milliseconds(video->durationMs()) : milliseconds::zero();
}

void ArticleReadingProvider::resetLoopTime() {
    if (loopEndTime_ != milliseconds::zero()) {
        loopStartTime_ = milliseconds::zero();
        loopEndTime_ = milliseconds::zero();
    }
}

void ArticleReadingProvider::toggleLoopSingleSentence() {
    const bool on = !state().loopSingleSentence;
    publishFlag(&ArticleReadingModelChanges::loopSingleSentence, on);
    if (on) {
        setLoopTime(state().sentenceIndexInArticle);
        toastUtils().show(QStringLiteral("循环播放当前句子"));
    } else {
        resetLoopTime();
    }
}

// --- play, pause and seek

void ArticleReadingProvider::pauseVideo() {
    if (!videoPlayerController()) {
        return;
    }
    // Judges the player as it is on the next turn, since it may have been released or paused in
    // between. With lifetime_ as owner the call is dropped once the provider is gone.
    services_.delays.schedule(kNextTurn, lifetime_.get(), [this] {
        if (MiniController* video = videoPlayerController(); video && video->isPlaying()) {
            services_.tasks.start(video->pause());
        }
    });
}

void ArticleReadingProvider::playVideo() {
    if (!videoPlayerController()) {
        return;
    }
    services_.delays.schedule(kNextTurn, lifetime_.get(), [this] {
        if (MiniController* video = videoPlayerController(); video && !video->isPlaying()) {
            services_.tasks.start(video->play());
        }
    });
}

// A seek also starts playback, which the demo, the loop, a tap and the replay rely on. Without a
// player neither happens.
void ArticleReadingProvider::seekVideoPositionTo(milliseconds position) {
    MiniController* video = videoPlayerController();
    if (!video) {
        return;
    }
    clog(QStringLiteral("_seekVideoPositionTo ") + QString::number(position.count()) +
         QStringLiteral(" ,loopStartTime ") + QString::number(loopStartTime_.count()));
    video->seekTo(position.count());
    playVideo();
}

bool ArticleReadingProvider::isPlaying() const {
    const MiniController* video = videoPlayerController();
    return video && video->isPlaying();
}

void ArticleReadingProvider::setVideoSpeed(double speed) {
    clog(QStringLiteral("setVideoSpeed ") + QString::number(speed));
    ArticleReadingModelChanges changes;
    changes.speedValue = speed;
    publish(changes);
    if (MiniController* video = videoPlayerController()) {
        video->setPlaybackSpeed(speed);
    }
}

void ArticleReadingProvider::setVideoInitialized(bool value) {
    clog(QStringLiteral("setVideoInitialized ") + article_reading_log::boolText(value));
    services_.delays.schedule(kNextTurn, lifetime_.get(), [this, value] {
        publishFlag(&ArticleReadingModelChanges::isVideoInitialized, value);
    });
}

void ArticleReadingProvider::setVideoCompleted() {
    // completionPending_ covers the gap between this call and the publish, so repeated calls in
    // one turn queue a single change. rePlayVideo clears it, and the queued call then finds
    // nothing to do.
    if (state().videoCompleted || completionPending_) {
        return;
    }
    completionPending_ = true;
    services_.delays.schedule(kNextTurn, lifetime_.get(), [this] {
        if (!completionPending_) {
            return;
        }
        completionPending_ = false;
        publishFlag(&ArticleReadingModelChanges::videoCompleted, true);
    });
}

void ArticleReadingProvider::rePlayVideo() {
    // Without this, a completion still queued would set videoCompleted again after the reset
    // below.
    completionPending_ = false;
    seekVideoPositionTo(milliseconds::zero());
    publishFlag(&ArticleReadingModelChanges::videoCompleted, false);
    if (state().followReadingState != FollowReadingState::none) {
        ArticleReadingModelChanges changes;
        changes.followReadingState = FollowReadingState::none;
        publish(changes);
    }
}

// --- the controls

void ArticleReadingProvider::toggleVideoPlay() {
    if (!videoPlayerController()) {
        return;
    }
    if (isPlaying()) {
        hideControlsTimer_.reset();
        pauseVideo();
        return;
    }
    playVideo();
    startHideControlsTimer();
}

// A tap on a paused video leaves visible controls up. Showing them cancels an earlier hide but
// starts no new one.
void ArticleReadingProvider::toggleControls() {
    if (!state().showVideoController) {
        hideControlsTimer_.reset();
        publishFlag(&ArticleReadingModelChanges::showVideoController, true);
    } else if (isPlaying()) {
        publishFlag(&ArticleReadingModelChanges::showVideoController, false);
    }
}

// Replacing the owner object ends the hide scheduled before, so the delay counts from the latest
// call: calls at 0 s and 2 s hide the controls once, at 5 s.
void ArticleReadingProvider::startHideControlsTimer() {
    hideControlsTimer_ = std::make_unique<QObject>();
    services_.delays.schedule(kHideControlsDelay, hideControlsTimer_.get(),
                              [this] { hideControls(); });
}

void ArticleReadingProvider::hideControls() {
    publishFlag(&ArticleReadingModelChanges::showVideoController, false);
}

// --- the panel

void ArticleReadingProvider::setPanelPosition(PanelPosition position) {
    // Updates the model and the playback without moving the widget. The position is published
    // first, because a tick that still saw the top would pause the video that playVideo starts.
    ArticleReadingModelChanges changes;
    changes.panelPosition = position;
    publish(changes);
    switch (position) {
        case PanelPosition::top:
            pauseVideo();
            autoScrollSentence();
            break;
        case PanelPosition::middle:
            playVideo();
            autoScrollSentence();
            break;
        case PanelPosition::bottom:
            // After followDone the video is left as it is, and this call does not bring up the
            // follow button.
            if (state().followReadingState != FollowReadingState::followDone) {
                playVideo();
                toggleShowFollowButton(true);
            }
            break;
    }
}

void ArticleReadingProvider::readMore2PanelTop() {
    clog(QStringLiteral("readMore2PanelTop ") + toString(state().panelPosition) + u' ' +
         toString(state().followReadingState));
    movePanelTo(PanelPosition::top);
    pauseVideo();
    autoScrollSentence();
    if (state().followReadingState == FollowReadingState::followDone) {
        checkIsPlayingStandard();
    }
}

void ArticleReadingProvider::toggleShowFollowButton(bool value) {
    publishFlag(&ArticleReadingModelChanges::isShowFollowButton, value);
}

void ArticleReadingProvider::toggleShowPyArticle2Video() {
    publishFlag(&ArticleReadingModelChanges::isShowPyArticle, !state().isShowPyArticle);
    if (state().panelPosition != PanelPosition::bottom) {
        autoScrollSentence();
    }
}

void ArticleReadingProvider::setSentenceHeight(double height) {
    ArticleReadingModelChanges changes;
    changes.sentenceHeight = height;
    publish(changes);
}

// --- the next content

int64_t ArticleReadingProvider::getChapterContentsLength() const {
    const auto* chapters = courseChapters();
    return chapters ? courseChapterContentCount(*chapters, state().chapterIndex) : 0;
}

QCoro::Task<void> ArticleReadingProvider::nextChapter2Video() {
    const auto* chapters = courseChapters();
    if (!chapters) {
        co_return;
    }
    // Chapters without contents are passed over; after the last content nothing wraps round.
    auto loading = loadNextContent(*chapters, false, QStringLiteral("已经是最后一篇了"), true);
    co_await std::move(loading);
}
