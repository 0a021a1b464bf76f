/*
 * Runs the training page around one shared state: the topic, the tab index, the play button and
 * the playback progress. Arguments set the topic, onReady creates the player and then publishes
 * two tab builders, and the tabs later find their topic through the state. The essay tab reports
 * each essay it moves to through switchTab, while a new topic is pushed to whichever tab
 * controllers are registered. audioPath remembers the audio that was last started and decides
 * whether a tap resumes or starts anew.
 */
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_logic.h"

#include <QPointer>
#include <QVariantMap>

#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_engines.h"
#include "lib_base/dialog/dialog_util.h"
#include "new/dialog/dialog_course_all_content.h"
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/detail/proposition_speaking_training_detail_page.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/proposition_speaking_training_fan_wen_logic.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/proposition_speaking_training_fan_wen_page.h"
#include "new/pages/exam/course/proposition_speaking_training/proposition_speaking_training_hooks.h"
#include "page/exam/normal_exam/normal_exam_services.h"

bool propositionSpeakingFirstEssayHasAudio(const CourseListDataChaptersContents& content) {
    return !content.essays.empty() && !content.essays.front().audioUrl.isEmpty();
}

PropositionSpeakingTrainingLogic::PropositionSpeakingTrainingLogic(
    const NormalExamServices& services, std::shared_ptr<PropositionSpeakingTrainingState> state,
    MediaEngineFactory engines)
    : services_(services),
      state_(std::move(state)),
      engines_(engines ? std::move(engines) : MediaEngineFactory(&createMediaEngine)) {}

void PropositionSpeakingTrainingLogic::onArguments(const QVariant& arguments) {
    const QVariant content = arguments.toMap().value(QStringLiteral("content"));
    // Arguments that are no map, or lack a topic of this type, leave the state's topic as it was.
    if (content.canConvert<CourseListDataChaptersContents>()) {
        state_->content = std::make_shared<CourseListDataChaptersContents>(
            content.value<CourseListDataChaptersContents>());
    }
}

void PropositionSpeakingTrainingLogic::onReady() {
    // The player comes first, since the pausing and playing methods all go through
    // audioPlayerController().
    initAudioPlayer(this, std::make_unique<AudioPlayerController>(engines_()));
    getData();
}

void PropositionSpeakingTrainingLogic::onClose() {
    services_.tasks.start(disposeAudioPlayer());
    BaseGetXController::onClose();
}

void PropositionSpeakingTrainingLogic::getData() {
    if (!state_->content) {
        return;
    }
    state_->contentWidget.clear();
    // Each tab shows the topic of the moment it is first shown.
    const std::weak_ptr<PropositionSpeakingTrainingState> weak = state_;
    const NormalExamServices& services = services_;
    // The order of the two builders matters: pageIndex 0 means the detail tab and 1 the essay tab
    // in playClick and switchPage. The weak pointer is read when a tab is built, so a topic
    // changed before that is picked up.
    state_->contentWidget.push_back([weak, &services]() -> QWidget* {
        const auto held = weak.lock();
        return new PropositionSpeakingTrainingDetailPage(held ? held->content : nullptr, services);
    });
    QPointer<PropositionSpeakingTrainingLogic> self(this);
    state_->contentWidget.push_back([weak, self, &services]() -> QWidget* {
        const auto held = weak.lock();
        return new PropositionSpeakingTrainingFanWenPage(
            held ? held->content : nullptr,
            [self](const QString& audioUrl) {
                if (self) {
                    self->switchTab(audioUrl);
                }
            },
            services);
    });
    if (!state_->content->essays.empty()) {
        state_->showPlayButton.set(propositionSpeakingFirstEssayHasAudio(*state_->content));
    }
    emit updated();
}

void PropositionSpeakingTrainingLogic::playClick() {
    if (state_->pageIndex.value() == 0) {
        state_->isRecording.set(true);
        return;
    }
    services_.tasks.start(playModelAudio());
}

// One tap leads to a pause, a resume or a fresh start. On a new essay audioPath is empty, so the
// first tap seeks to 0 and plays; a tap while playing pauses; the next finds the same address and
// resumes. Without an essay controller or an address nothing starts.
QCoro::Task<> PropositionSpeakingTrainingLogic::playModelAudio() {
    AudioPlayerController& player = audioPlayerController();
    if (state_->audioPlaying.value()) {
        co_await player.pauseAudio();
        co_return;
    }
    const auto essays =
        ControllerRegistry::instance().find<PropositionSpeakingTrainingFanWenLogic>();
    const QString address = essays ? essays->getAudioUrl() : QString();
    if (address.isEmpty()) {
        co_return;
    }
    if (address == state_->audioPath) {
        co_await player.resumeAudio();
        co_return;
    }
    state_->audioPath = address;
    QPointer<PropositionSpeakingTrainingLogic> self(this);
    co_await player.seekAudio(0);
    // The controller can be destroyed while the seek is awaited, so it is checked before the
    // player is used again.
    if (self) {
        co_await player.playAudio(address);
    }
}

void PropositionSpeakingTrainingLogic::pauseModelAudio() {
    services_.tasks.start(audioPlayerController().pauseAudio());
}

void PropositionSpeakingTrainingLogic::switchPage() {
    pauseModelAudio();
    state_->audioDuration.set(0);
    // Flips between 0 and 1. audioPath is kept, unlike in switchTab, so a tap after coming back to
    // the same essay resumes its audio.
    state_->pageIndex.set(state_->pageIndex.value() == 0 ? 1 : 0);
    state_->showSettingBt.set(state_->pageIndex.value() == 1);
}

void PropositionSpeakingTrainingLogic::switchTab(const QString& audioUrl) {
    // Forgetting the address makes the next tap start from the beginning instead of resuming.
    state_->audioPath.clear();
    pauseModelAudio();
    state_->audioDuration.set(0);
    state_->showPlayButton.set(!audioUrl.isEmpty());
}

void PropositionSpeakingTrainingLogic::changeTestQuestions() {
    pauseModelAudio();
    state_->audioDuration.set(0);
    if (!state_->content) {
        return;
    }
    const std::vector<CourseListDataChapters> chapters =
        propositionSpeakingTrainingHooks().courseChapters(state_->content->courseId);
    // No chapters come back while the course is not open; the audio has been paused by then, but
    // no sheet appears.
    if (chapters.empty()) {
        return;
    }
    QPointer<PropositionSpeakingTrainingLogic> self(this);
    DialogUtil::showDialogBottom(new DialogCourseAllContent(
        chapters.front(), [self](const CourseListDataChaptersContents& chosen) {
            if (self) {
                self->changeContent(chosen);
            }
        }));
}

void PropositionSpeakingTrainingLogic::changeContent(
    const CourseListDataChaptersContents& content) {
    // A new record is made instead of overwriting the old one, because essay pages still on screen
    // point into the old record's essays.
    state_->content = std::make_shared<CourseListDataChaptersContents>(content);
    ControllerRegistry& registry = ControllerRegistry::instance();
    // A tab that was not built yet has no controller to tell; its builder reads the new topic from
    // the state later.
    if (const auto detail = registry.find<PropositionSpeakingTrainingDetailLogic>()) {
        detail->upContent(state_->content);
    }
    if (const auto essays = registry.find<PropositionSpeakingTrainingFanWenLogic>()) {
        essays->upContent(state_->content);
    }
    state_->showPlayButton.set(propositionSpeakingFirstEssayHasAudio(*state_->content));
}

void PropositionSpeakingTrainingLogic::onRecordingType(RecordingEvaluationType type) {
    state_->type = type;
    // Lacking permission ends the recording that playClick switched on; other types are only
    // stored.
    if (type == RecordingEvaluationType::noPermission) {
        state_->isRecording.set(false);
    }
}

void PropositionSpeakingTrainingLogic::onSettingConfirmed() {
    state_->showSetting.set(false);
    if (const auto essays =
            ControllerRegistry::instance().find<PropositionSpeakingTrainingFanWenLogic>()) {
        essays->upEssayFontSize();
    }
}

void PropositionSpeakingTrainingLogic::onAudioPlayerState(AudioPlayerState playerState) {
    state_->audioPlaying.set(playerState == AudioPlayerState::playing);
    if (playerState == AudioPlayerState::completed) {
        // Once the audio has run to its end, the next tap plays it from the start.
        state_->audioPath.clear();
    }
}

void PropositionSpeakingTrainingLogic::onAudioPlayerPosition(qint64 positionMs, qint64 durationMs) {
    // Progress is a fraction: 3000 ms of 12000 ms gives 0.25. A duration of zero or less gives 0,
    // which avoids dividing by zero.
    state_->audioDuration.set(durationMs > 0 ? double(positionMs) / double(durationMs) : 0.0);
}
