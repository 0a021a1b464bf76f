#pragma once

#include <memory>

#include <QCoroTask>
#include <QVariant>

#include "lib_audio_record/media_engine.h"
#include "lib_audio_record/mixin_audio_player.h"
#include "lib_base/base/base_getx_controller.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_state.h"

struct NormalExamServices;

// Whether a topic's first essay has model audio; false without essays.
bool propositionSpeakingFirstEssayHasAudio(const CourseListDataChaptersContents& content);

// The controller of the proposition-speaking training page: the two tabs, the model audio of
// the essay shown, the change of topic and the practice recording's bookkeeping.
class PropositionSpeakingTrainingLogic : public BaseGetXController, public MixinAudioPlayer {
    Q_OBJECT
public:
    // `engines` makes the model audio's player (the program's own when empty).
    PropositionSpeakingTrainingLogic(const NormalExamServices& services,
                                     std::shared_ptr<PropositionSpeakingTrainingState> state,
                                     MediaEngineFactory engines = {});

    PropositionSpeakingTrainingState& state() const { return *state_; }

    void getData();
    // The bar's middle button: the practice recording on the detail tab, the model audio on the
    // essay tab.
    void playClick();
    void switchPage();
    // The essay tab shows another essay, with this model audio.
    void switchTab(const QString& audioUrl);
    void changeTestQuestions();
    // A topic chosen in the change-of-topic sheet.
    void changeContent(const CourseListDataChaptersContents& content);
    // The practice recording reported its state.
    void onRecordingType(RecordingEvaluationType type);
    void toggleSetting() { state_->showSetting.set(!state_->showSetting.value()); }
    // The test display setting was confirmed.
    void onSettingConfirmed();

    void onAudioPlayerState(AudioPlayerState playerState) override;
    void onAudioPlayerPosition(qint64 positionMs, qint64 durationMs) override;

signals:
    // The page rebuilds its tabs.
    void updated();

protected:
    // A map: "content" holds the topic (a CourseListDataChaptersContents); the indexes and the
    // task are not used here.
    void onArguments(const QVariant& arguments) override;
    void onReady() override;
    void onClose() override;

private:
    QCoro::Task<> playModelAudio();
    void pauseModelAudio();

    const NormalExamServices& services_;
    std::shared_ptr<PropositionSpeakingTrainingState> state_;
    MediaEngineFactory engines_;
};
