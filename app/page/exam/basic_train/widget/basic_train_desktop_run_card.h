#pragma once

#include <cstdint>

#include <QPointer>
#include <QString>

#include "new/base/page_builders/basic_train_desktop_run.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "page/exam/basic_train/widget/basic_train_sample_slot.h"
#include "page/exam/basic_train/widget/basic_train_test_action_area.h"
#include "page/exam/basic_train/widget/basic_train_word_slot.h"
#include "widget/audio_player/basic_train_audio_player.h"
#include "widget/text/article_widget.h"

class QHBoxLayout;
class TaskSet;
class SpUtil;
struct TermServices;

// The white card of the desktop basic run, read group by group: the title and the progress, the
// group's words, the group's model audio and the action area. The run is the run provider's; the
// card shows its state, hands it the taps and the timers' ends, and shows the first-use
// introduction.
class BasicTrainDesktopRunCard : public BasicTrainDesktopRun {
    Q_OBJECT
public:
    // Whether the introduction was shown is kept in `preferences`; `terms`: the word cards a
    // tapped word opens.
    BasicTrainDesktopRunCard(BasicTrainDesktopRunArgs args, TaskSet& tasks, SpUtil& preferences,
                             const TermServices& terms, QWidget* parent = nullptr);
    ~BasicTrainDesktopRunCard() override;

    // The group being read, counted from 1: the finished groups + 1, at most the group count.
    static int progressNumber(const BasicTrainTestModel& state);

    // "练习进度 n/m" as shown.
    QString progressText() const;
    BasicTrainTestActionArea* actionArea() const { return actionArea_; }
    // The group's words; null while there are none.
    ArticleWidget* wordArea() const { return words_->words(); }
    BasicTrainAudioPlayer* audioPlayer() const { return sample_->player(); }
    // Whether the player takes taps (drawn greyed when not).
    bool isPlayerEnabled() const { return sample_->isPlayerEnabled(); }
    bool introShowing() const { return introShowing_; }

    void updateProgress() override;
    void dropRecording() override;
    void pauseSample() override;

private:
    void build();
    QWidget* buildHeader();
    void onStateChanged(const BasicTrainTestModel& previous, const BasicTrainTestModel& next);
    void rebuild();
    void rebuildProgress(const BasicTrainTestModel& state);
    void rebuildWords(const BasicTrainTestModel& state);
    bool autoPlayIn(const BasicTrainTestModel& state) const;
    // Whether a recording runs or is about to start.
    bool isRecording() const;
    void onShowWordSheet();
    void checkAndShowIntro();
    void onIntroDismissed();

    BasicTrainDesktopRunArgs args_;
    TaskSet& tasks_;
    SpUtil& preferences_;
    const TermServices& terms_;
    BasicTrainTestProvider& provider_;
    int64_t listener_ = 0;
    bool introAttempted_ = false;
    bool introShowing_ = false;

    QHBoxLayout* progressHolder_ = nullptr;
    QPointer<QWidget> progress_;
    int shownProgress_ = -1;
    int shownGroups_ = -1;
    BasicTrainWordSlot* words_ = nullptr;
    BasicTrainSampleSlot* sample_ = nullptr;
    BasicTrainTestActionArea* actionArea_ = nullptr;
};
