/*
 * Shows a standard reading, a record button and the user's own reading side by side, and runs the
 * path from a tap to a scored recording. A tap starts or stops recording; the stop hands the file
 * to the evaluation, and a usable result replaces the user's audio and goes to the callback. Two
 * flags guard this path: one marks a start or stop in progress, the other a running recording. The
 * buttons' enabled state lives in shared flags that outlast the widgets, which rebuild creates
 * anew. The coroutines can outlive the widget, so they check a QPointer after waiting and before
 * touching members.
 */
#include "widget/audio_player/compare/compare_audio_desktop_player1.h"

#include <QHBoxLayout>
#include <QPointer>

#include "base/global_audio_desktop_manager.h"
#include "base/unified_audio_desktop_player.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"
#include "utils/test/evaluation_run.h"

using SizeExtension::sw;

// The engine's evaluation of the recorded file against the word with its numbered pinyin; a
// failed answer is told apart from a failure of the evaluation.
class CompareAudioDesktopPlayer1::RecordingSteps : public EvaluationSteps {
public:
    // The reference text is copied now, so the evaluation can still read it after the player is
    // gone.
    RecordingSteps(CompareAudioDesktopPlayer1& player, QString path)
        : player_(&player), path_(std::move(path)), refText_(player.getTestString()) {}

    QCoro::Task<EngineReply> answer(TrainEngine& engine) override {
        // A reference text of one UTF-16 unit is asked as type 0, anything longer (or empty) as
        // type 1.
        const int type = refText_.size() == 1 ? 0 : 1;
        auto asking = engine.startPath(path_, refText_, type);
        // No answer becomes an empty text, which EngineReply::read then has to judge like any
        // other.
        const QString text = (co_await std::move(asking)).value_or(QString());
        clog(QStringLiteral("_stopRecord result ") + text);
        co_return EngineReply::read(text);
    }

    bool wanted() const override { return bool(player_); }

    bool answered(const EngineReply& reply) override {
        if (reply.failed()) {
            player_->services_.toast(QStringLiteral("语音出错，请重试"));
            return false;
        }
        return true;
    }

    // A null failure means there is nothing to report. Otherwise the failure is logged even when
    // the player has gone, but the toast needs a living player.
    void settled(std::exception_ptr failure) override {
        if (!failure) {
            return;
        }
        clog(QStringLiteral("_stopRecord failed: ") + failureText(std::move(failure)) + '\n');
        if (player_) {
            player_->services_.toast(QStringLiteral("测评失败，请重试"));
        }
    }

private:
    QPointer<CompareAudioDesktopPlayer1> player_;
    const QString path_;
    const QString refText_;
};

CompareAudioDesktopPlayer1::CompareAudioDesktopPlayer1(Fields fields, CompareAudioServices services,
                                                       QWidget* parent)
    : QWidget(parent),
      fields_(std::move(fields)),
      services_(std::move(services)),
      isRemote_(fields_.isRemote) {
    correctAudioUrl_ = serviceSettings().contentBase + QStringLiteral("zeltest/v5/new/") +
                       PhonemeUtils::getPinyinWithNumberFromDyeWordPin(&fields_.dyeWordPin) +
                       QStringLiteral(".mp3");
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(qRound(sw(40)));
    QPointer<CompareAudioDesktopPlayer1> self(this);
    // The listener belongs to the global provider and not to this widget, so the destructor has to
    // remove it.
    pauseSub_ = globalProvider().listen(compareAudioPauseProvider, [self](int64_t, int64_t) {
        if (self) {
            self->stopSharedAudio();
        }
    });
    // Comes last because it needs the row and the address of the standard reading.
    rebuild();
}

// The audio manager is shared and would play on after this widget, hence the stop. It runs in the
// services' task set, since the widget cannot wait for it here.
CompareAudioDesktopPlayer1::~CompareAudioDesktopPlayer1() {
    globalProvider().readNotifier(compareAudioPauseProvider).removeListener(pauseSub_);
    recordedAudioUrl_.reset();
    stopSharedAudio();
}

void CompareAudioDesktopPlayer1::stopSharedAudio() {
    services_.tasks->start(services_.manager->stop());
}

// A new recording wins over the original audio. With a urlPath the fallback is a file name built
// from the word; without one it is myAudioUrl, or an empty text when that is unset.
QString CompareAudioDesktopPlayer1::mineAudioUrl() const {
    if (!fields_.urlPath.isEmpty()) {
        if (recordedAudioUrl_ && !recordedAudioUrl_->isEmpty()) {
            return *recordedAudioUrl_;
        }
        return fields_.urlPath + fields_.dyeWordPin.getLineAuFilename(true) +
               compareAudioExtension(fields_.auFormat);
    }
    if (recordedAudioUrl_) {
        return *recordedAudioUrl_;
    }
    return fields_.myAudioUrl.value_or(QString());
}

QString CompareAudioDesktopPlayer1::getTestString() const {
    return StringUtils::getTestStringFromDyeWordPin(fields_.dyeWordPin);
}

// Changes the flags that the existing buttons already hold, so no rebuild is needed to enable or
// disable them.
void CompareAudioDesktopPlayer1::updateButtonStatus(CompareAudioPlayStatus status) {
    flags_.update(status);
}

void CompareAudioDesktopPlayer1::rebuild() {
    while (QLayoutItem* item = row_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden at once. It cannot be
            // deleted directly: stopRecord gets here before its first wait, while the click of the
            // very button being replaced is still running.
            widget->hide();
            widget->deleteLater();
        }
        // takeAt hands over the layout item, stretches included, but deleting it does not delete
        // its widget.
        delete item;
    }
    row_->addStretch();
    QPointer<CompareAudioDesktopPlayer1> self(this);

    UnifiedAudioDesktopPlayer::Fields standard;
    // The prefixes keep the two players of one key apart in the shared manager.
    standard.tag = QStringLiteral("correct_") + fields_.key;
    standard.url = correctAudioUrl_;
    standard.label = QStringLiteral("标准读音");
    standard.sourceType = AudioSourceType::correct;
    standard.enabled = flags_.standard;
    row_->addWidget(new UnifiedAudioDesktopPlayer(standard, *services_.tasks, nullptr,
                                                  services_.manager, *services_.scheduler),
                    0, Qt::AlignBottom);

    recordButton_ = onCustomClick(compareRecordFace(isRecording_), [self] {
        if (self) {
            self->tapRecord();
        }
    });
    recordButton_->setObjectName(QStringLiteral("compare_record_button"));
    followCompareEnabled(recordButton_, flags_.record);
    row_->addWidget(recordButton_, 0, Qt::AlignBottom);

    const QString mine = mineAudioUrl();
    UnifiedAudioDesktopPlayer::Fields own;
    own.tag = QStringLiteral("mine_") + fields_.key;
    if (!mine.isEmpty()) {
        own.url = mine;
    }
    own.isFromDevice = !isRemote_;
    // The start and end cut the user's part out of the original audio. A new recording is a file
    // of its own and plays whole.
    if (!recordedAudioUrl_) {
        own.start = fields_.start;
        own.end = fields_.end;
    }
    own.backgroundImage = compareMineBackground(mine);
    own.color = QColor::fromRgba(0xFF22D77D);
    own.label = QStringLiteral("我的读音");
    own.sourceType = AudioSourceType::mine;
    own.enabled = flags_.mine;
    minePlayer_ = new UnifiedAudioDesktopPlayer(own, *services_.tasks, nullptr, services_.manager,
                                                *services_.scheduler);
    row_->addWidget(minePlayer_, 0, Qt::AlignBottom);
    row_->addStretch();
}

void CompareAudioDesktopPlayer1::tapRecord() {
    // The flag is read at the tap itself, so a tap that still arrives while recording is disabled
    // does nothing.
    if (!flags_.record->value()) {
        return;
    }
    services_.tasks->start(isRecording_ ? stopRecord() : startRecord());
}

QCoro::Task<> CompareAudioDesktopPlayer1::startRecord() {
    // Covers the wait for the device check: a second tap during it would otherwise start a second
    // recording.
    if (isProcessing_ || isRecording_) {
        co_return;
    }
    isProcessing_ = true;
    QPointer<CompareAudioDesktopPlayer1> self(this);
    try {
        auto asking = services_.hasInputDevice();
        const bool hasDevice = co_await std::move(asking);
        // The widget may have been destroyed during the wait, so this check stands before any use
        // of a member.
        if (!self) {
            co_return;
        }
        if (!hasDevice) {
            services_.toast(QStringLiteral("未检测到可用的麦克风，请连接耳机或麦克风后重试"));
            isProcessing_ = false;
            co_return;
        }
        if (!services_.hasRecordPermission()) {
            // The early exits clear the flag themselves; left set, it would block all later taps.
            isProcessing_ = false;
            co_return;
        }
        // Playback is told to stop before the microphone opens, so that it does not end up in the
        // recording. The stop is started, not awaited.
        stopSharedAudio();
        updateButtonStatus(CompareAudioPlayStatus::allDisable);
        const QString path = FileUtils::ensureDirectoryExists(services_.newRecordingPath());
        services_.startRecord(path);
        // Set once the recorder has started without throwing, and before the rebuild, which picks
        // the button's face from it.
        isRecording_ = true;
        rebuild();
        updateButtonStatus(CompareAudioPlayStatus::recording);
    } catch (const std::exception& error) {
        clog(QStringLiteral("_startRecord failed: ") + QString::fromUtf8(error.what()) + '\n');
        if (!self) {
            co_return;
        }
        // Undoes whatever was reached, whether the device check, the path or the recorder threw.
        // The line after the catch clears the processing flag for both outcomes.
        updateButtonStatus(CompareAudioPlayStatus::allEnable);
        isRecording_ = false;
        rebuild();
        services_.toast(QStringLiteral("录音启动失败，请重试"));
    }
    isProcessing_ = false;
}

QCoro::Task<> CompareAudioDesktopPlayer1::stopRecord() {
    if (isProcessing_ || !isRecording_) {
        co_return;
    }
    isProcessing_ = true;
    updateButtonStatus(CompareAudioPlayStatus::allDisable);
    // The button returns to its idle face at once, though it stays disabled until the recorder and
    // the evaluation are done.
    isRecording_ = false;
    rebuild();
    QPointer<CompareAudioDesktopPlayer1> self(this);
    QString path;
    bool failed = false;
    try {
        auto stopping = services_.stopRecord();
        path = (co_await std::move(stopping)).value_or(QString());
    } catch (const std::exception& error) {
        clog(QStringLiteral("_stopRecord failed: ") + QString::fromUtf8(error.what()) + '\n');
        // Carried out of the catch so that one check of the widget comes before all the outcomes.
        failed = true;
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        services_.toast(QStringLiteral("测评失败，请重试"));
    } else if (path.isEmpty()) {
        services_.toast(QStringLiteral("未获取到录音，请重试"));
    } else {
        auto evaluating = evaluate(path);
        co_await std::move(evaluating);
        if (!self) {
            // The status stays as it is until the next player sets it.
            co_return;
        }
    }
    // Reached by failed, empty and evaluated recordings alike, so another attempt is possible
    // after each.
    isProcessing_ = false;
    updateButtonStatus(CompareAudioPlayStatus::allEnable);
}

QCoro::Task<> CompareAudioDesktopPlayer1::evaluate(QString path) {
    QPointer<CompareAudioDesktopPlayer1> self(this);
    auto finishing =
        services_.evaluationRun().finish(std::make_shared<RecordingSteps>(*this, path));
    std::optional<EvaluatedRecording> evaluation = co_await std::move(finishing);
    // No evaluation ends quietly here, because RecordingSteps shows the toasts for a failed reply
    // or a failed run.
    if (!self || !evaluation) {
        co_return;
    }
    // Without scored characters the new file is dropped from view: the user's player keeps its
    // previous audio.
    if (evaluation->chars.empty()) {
        services_.toast(QStringLiteral("未获取到测评结果，请重试"));
        co_return;
    }
    // Both are set before the rebuild, which reads them to give the user's player the new local
    // file without the old cut.
    recordedAudioUrl_ = path;
    isRemote_ = false;
    rebuild();
    co_await mediaDelay(*services_.scheduler, 200, this);
    // The delay is one more wait in which the widget can vanish, so the check is repeated.
    if (!self) {
        co_return;
    }
    services_.fixScores(fields_.dyeWordPin, evaluation->chars);
    if (fields_.onRecordFinished) {
        // The characters are moved out, so this has to follow fixScores, and nothing may read them
        // afterwards.
        fields_.onRecordFinished(std::move(evaluation->chars));
    }
}
