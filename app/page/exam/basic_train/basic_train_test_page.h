#pragma once

#include <cstdint>
#include <optional>

#include <QPointer>
#include <QString>

#include "base/base_page_state_fit.h"
#include "database/train_types.h"
#include "entity/train_type_model_entity.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "page/exam/basic_train/widget/basic_train_sample_slot.h"
#include "page/exam/basic_train/widget/basic_train_test_action_area.h"
#include "page/exam/basic_train/widget/basic_train_word_slot.h"
#include "widget/audio_player/basic_train_audio_player.h"
#include "widget/text/article_widget.h"

struct TrainingServices;

class QProgressBar;
class QVBoxLayout;

// The phone-layout page on which a basic-training run is read group by group: the run's
// progress, the group's words, the group's model audio, the legend of the marks and the action
// area. The run itself is the run provider's; the page shows its state, hands taps and timers to
// it, and looks after the first-use introduction, the error report, leaving and the application
// going to the background.
class BasicTrainTestPage : public BasePageStateFit {
    Q_OBJECT
public:
    static constexpr int kTitleMaxLength = 15;

    // `media` plays the model audio and drives the page's count-downs and frames.
    BasicTrainTestPage(const TrainingServices& services, BasicTrainTestPageArgs args,
                       MediaEnvironment media = MediaEnvironment::system(),
                       QWidget* parent = nullptr);
    ~BasicTrainTestPage() override;

    // The app bar's title for a run opened with `args`.
    static QString titleOf(const BasicTrainTestPageArgs& args);

    BasicTrainTestActionArea* actionArea() const { return actionArea_; }
    // The group's words; null while there are none.
    ArticleWidget* wordArea() const { return words_ ? words_->words() : nullptr; }
    // The model-audio player; null before the page is built.
    BasicTrainAudioPlayer* audioPlayer() const { return sample_ ? sample_->player() : nullptr; }
    // Whether the player takes taps (drawn greyed when not).
    bool isPlayerEnabled() const { return sample_ && sample_->isPlayerEnabled(); }
    QWidget* legend() const { return legend_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QWidget* errorReportButton() const { return errorReport_; }
    bool introShowing() const { return introShowing_; }

    // The back button and the system back.
    void onBack() override;
    void didPageLifecycleChanged(AppLifecycleState state) override;

protected:
    bool isHandleLifecycle() const override { return true; }
    void initStateAsync() override;
    QWidget* buildUI() override;
    QString setTitle() const override;
    QWidget* action() override;

private:
    void onStateChanged(const BasicTrainTestModel& previous, const BasicTrainTestModel& next);
    void rebuild();
    void rebuildWords(const BasicTrainTestModel& state);
    QWidget* buildLegend();
    bool playerEnabledIn(const BasicTrainTestModel& state) const;
    void onShowWordSheet();
    void onDismissWordSheet();
    void checkIntro();
    void dismissIntro();

    const TrainingServices& services_;
    BasicTrainTestPageArgs args_;
    MediaEnvironment media_;
    BasicTrainTestProvider& provider_;
    int64_t listener_ = 0;
    bool resumeAudioAfterWordSheet_ = false;
    bool introChecked_ = false;
    bool introShowing_ = false;
    AppLifecycleState lastLifecycleState_ = AppLifecycleState::resumed;

    QProgressBar* progressBar_ = nullptr;
    BasicTrainWordSlot* words_ = nullptr;
    BasicTrainSampleSlot* sample_ = nullptr;
    QWidget* legend_ = nullptr;
    BasicTrainTestActionArea* actionArea_ = nullptr;
    QPointer<QWidget> errorReport_;
};
