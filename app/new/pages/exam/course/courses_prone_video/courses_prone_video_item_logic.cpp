/*
 * Runs one video's play state, controls countdown and practice from button taps and from the
 * player's reports. Every visible change goes through the shared state, whose observers redraw the
 * page. The practice's own logic is not held here but looked up in the ControllerRegistry by the
 * video's position. The coroutines check a QPointer after each wait, since this object may be gone
 * by then.
 */
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item_logic.h"

#include <exception>

#include <QPointer>

#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/pages/exam/course/word_character_practice/word_character_practice_logic.h"
#include "utils/clog.h"

namespace {

// The position as text is the tag, so video 2 looks under "2". The result is null while no
// practice is registered there, and callers check for that.
std::shared_ptr<WordCharacterPracticeLogic> practiceOf(int index) {
    return ControllerRegistry::instance().find<WordCharacterPracticeLogic>(QString::number(index));
}

}  // namespace

CoursesProneVideoItemLogic::CoursesProneVideoItemLogic(
    std::shared_ptr<CoursesProneVideoItemState> state, std::function<bool()> nextPage,
    MediaScheduler& scheduler, TaskSet& tasks)
    : state_(std::move(state)),
      nextPage_(std::move(nextPage)),
      tasks_(tasks),
      controlsTimer_(scheduler.createRepeating()) {}

// The controller holds this object as a raw listener pointer, so it is cleared here, but only if
// no other listener has taken its place.
CoursesProneVideoItemLogic::~CoursesProneVideoItemLogic() {
    controlsTimer_->stop();
    if (state_->controller && state_->controller->listener == this) {
        state_->controller->listener = nullptr;
    }
}

// Starts the cleaning without waiting for it; hideWordCharacterPractice is the one that waits.
void CoursesProneVideoItemLogic::cleanPractice() {
    if (const auto practice = practiceOf(state_->index)) {
        tasks_.start(practice->clean());
    }
}

void CoursesProneVideoItemLogic::startControlsTimer() {
    controlsTimer_->stop();
    controlsTimer_->start(std::chrono::milliseconds(kControlsShownMs), [this] {
        // The timer repeats, so stopping it on its first tick makes it fire once. The stop before
        // the start lets each call begin a full new countdown.
        controlsTimer_->stop();
        state_->showControls.set(false);
    });
}

QCoro::Task<> CoursesProneVideoItemLogic::switchPlay() {
    cleanPractice();
    QPointer<CoursesProneVideoItemLogic> self(this);
    // Read before the first wait, so the closing step below follows what the user saw when
    // tapping.
    const bool replay = state_->isComplete && state_->showWordCharacterPractice.value();
    // A video played while it stands at its end reports its completion again at once, which
    // would reopen the practice and pause it: the replay goes back to the start first.
    if (replay && state_->controller) {
        co_await state_->controller->seekTo(0);
        if (!self) {
            co_return;
        }
    }
    if (state_->controller) {
        co_await state_->controller->switchPlay();
    }
    if (!self) {
        co_return;
    }
    // Asks the controller after the switch instead of flipping the flag, so the button shows what
    // the player really does.
    syncPlayingState();
    if (replay) {
        state_->isComplete = false;
        state_->showWordCharacterPractice.set(false);
    }
}

// Toggles the controls. Once the video has ended or the practice is open, a tap leaves them as
// they are, so the replay button cannot be hidden.
void CoursesProneVideoItemLogic::hideControls() {
    if (state_->isComplete) {
        return;
    }
    const bool shown = !state_->showControls.value();
    state_->showControls.set(shown);
    if (shown) {
        startControlsTimer();
    } else {
        controlsTimer_->stop();
    }
}

void CoursesProneVideoItemLogic::next() {
    cleanPractice();
    state_->showControls.set(false);
    state_->isComplete = false;
    state_->showWordCharacterPractice.set(false);
    // False is passed outright because the controller may still be playing until the page turns.
    syncPlayingState(false);
    // An empty nextPage_ counts as no further video and hides the button.
    state_->showNext.set(nextPage_ && nextPage_());
}

void CoursesProneVideoItemLogic::showWordCharacterPracticeDialog() {
    // Set before the observed flags: their handlers read it at once to choose the replay label.
    state_->isComplete = true;
    if (state_->controller) {
        tasks_.start(state_->controller->pause());
    }
    state_->playing.set(false);
    state_->showControls.set(true);
    state_->showWordCharacterPractice.set(true);
}

QCoro::Task<> CoursesProneVideoItemLogic::hideWordCharacterPractice() {
    QPointer<CoursesProneVideoItemLogic> self(this);
    if (const auto practice = practiceOf(state_->index)) {
        // A failure while cleaning is logged and goes no further, so the state below is still
        // reset and the panel still closes.
        try {
            co_await practice->clean();
        } catch (const std::exception& error) {
            clog(QStringLiteral("hideWordCharacterPractice clean error: ") +
                 QString::fromUtf8(error.what()));
        }
    }
    if (!self) {
        co_return;
    }
    state_->showControls.set(false);
    state_->isComplete = false;
    state_->showWordCharacterPractice.set(false);
    controlsTimer_->stop();
    syncPlayingState();
}

void CoursesProneVideoItemLogic::syncPlayingState(std::optional<bool> playing) {
    // Without an argument the controller is asked, and a missing controller counts as not playing.
    state_->playing.set(playing.value_or(state_->controller && state_->controller->isPlaying()));
}

void CoursesProneVideoItemLogic::onPlay() {
    state_->playing.set(true);
    if (state_->showControls.value()) {
        // Controls that are already showing get a full countdown from the moment play starts.
        startControlsTimer();
    }
}

void CoursesProneVideoItemLogic::onPause() {
    state_->playing.set(false);
    // While the video is paused the controls stay until the next tap or play.
    controlsTimer_->stop();
}

void CoursesProneVideoItemLogic::onComplete() {
    state_->isComplete = true;
    showWordCharacterPracticeDialog();
}
