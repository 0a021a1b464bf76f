#include "page/sentence_800/sentence_learning/widgets/practice_action_buttons.h"

#include <chrono>
#include <exception>
#include <utility>

#include <QHBoxLayout>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>

#include "base/base_audio_player_state.h"
#include "config/size_extension.h"
#include "framework/service_settings.h"
#include "framework/task_set.h"
#include "lib_audio_record/media_engine.h"
#include "lib_base/animation/clocked_animation.h"
#include "page/sentence_800/sentence_learning/widgets/bordered_image_button.h"
#include "page/sentence_800/sentence_learning/widgets/image_action_button.h"
#include "page/sentence_800/sentence_learning/widgets/record_button.h"
#include "page/sentence_800/sentence_learning/widgets/score_feedback.h"
#include "utils/clock.h"
#include "utils/console_print.h"
#include "utils/file_utils.h"
#include "utils/string_utils.h"
#include "utils/test/context_train_engine.h"
#include "utils/toast_utils.h"
#include "widget/text/delay_timer.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr int kActionToastSeconds = 2;
constexpr QRgb kActionStandardGreen = 0xFF22D77D;
constexpr qreal kActionFeedbackHeight = 44;
constexpr qreal kActionRowSpacing = 36;

const char* const kActionExactPlaying = "assets/image/sentence/zcjy_ic_exact_p1.png";
const char* const kActionExactIdle = "assets/image/sentence/zcjy_ic_exact_p2.png";
const char* const kActionMyBackground = "assets/image/sentence/zcjy_ic_myrecord_bg.png";
const char* const kActionMyUnread = "assets/image/sentence/zcjy_ic_myrecord_unread.png";
const char* const kActionMyPlaying = "assets/image/sentence/zcjy_ic_myrecord_p1.png";
const char* const kActionMyIdle = "assets/image/sentence/zcjy_ic_myrecord_n.png";

void actionLog(const QString& line) {
    printToConsole(QStringLiteral("[sentence800] ") + line);
}

QString actionError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

}  // namespace

PracticeActionButtons::PracticeActionButtons(Sentence sentence, Callbacks callbacks,
                                             QWidget* parent)
    : PracticeActionButtons(std::move(sentence), std::move(callbacks), Services{}, parent) {}

PracticeActionButtons::PracticeActionButtons(Sentence sentence, Callbacks callbacks,
                                             Services services, QWidget* parent)
    : QWidget(parent),
      sentence_(std::move(sentence)),
      callbacks_(std::move(callbacks)),
      engine_(services.engine ? std::move(services.engine) : contextTrainEngine()),
      media_(services.media.engines ? std::move(services.media) : MediaEnvironment::system()),
      clock_(services.clock ? services.clock : &Clock::system()) {
    if (!media_.scheduler) {
        media_.scheduler = &MediaScheduler::system();
    }
    MediaScheduler& scheduler = *media_.scheduler;
    const QPointer<PracticeActionButtons> self(this);
    standardBlinkTimer_ = std::make_unique<DelayTimer>(
        scheduler, this, std::chrono::milliseconds(kBlinkMs), true, [this] {
            _standardBlinkOn = !_standardBlinkOn;
            refresh();
        });
    myBlinkTimer_ = std::make_unique<DelayTimer>(scheduler, this,
                                                 std::chrono::milliseconds(kBlinkMs), true, [this] {
                                                     _myBlinkOn = !_myBlinkOn;
                                                     refresh();
                                                 });
    _rippleController =
        std::make_unique<ClockedAnimation>(kRippleMs, ClockedAnimation::linear, scheduler);

    auto* feedback = new QWidget;
    feedback->setFixedHeight(setWidthPx(kActionFeedbackHeight));
    feedbackArea_ = new QVBoxLayout(feedback);
    feedbackArea_->setContentsMargins(0, 0, 0, 0);

    const auto start = [self](QCoro::Task<> (PracticeActionButtons::*flow)()) {
        return [self, flow] {
            if (self) {
                self->media_.tasks->start((self.data()->*flow)());
            }
        };
    };
    standardButton_ = new _BorderedImageButton(QStringLiteral("标准读音"), kActionStandardGreen,
                                               QString::fromLatin1(kActionExactIdle),
                                               start(&PracticeActionButtons::_onStandardTap));
    recordButton_ = new _RecordButton(*_rippleController, scheduler,
                                      start(&PracticeActionButtons::_onRecordTap));
    myAudioButton_ =
        new _ImageActionButton(QStringLiteral("我的读音"), QString::fromLatin1(kActionMyUnread), {},
                               start(&PracticeActionButtons::_onMyPronunciationTap));

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kActionRowSpacing));
    row->addStretch();
    // Bottom-aligned, the labels line up and so do the three icons' centres.
    row->addWidget(standardButton_, 0, Qt::AlignBottom);
    row->addWidget(recordButton_, 0, Qt::AlignBottom);
    row->addWidget(myAudioButton_, 0, Qt::AlignBottom);
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(8));
    layout->addWidget(feedback);
    layout->addLayout(row);

    _restoreInitialSentenceState();
    refresh();
}

PracticeActionButtons::~PracticeActionButtons() {
    _disposePlayback();
    // The record button listens to the ring controller, which goes with the members.
    delete recordButton_;
    recordButton_ = nullptr;
    _rippleController->stop();
}

std::optional<double> PracticeActionButtons::shownScore() const {
    const auto found = _scoreByIndex.find(sentence_.sentenceIndex);
    return found == _scoreByIndex.end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<QString> PracticeActionButtons::standardAudioUrl(const QString& sentenceNumber) {
    const QString number = sentenceNumber.trimmed();
    if (number.isEmpty()) {
        return std::nullopt;
    }
    // The number is one path segment, whatever it holds.
    return serviceSettings().contentBase + QStringLiteral("zelTest/sentence/audio/") +
           QString::fromLatin1(QUrl::toPercentEncoding(number)) + QStringLiteral(".mp3");
}

QString PracticeActionButtons::_buildRefText(const sentence800::SentenceItem& sentence) {
    const QString evaluation = sentence.evaluationText();
    if (!evaluation.isEmpty()) {
        return evaluation;
    }
    if (!sentence.sentenceWithPinyin.isEmpty()) {
        const QString subtitle = StringUtils::processSubtitle(sentence.sentenceWithPinyin);
        if (!subtitle.isEmpty()) {
            return subtitle;
        }
    }
    return sentence.sentence;
}

bool PracticeActionButtons::_hasInitialAudioSegment() const {
    return !sentence_.initialAudioUrl.isEmpty() &&
           sentence_.initialAudioStartMs < sentence_.initialAudioEndMs;
}

bool PracticeActionButtons::_hasAnyPlayableAudio() const {
    return _audioByIndex.count(sentence_.sentenceIndex) > 0 || _hasInitialAudioSegment();
}

void PracticeActionButtons::toast(const QString& message) const {
    toastUtils().show(message, kActionToastSeconds);
}

void PracticeActionButtons::notify(const std::function<void()>& callback) const {
    if (callback) {
        callback();
    }
}

void PracticeActionButtons::refresh() {
    const std::optional<double> score = shownScore();
    const bool feedbackChanged =
        score.has_value() != (scoreFeedback_ != nullptr) ||
        (score && scoreFeedback_->displayed() != _ScoreFeedback::displayedScore(*score));
    if (feedbackChanged) {
        delete scoreFeedback_;
        scoreFeedback_ = nullptr;
        if (score) {
            scoreFeedback_ = new _ScoreFeedback(*score);
            feedbackArea_->addWidget(scoreFeedback_, 0, Qt::AlignCenter);
        }
    }
    standardButton_->setImage(QString::fromLatin1(
        _isStandardPlaying && _standardBlinkOn ? kActionExactPlaying : kActionExactIdle));
    recordButton_->setState(isRecording_, _isEvaluating);
    const bool playable = _hasAnyPlayableAudio();
    QStringList overlays;
    if (playable) {
        overlays << QString::fromLatin1(_isMyPlaying && _myBlinkOn ? kActionMyPlaying
                                                                   : kActionMyIdle);
    }
    myAudioButton_->setImages(QString::fromLatin1(playable ? kActionMyBackground : kActionMyUnread),
                              overlays);
}

void PracticeActionButtons::setSentence(Sentence sentence) {
    const bool changed = sentence.sentenceIndex != sentence_.sentenceIndex;
    sentence_ = std::move(sentence);
    if (changed) {
        _stopAll();
        const auto audio = _audioByIndex.find(sentence_.sentenceIndex);
        _currentAudioPath =
            audio == _audioByIndex.end() ? std::nullopt : std::optional<QString>(audio->second);
        _restoreInitialSentenceState();
    }
    refresh();
}

void PracticeActionButtons::_restoreInitialSentenceState() {
    if (_scoreByIndex.count(sentence_.sentenceIndex) > 0) {
        return;
    }
    if (sentence_.initialScore && *sentence_.initialScore > 0) {
        _scoreByIndex[sentence_.sentenceIndex] = *sentence_.initialScore;
    } else {
        _scoreByIndex.erase(sentence_.sentenceIndex);
    }
}

void PracticeActionButtons::_stopAll() {
    _stopStandardPlaying();
    _stopMyPlaying();
    ++sentenceGeneration_;
    isRecording_ = false;
    _isEvaluating = false;
    _isProcessing = false;
    _rippleController->reset();
}

QCoro::Task<bool> PracticeActionButtons::discardCurrentEvaluation() {
    if (isRecording_) {
        co_await _stopRecording(true);
    }
    co_return true;
}

QCoro::Task<> PracticeActionButtons::_onRecordTap() {
    if (_isProcessing) {
        toast(QStringLiteral("正在处理录音结果，请稍候"));
        co_return;
    }
    if (_isEvaluating) {
        toast(QStringLiteral("正在测评，请稍候"));
        co_return;
    }
    if (isRecording_) {
        co_await _stopRecording(false);
        co_return;
    }
    _isProcessing = true;
    _stopStandardPlaying();
    _stopMyPlaying();
    _startRecording();
    _isProcessing = false;
}

void PracticeActionButtons::_startRecording() {
    try {
        _recordStartTime = media_.scheduler->nowMs();
        const qint64 epochMs =
            std::chrono::duration_cast<std::chrono::milliseconds>(clock_->now().time_since_epoch())
                .count();
        // The app's own owner-only folder: the shared temporary folder would let other users
        // read the recording or plant a file under its name.
        _currentAudioPath =
            FileUtils::tmpAudioFilePath() +
            QStringLiteral("sentence_%1_%2.mp3").arg(sentence_.sentenceIndex).arg(epochMs);
        engine_->startRecord(_buildRefText(sentence_.sentence), *_currentAudioPath, kQuestionType);
        isRecording_ = true;
        _rippleController->repeat();
        refresh();
        notify(callbacks_.onRecordingStarted);
        notify(callbacks_.onRecordingStateChanged);
    } catch (const std::exception& error) {
        actionLog(QStringLiteral("startRecord error: ") + actionError(error));
        toast(QStringLiteral("开始录音失败"));
    }
}

QCoro::Task<> PracticeActionButtons::_stopRecording(bool cancel) {
    if (!isRecording_) {
        co_return;
    }
    if (!cancel && _recordStartTime &&
        media_.scheduler->nowMs() - *_recordStartTime < kMinRecordingMs) {
        toast(QStringLiteral("录音时间太短"));
        co_return;
    }
    const QPointer<PracticeActionButtons> self(this);
    // The recording belongs to the sentence shown now, whatever is shown when it is scored.
    const int index = sentence_.sentenceIndex;
    const uint64_t generation = sentenceGeneration_;
    const QString recordingPath = _currentAudioPath.value_or(QString());
    const std::shared_ptr<TrainEngine> engine = engine_;
    _isProcessing = true;
    isRecording_ = false;
    _isEvaluating = !cancel;
    _rippleController->reset();
    refresh();
    notify(callbacks_.onRecordingStateChanged);
    // A std::function, not a lambda's own type: the coroutine frame keeps it.
    const std::function<bool()> sameSentence = [&self, generation] {
        return self && self->sentenceGeneration_ == generation;
    };

    if (cancel) {
        try {
            co_await engine->cancelRecord();
        } catch (const std::exception& error) {
            actionLog(QStringLiteral("cancelRecord threw: ") + actionError(error));
        }
        if (!self) {
            co_return;
        }
        if (sameSentence()) {
            _isProcessing = false;
        }
        notify(callbacks_.onEvaluationFinished);
        co_return;
    }

    auto evaluating = _evaluateRecording(index, recordingPath, engine);
    co_await std::move(evaluating);
    if (!self) {
        co_return;
    }
    if (sameSentence()) {
        _isProcessing = false;
        _isEvaluating = false;
        refresh();
    }
}

QCoro::Task<bool> PracticeActionButtons::_beginAudioTap() {
    if (_isTapHandling) {
        co_return false;
    }
    if (_isEvaluating) {
        toast(QStringLiteral("正在测评"));
        co_return false;
    }
    if (isRecording_) {
        const QPointer<PracticeActionButtons> self(this);
        co_await discardCurrentEvaluation();
        co_return bool(self);
    }
    co_return true;
}

QCoro::Task<> PracticeActionButtons::_onStandardTap() {
    const QPointer<PracticeActionButtons> self(this);
    if (!co_await _beginAudioTap() || !self) {
        co_return;
    }
    if (_isStandardPlaying) {
        _stopStandardPlaying();
        co_return;
    }
    const std::optional<QString> url = standardAudioUrl(sentence_.sentence.sentenceNumber);
    if (!url) {
        toast(QStringLiteral("当前句子暂无标准读音"));
        co_return;
    }
    _isTapHandling = true;
    const uint64_t ticket = ++tapTicket_;
    const uint64_t token = ++_standardPlayToken;
    _standardStarted = false;
    bool failed = false;
    try {
        _stopMyPlaying();
        _disposeStandardPlayer();
        standardPlayer_ = media_.engines();
        standardStateSubscription_ = connect(standardPlayer_.get(), &MediaEngine::stateChanged,
                                             this, [this, token] { onStandardState(token); });
        // The limit covers the load as well: a source that never loads ends like one that never
        // plays. Stopping or starting anew advances the token, which cancels it.
        media_.scheduler->singleShot(kStandardLoadLimitMs, this, [this, token] {
            if (token != _standardPlayToken || _standardStarted) {
                return;
            }
            ++_standardPlayToken;
            _isTapHandling = false;
            _stopStandardPlaying();
            toast(QStringLiteral("当前句子暂无标准读音"));
        });
        MediaSource source{MediaSource::Kind::url, *url};
        co_await standardPlayer_->load(std::move(source));
        if (self && token == _standardPlayToken) {
            _isStandardPlaying = true;
            refresh();
            standardBlinkTimer_->start();
            standardPlayer_->play();
        }
    } catch (const std::exception& error) {
        actionLog(QStringLiteral("play standard audio error: ") + actionError(error));
        failed = true;
    }
    if (!self) {
        co_return;
    }
    // A newer start or a stop has taken over from a load that failed on its way out.
    if (failed && token == _standardPlayToken) {
        _stopStandardPlaying();
        toast(QStringLiteral("当前句子暂无标准读音"));
    }
    if (ticket == tapTicket_) {
        _isTapHandling = false;
    }
}

void PracticeActionButtons::onStandardState(uint64_t token) {
    if (token != _standardPlayToken || !standardPlayer_) {
        return;
    }
    if (standardPlayer_->processingState() == MediaProcessingState::completed) {
        _stopStandardPlaying();
        return;
    }
    const AudioPlayerState state = audioPlayerStateOf(standardPlayer_->playbackState());
    if (state == AudioPlayerState::playing) {
        // The load limit does nothing once the audio has started.
        _standardStarted = true;
    } else if (state != AudioPlayerState::paused && _isStandardPlaying) {
        _stopStandardPlaying();
    }
}

QCoro::Task<> PracticeActionButtons::_onMyPronunciationTap() {
    const QPointer<PracticeActionButtons> self(this);
    if (!co_await _beginAudioTap() || !self) {
        co_return;
    }
    const auto recorded = _audioByIndex.find(sentence_.sentenceIndex);
    const bool whole = recorded != _audioByIndex.end();
    const QString source = whole                       ? recorded->second
                           : _hasInitialAudioSegment() ? sentence_.initialAudioUrl
                                                       : QString();
    if (source.isEmpty()) {
        toast(QStringLiteral("当前句子尚未录音"));
        co_return;
    }
    if (_isMyPlaying) {
        _stopMyPlaying();
        co_return;
    }
    _isTapHandling = true;
    const uint64_t ticket = ++tapTicket_;
    const int64_t startMs = whole ? 0 : sentence_.initialAudioStartMs;
    const int64_t endMs = whole ? 0 : sentence_.initialAudioEndMs;
    try {
        _stopStandardPlaying();
        _isMyPlaying = true;
        const uint64_t generation = myPlayGeneration_;
        refresh();
        myBlinkTimer_->start();
        if (!myPlayer_) {
            myPlayer_ = media_.engines();
        }
        disconnect(myCompletionSubscription_);
        myCompletionSubscription_ =
            connect(myPlayer_.get(), &MediaEngine::stateChanged, this,
                    [this](MediaPlaybackState, MediaProcessingState processing) {
                        if (processing == MediaProcessingState::completed && _isMyPlaying) {
                            _stopMyPlaying();
                        }
                    });
        MediaSource media{source.startsWith(QStringLiteral("http")) ? MediaSource::Kind::url
                                                                    : MediaSource::Kind::file,
                          source};
        co_await myPlayer_->load(std::move(media));
        if (self && generation == myPlayGeneration_) {
            if (startMs > 0) {
                myPlayer_->seek(startMs);
            }
            myPlayer_->play();
            if (endMs - startMs > 0) {
                // Any stop advances the generation, which cancels this span end.
                media_.scheduler->singleShot(endMs - startMs, this, [this, generation] {
                    if (generation == myPlayGeneration_) {
                        _stopMyPlaying();
                    }
                });
            }
        }
    } catch (const std::exception& error) {
        actionLog(QStringLiteral("play my audio error: ") + actionError(error));
        if (self) {
            _stopMyPlaying();
        }
    }
    if (self && ticket == tapTicket_) {
        _isTapHandling = false;
    }
}

void PracticeActionButtons::_stopStandardPlaying() {
    standardBlinkTimer_->cancel();
    _standardStarted = false;
    ++_standardPlayToken;
    if (standardPlayer_) {
        try {
            standardPlayer_->stop();
        } catch (const std::exception& error) {
            actionLog(QStringLiteral("stop standard audio error: ") + actionError(error));
        }
    }
    const bool wasPlaying = _isStandardPlaying;
    _isStandardPlaying = false;
    _standardBlinkOn = true;
    if (wasPlaying) {
        refresh();
    }
}

void PracticeActionButtons::_stopMyPlaying() {
    myBlinkTimer_->cancel();
    ++myPlayGeneration_;
    if (myPlayer_) {
        try {
            myPlayer_->stop();
        } catch (const std::exception& error) {
            actionLog(QStringLiteral("stop my audio error: ") + actionError(error));
        }
    }
    const bool wasPlaying = _isMyPlaying;
    _isMyPlaying = false;
    _myBlinkOn = true;
    if (wasPlaying) {
        refresh();
    }
}

void PracticeActionButtons::_disposeStandardPlayer() {
    disconnect(standardStateSubscription_);
    if (standardPlayer_) {
        standardPlayer_->stop();
        // A load still pending fails once the player has gone, on a later turn, when the flow
        // that started it finds its token stale.
        standardPlayer_.release()->deleteLater();
    }
}

void PracticeActionButtons::_disposePlayback() {
    // The load limit and the span end die with their context, this object; the tokens cancel
    // them already.
    ++_standardPlayToken;
    ++myPlayGeneration_;
    standardBlinkTimer_->cancel();
    myBlinkTimer_->cancel();
    _disposeStandardPlayer();
    disconnect(myCompletionSubscription_);
    if (myPlayer_) {
        myPlayer_->stop();
        myPlayer_.release()->deleteLater();
    }
    _isStandardPlaying = false;
    _isMyPlaying = false;
}
