#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QFuture>
#include <QPointer>

#include "base/base_video_player_state.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/base/base_page_less.h"
#include "new/pages/exam/course/courses_services.h"
#include "new/pages/study/course/course_detail/course_detail_logic.h"

class VideoPlayerControlsComponent;
class VideoSpeedComponent;

// `canSwitchTabProvider`: false while a watching task opened from the task page must not be
// left; the main window refuses tab switches then. True at start.
bool canSwitchTab();
void setCanSwitchTab(bool value);

// What the page plays its videos with and times its waits and its switch guard on.
struct CourseDetailPageServices {
    MediaEnvironment media = MediaEnvironment::system();
};

// The video course page: the selected content's video with the rules of a watching task
// (normal speed, a question before an unfinished task video is left, the task service told when
// a video ends) and the switches between contents and teachers, one at a time and at most one
// per 1200 ms. This base form shows the video alone.
class CourseDetailPage : public BasePageLess<CourseDetailLogic>, public MixinVideoPlayer {
    Q_OBJECT
public:
    static constexpr qint64 kSwitchGuardMs = 1200;

    explicit CourseDetailPage(const CoursesServices& courses,
                              CourseDetailPageServices services = {}, QWidget* parent = nullptr);
    ~CourseDetailPage() override;

    CourseDetailState& state() const { return logic().state(); }
    // Fewer than 1200 ms since the last switch reloaded the player.
    bool checkCannotChangeVideo() const;
    bool isSwitchingVideo() const { return isSwitchingVideo_; }
    bool rewardShown() const { return rewardShown_; }
    PlayerVideoView* playerView() const { return player_; }
    QWidget* nextButton() const { return nextButton_; }
    QWidget* backButton() const { return backButton_; }

    // The leave request of the back button and the page base's back action.
    QCoro::Task<void> _handleBackPressed();
    // The teacher card `teacher` was clicked.
    QCoro::Task<void> switchTeacher(int teacher);

    void onVideoComplete() override;
    void onVideoFullScreenButton(bool isFullScreen) override;

    static bool _isTaskContent(const CourseDetailContent& content);
    // The watched percent the task rules go by (see course_detail_progress).
    int _currentTaskProgressPercent() const;
    bool _needConfirmBackForTask() const;

protected:
    QWidget* onBuild() override;
    QWidget* onTitleWidget() override;
    void onClickBack() override;
    void showEvent(QShowEvent* event) override;
    // In full screen, Esc anywhere in the window leaves it as the narrow button does.
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Runs once after the first frame.
    virtual void initStateAsync();
    // Redraws what shows the course after the logic changed it.
    virtual void refreshCourse();

    // The player of the selected content, made once and kept; none before a content is chosen.
    PlayerVideoView* onVideoPlayer();
    // The chapter list of the selected teacher; none without a course.
    TwoLevelExpansionListState* onChapter();

    QCoro::Task<void> _continueToNextUnfinishedTask();
    // The speed the video controls show; nothing when there are none.
    void _setControlsSpeed(double speed);
    MediaScheduler& scheduler() const { return *services_.media.scheduler; }
    const CoursesServices& courses() const { return courses_; }

private:
    QWidget* buildNextButton();
    QFuture<bool> canSelectItem(int chapter, int item);
    QCoro::Task<bool> guardPick();
    QCoro::Task<void> switchToPicked(int chapter, int item);
    // Marks the switch under way, cancels a pending reload and pauses a playing video.
    QCoro::Task<void> beginSwitch();
    // The progress saved, then beginSwitch; false when the page went meanwhile.
    QCoro::Task<bool> prepareSwitch();
    // Pauses a video still playing, then reloads the selected content after 50 ms.
    QCoro::Task<void> reloadSelected();
    void startSwitchTimer(QString url);
    void cancelSwitchTimer();
    void _syncSelectedContent(int chapter, int item, int teacher, bool isAutoSwitch = false);
    double speedOf(const CourseDetailContent& content) const;
    void markSelectedFinished();
    double livePercent() const;
    int targetOf(const CourseDetailContent& content) const;
    QCoro::Task<void> finishVideo();
    QCoro::Task<void> _checkTaskCompleteAndShowReward();
    QCoro::Task<bool> _confirmBackIfNeeded();
    QCoro::Task<std::optional<JsonValue>> askTaskService(int progressRate);
    void holdIdlePause();
    void releaseIdlePause();

    CoursesServices courses_;
    CourseDetailPageServices services_;
    bool isHandlingBack_ = false;
    bool rewardShown_ = false;
    int switchTimerGeneration_ = 0;
    bool isSwitchingVideo_ = false;
    std::optional<qint64> lastSwitchTime_;
    bool idlePauseHeld_ = false;
    bool started_ = false;
    QPointer<PlayerVideoView> player_;
    QPointer<VideoPlayerControlsComponent> controls_;
    QPointer<VideoSpeedComponent> speedMenu_;
    QPointer<QWidget> nextButton_;
    QPointer<QWidget> backButton_;
    QPointer<QWidget> body_;
};
