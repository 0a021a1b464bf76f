#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>

#include "lib_base/base/base_getx_controller.h"
#include "lib_video_player/player_video_listener.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_item_state.h"
#include "utils/repeating_timer.h"

class TaskSet;

class MediaScheduler;

// One video of the prone-word pager: its play and next buttons, the controls that hide 4 s
// after they show while it plays, and its practice, which opens when the video ends or on
// request. Registered under the video's position while the pager is open; it hears its
// video's controller.
class CoursesProneVideoItemLogic : public BaseGetXController, public PlayerVideoListener {
    Q_OBJECT
public:
    static constexpr int kControlsShownMs = 4000;

    // `nextPage` turns the pager to the next video and answers whether there is one after it.
    CoursesProneVideoItemLogic(std::shared_ptr<CoursesProneVideoItemState> state,
                               std::function<bool()> nextPage, MediaScheduler& scheduler,
                               TaskSet& tasks);
    ~CoursesProneVideoItemLogic() override;

    CoursesProneVideoItemState& state() const { return *state_; }
    const std::shared_ptr<CoursesProneVideoItemState>& sharedState() const { return state_; }
    bool controlsTimerRunning() const { return controlsTimer_->isActive(); }

    QCoro::Task<> switchPlay();
    // A tap on the video.
    void hideControls();
    void next();
    void showWordCharacterPracticeDialog();
    QCoro::Task<> hideWordCharacterPractice();
    void syncPlayingState(std::optional<bool> playing = std::nullopt);

    // The video's controller reports.
    void onPlay() override;
    void onPause() override;
    void onProgress(qint64, qint64) override {}
    void onComplete() override;

private:
    void cleanPractice();
    void startControlsTimer();

    std::shared_ptr<CoursesProneVideoItemState> state_;
    std::function<bool()> nextPage_;
    TaskSet& tasks_;
    std::unique_ptr<RepeatingTimer> controlsTimer_;
};
