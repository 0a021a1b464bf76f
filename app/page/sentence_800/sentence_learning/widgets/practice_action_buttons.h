#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QMetaObject>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/sentence_learning/widgets/sentence_practice_evaluation.h"

class Clock;
class ClockedAnimation;
class DelayTimer;
class MediaEngine;
class QVBoxLayout;
class TrainEngine;
class _BorderedImageButton;
class _ImageActionButton;
class _RecordButton;
class _ScoreFeedback;

// The control row under a practice sentence: "标准读音" plays the sentence's reference audio, the
// record button records the learner and has the recording evaluated, "我的读音" plays the
// learner's own audio of the sentence; the score of the shown sentence sits above the row. One
// instance serves the whole learning page: the page gives it each sentence it shows, and it
// keeps the recordings and scores made here per sentence index. Only one of the three runs at a
// time. Destroying it releases its players and timers; a running engine recording is left to
// the page.
class PracticeActionButtons : public QWidget {
    Q_OBJECT
public:
    // The shown sentence and what an earlier round left of it.
    struct Sentence {
        int sentenceIndex = 0;  // in the page's list; the key of the per-sentence memories
        sentence800::SentenceItem sentence;
        std::optional<double> initialScore;
        QString initialAudioUrl;  // empty when none
        // The sentence's span in `initialAudioUrl`; both 0 when there is none.
        int64_t initialAudioStartMs = 0;
        int64_t initialAudioEndMs = 0;
    };

    struct Callbacks {
        // After a recording started (after onRecordingStarted) and when stopping begins.
        std::function<void()> onRecordingStateChanged;
        std::function<void()> onRecordingStarted;
        // When a stop with evaluation or a cancel has run through.
        std::function<void()> onEvaluationFinished;
        // Each successful evaluation, with the index of the sentence it was recorded for;
        // awaited before onEvaluationFinished.
        std::function<QCoro::Task<>(SentencePracticeEvaluation, int sentenceIndex)>
            onEvaluationCompleted;
    };

    // The engine, the players with their clock and the wall clock of the file names.
    struct Services {
        std::shared_ptr<TrainEngine> engine;  // the context's engine when null
        MediaEnvironment media;               // the program's players when it has no engines
        const Clock* clock = nullptr;         // the machine's when null
    };

    static constexpr int kMinRecordingMs = 800;
    static constexpr int kBlinkMs = 200;
    static constexpr int kStandardLoadLimitMs = 5000;
    static constexpr int kRippleMs = 1600;
    static constexpr int kQuestionType = 2;

    PracticeActionButtons(Sentence sentence, Callbacks callbacks, QWidget* parent = nullptr);
    PracticeActionButtons(Sentence sentence, Callbacks callbacks, Services services,
                          QWidget* parent = nullptr);
    ~PracticeActionButtons() override;

    bool isRecording() const { return isRecording_; }
    // Cancels a running recording without evaluating it; true in every case.
    QCoro::Task<bool> discardCurrentEvaluation();
    // The page shows another sentence (or the same one anew): a new index stops both audios,
    // leaves the recording and evaluating states and shows the new sentence's memories.
    void setSentence(Sentence sentence);
    const Sentence& sentence() const { return sentence_; }

    // What the row shows, for the page's tests and this one's.
    bool isEvaluating() const { return _isEvaluating; }
    bool isStandardPlaying() const { return _isStandardPlaying; }
    bool isMyPlaying() const { return _isMyPlaying; }
    std::optional<double> shownScore() const;
    _ScoreFeedback* scoreFeedback() const { return scoreFeedback_; }
    _BorderedImageButton* standardButton() const { return standardButton_; }
    _RecordButton* recordButton() const { return recordButton_; }
    _ImageActionButton* myAudioButton() const { return myAudioButton_; }

    // The reference audio's address on the content host; none without a sentence number.
    static std::optional<QString> standardAudioUrl(const QString& sentenceNumber);
    // The engine's reference text of a sentence.
    static QString _buildRefText(const sentence800::SentenceItem& sentence);

private:
    class RecordingSteps;

    QCoro::Task<> _onRecordTap();
    void _startRecording();
    QCoro::Task<> _stopRecording(bool cancel);
    // Scores the recording of the sentence at `sentenceIndex` and keeps its score and audio.
    QCoro::Task<> _evaluateRecording(int sentenceIndex, QString recordingPath,
                                     std::shared_ptr<TrainEngine> engine);
    // The common start of both audio taps: ignored while one is handled or while evaluating,
    // and a running recording discarded first; false when the tap goes no further.
    QCoro::Task<bool> _beginAudioTap();
    QCoro::Task<> _onStandardTap();
    QCoro::Task<> _onMyPronunciationTap();
    void _stopStandardPlaying();
    void _stopMyPlaying();
    void _stopAll();
    void _restoreInitialSentenceState();
    void _disposePlayback();
    void _disposeStandardPlayer();
    void onStandardState(uint64_t token);
    bool _hasInitialAudioSegment() const;
    bool _hasAnyPlayableAudio() const;
    void toast(const QString& message) const;
    void notify(const std::function<void()>& callback) const;
    void refresh();

    Sentence sentence_;
    Callbacks callbacks_;
    std::shared_ptr<TrainEngine> engine_;
    MediaEnvironment media_;
    const Clock* clock_;

    bool isRecording_ = false;
    bool _isEvaluating = false;
    bool _isProcessing = false;
    bool _isTapHandling = false;
    // The audio tap flow that holds `_isTapHandling`; an older one leaves it alone.
    uint64_t tapTicket_ = 0;
    // Advances with each sentence change, so that a flow of the sentence before leaves the
    // new sentence's flags alone.
    uint64_t sentenceGeneration_ = 0;
    std::optional<qint64> _recordStartTime;  // on the media clock
    std::optional<QString> _currentAudioPath;
    std::map<int, QString> _audioByIndex;
    std::map<int, double> _scoreByIndex;

    bool _isStandardPlaying = false;
    bool _standardBlinkOn = true;
    // Advances with each start, its load limit and each stop: the events, the load limit and
    // the load of an older start do nothing.
    uint64_t _standardPlayToken = 0;
    bool _standardStarted = false;
    std::unique_ptr<MediaEngine> standardPlayer_;
    QMetaObject::Connection standardStateSubscription_;
    std::unique_ptr<DelayTimer> standardBlinkTimer_;

    bool _isMyPlaying = false;
    bool _myBlinkOn = true;
    // Advances with each stop of the own audio: a load it overtook does not play, and the span
    // end of an earlier play does nothing.
    uint64_t myPlayGeneration_ = 0;
    std::unique_ptr<MediaEngine> myPlayer_;
    QMetaObject::Connection myCompletionSubscription_;
    std::unique_ptr<DelayTimer> myBlinkTimer_;

    std::unique_ptr<ClockedAnimation> _rippleController;

    QVBoxLayout* feedbackArea_ = nullptr;
    _ScoreFeedback* scoreFeedback_ = nullptr;
    _BorderedImageButton* standardButton_ = nullptr;
    _RecordButton* recordButton_ = nullptr;
    _ImageActionButton* myAudioButton_ = nullptr;
};
