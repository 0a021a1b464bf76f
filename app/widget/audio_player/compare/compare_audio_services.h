#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "framework/rx.h"
#include "widget/audio_player/compare_audio_play_status.h"

class AppDatabase;
class EvaluationRun;
class GlobalAudioDesktopManager;
class MediaScheduler;
class QWidget;
class TaskSet;
class TextView;

// What the compare players record and evaluate with; the composition root fills the
// application's over the engine channel, the recorder, the toasts and the task owner.
struct CompareAudioServices {
    std::function<QCoro::Task<bool>()> hasInputDevice;
    std::function<bool()> hasRecordPermission;
    // A new recording file's path; throws for a user id that is no safe file name.
    std::function<QString()> newRecordingPath;
    std::function<void(const QString& path)> startRecord;
    std::function<QCoro::Task<std::optional<QString>>()> stopRecord;
    // Has the engine evaluate a recorded file and scores its answer.
    std::function<const EvaluationRun&()> evaluationRun;
    // Full marks where the recognised reading is accepted for the word.
    std::function<void(const DyeWordPin& pin, std::vector<TestChar>& chars)> fixScores;
    std::function<void(const QString& message)> toast;
    MediaScheduler* scheduler = nullptr;
    GlobalAudioDesktopManager* manager = nullptr;
    // Owns the steps a tap or a closing starts without waiting for them.
    TaskSet* tasks = nullptr;
    // The word store the word cards write their collect and mastered marks to.
    AppDatabase* database = nullptr;
};

// The enabled flags of a compare player's three controls, set from the shared status.
class CompareAudioControlFlags {
public:
    // Publishes `status` to every player on screen, then sets the three flags by it.
    void update(CompareAudioPlayStatus status);

    std::shared_ptr<Rx<bool>> standard = std::make_shared<Rx<bool>>(true);
    std::shared_ptr<Rx<bool>> record = std::make_shared<Rx<bool>>(true);
    std::shared_ptr<Rx<bool>> mine = std::make_shared<Rx<bool>>(true);
};

// The file extension of a paper's recordings with its dot; blank means ".mp3".
QString compareAudioExtension(const QString& auFormat);

// The background of the learner's audio button: the record frame once there is audio.
QString compareMineBackground(const QString& mineAudioUrl);

// A compare control's label under its button.
TextView* compareAudioLabel(const QString& text);

// The record button's picture and label; `isRecording` shows the recording picture.
QWidget* compareRecordFace(bool isRecording);

// Half opacity while `enabled` is off, following it while `widget` lives.
void followCompareEnabled(QWidget* widget, const std::shared_ptr<Rx<bool>>& enabled);
