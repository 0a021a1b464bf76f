#pragma once

#include <functional>
#include <memory>

#include <QPointer>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/route/leave_guard.h"
#include "new/base/page_builders/basic_train_test_desktop_page_builder.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "page/exam/basic_train/widget/basic_train_sample_slot.h"
#include "page/exam/basic_train/widget/basic_train_test_action_area.h"
#include "page/exam/basic_train/widget/basic_train_word_slot.h"
#include "widget/audio_player/basic_train_audio_player.h"
#include "widget/text/article_widget.h"

struct NormalExamServices;
class QHBoxLayout;
class QVBoxLayout;

// The desktop screen of one basic-training run, read group by group: the progress and the title,
// the group's words, the group's model audio and the action area. The run is the run provider's;
// the page shows its state, hands it the taps and the timers' ends, and looks after the first-use
// introduction, leaving and the window being paused.
class BasicTrainTestDesktopPage : public DeskTopBasePageStateFit, public LeaveGuard {
    Q_OBJECT
public:
    static constexpr int kTitleMaxLength = 15;

    // `media` plays the model audio and drives the page's count-downs and frames.
    explicit BasicTrainTestDesktopPage(BasicTrainTestDesktopPageArgs args,
                                       const NormalExamServices& services,
                                       MediaEnvironment media = MediaEnvironment::system(),
                                       QWidget* parent = nullptr);
    ~BasicTrainTestDesktopPage() override;

    // A label of 16 or more characters is cut to its first 15 and "...".
    static QString titleOf(const QString& label);
    // The group being read, counted from 1: the finished groups + 1, at most the group count.
    static int progressNumber(const BasicTrainTestModel& state);

    QString title() const { return title_; }
    // "练习进度 n/m" as shown.
    QString progressText() const;
    BasicTrainTestActionArea* actionArea() const { return actionArea_; }
    // The group's words; null while there are none.
    ArticleWidget* wordArea() const { return words_ ? words_->words() : nullptr; }
    // The model-audio player; null before the page is built.
    BasicTrainAudioPlayer* audioPlayer() const { return sample_ ? sample_->player() : nullptr; }
    // Whether the player takes taps (drawn greyed when not).
    bool isPlayerEnabled() const { return sample_ && sample_->isPlayerEnabled(); }
    bool introShowing() const { return introShowing_; }

    // The back bar: the quit question, then back one page when the learner leaves.
    void back();
    // The quit question, answered by the tab change that asks.
    QCoro::Task<bool> mayLeave() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;

protected:
    bool isHandleLifecycle() const override { return true; }
    bool isScrollable() const override { return false; }
    std::function<void()> onBack() const override;
    void initStateAsync() override;
    QWidget* buildUI() override;

private:
    void onStateChanged(const BasicTrainTestModel& previous, const BasicTrainTestModel& next);
    void rebuild();
    void rebuildProgress(const BasicTrainTestModel& state);
    void rebuildWords(const BasicTrainTestModel& state);
    QWidget* buildHeader();
    bool autoPlayIn(const BasicTrainTestModel& state) const;
    // Whether a recording runs or is about to start.
    bool isRecording() const;
    void onShowWordSheet();
    void checkAndShowIntro();
    void onIntroDismissed();
    // Asks whether to quit; a running recording is dropped first.
    void askToQuit(std::function<void(bool left)> decided);

    const NormalExamServices& services_;
    BasicTrainTestDesktopPageArgs args_;
    MediaEnvironment media_;
    BasicTrainTestProvider& provider_;
    int64_t listener_ = 0;
    QString title_;
    bool introAttempted_ = false;
    bool introShowing_ = false;
    AppLifecycleState lastLifecycleState_ = AppLifecycleState::resumed;

    QHBoxLayout* progressHolder_ = nullptr;
    QPointer<QWidget> progress_;
    int shownProgress_ = -1;
    int shownGroups_ = -1;
    BasicTrainWordSlot* words_ = nullptr;
    BasicTrainSampleSlot* sample_ = nullptr;
    BasicTrainTestActionArea* actionArea_ = nullptr;
};

// Makes BasicTrainTestDesktopPageBuilder open this page.
void registerBasicTrainTestDesktopPage(std::shared_ptr<const NormalExamServices> services);
