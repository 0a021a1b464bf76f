#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <QCoroTask>

#include "base/desktop_base_page_state_fit.h"
#include "lib_base/route/leave_guard.h"
#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/sentence_learning/sentence_learning_args.h"
#include "page/sentence_800/sentence_learning/sentence_round.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "page/sentence_800/sentence_learning/widgets/practice_action_buttons.h"

struct Sentence800Services;

class Clock;
class CustomText;
class PracticeHeader;
class QHBoxLayout;
class SentenceDisplay;
class _SubmitButton;

// One round of common sentences, read and scored one at a time. Pushed on the opener's
// navigator; it pops itself, or gives way to the round's result page. While it is open the main
// window asks it before leaving its tab (mayLeave).
//
// An answer that arrives after the learner moved on (an evaluation, a mastered or favourite
// toggle) is applied to the sentence it was started for, never to the one shown.
class SentenceLearningPage : public DeskTopBasePageStateFit, public LeaveGuard {
    Q_OBJECT

public:
    // The engine and players of the action buttons, the submission's storage and tools, and the
    // page's clock; each left empty is the program's own.
    struct Services {
        PracticeActionButtons::Services buttons;
        SentenceRoundSubmission::Services submission;
        const Clock* clock = nullptr;
    };

    SentenceLearningPage(const Sentence800Services& sentence, SentenceLearningArgs args,
                         QWidget* parent = nullptr);
    SentenceLearningPage(const Sentence800Services& sentence, SentenceLearningArgs args,
                         Services services, QWidget* parent = nullptr);
    ~SentenceLearningPage() override;

    const SentenceRound& round() const { return round_; }
    const QString& title() const { return title_; }
    const std::vector<sentence800::SentencePracticeSentenceResult>& initialResults() const {
        return initialResults_;
    }
    int currentIndex() const { return _currentIndex; }
    bool showsPinyin() const { return _showPinyin; }
    bool isSubmitting() const { return _isSubmitting; }
    bool hasSubmitted() const { return _hasSubmitted; }
    bool hasPageChanges() const { return _hasPageChanges; }
    bool isRecording() const { return _isRecording; }
    // The colours the shown sentence's characters are drawn in; empty for uncoloured.
    QList<QColor> shownCharColors() const;

    bool _isSentenceCompleted(const QString& sentenceNumber) const;
    bool _allSentencesTested() const;
    bool _canGoToPrevious() const;
    bool _canGoToNext() const;

    // Leaves the page as the learner asked: false while a submission runs or when the learner
    // stays; `external` for a request from outside the page (the main window's tab switch).
    QCoro::Task<bool> _handleLeaveRequested(bool external);
    // A request from outside: the page may submit its round or ask first.
    QCoro::Task<bool> mayLeave() override { return _handleExternalLeaveRequested(); }

    // The controls, for the tests.
    PracticeHeader* header() const { return header_; }
    PracticeActionButtons* actionButtons() const { return actionButtons_; }
    SentenceDisplay* sentenceDisplay() const { return display_; }
    _SubmitButton* submitButton() const { return submitButton_; }
    QWidget* favoriteChip() const { return favoriteChip_; }
    QWidget* masteredChip() const { return masteredChip_; }
    QWidget* pinyinSwitch() const { return pinyinSwitch_; }
    // The tap areas; none while the button is disabled.
    QWidget* previousButton() const { return previousTap_; }
    QWidget* nextButton() const { return nextTap_; }
    QString progressText() const;
    QString favoriteText() const;
    QString masteredText() const;
    // The next button's bubble text; empty when it has none.
    QString nextBubbleText() const;

    // The dye digit's colour: red for "2", orange for "1", else the text colour.
    static QColor _charColorOfDye(const QString& dye);
    // One result per test character of `evaluation`, named after `sentence`'s own characters
    // and syllables.
    static std::vector<sentence800::SentencePracticeCharResult> _buildCharResults(
        const sentence800::SentenceItem& sentence, const SentencePracticeEvaluation& evaluation);

protected:
    QWidget* buildUI() override;
    bool isShowBackBar() const override { return false; }
    bool isContentMargin() const override { return false; }
    bool isScrollable() const override { return false; }

private:
    const Sentence800Services& sentence_;
    void _start();
    void _dispose();
    int64_t nowMs() const;
    sentence800::SentenceItem& _currentSentence() { return round_.sentences[_currentIndex]; }
    const sentence800::SentenceItem& _currentSentence() const {
        return round_.sentences[_currentIndex];
    }
    const sentence800::SentencePracticeSentenceResult* _currentInitialDisplayResult() const;
    int _studyTimeType() const;
    bool _shouldSkipDailyAutoSubmitOnLeave() const;
    bool isDaily() const;

    // Runs a tap's flow as an owned task.
    void startFlow(QCoro::Task<> flow);
    // Awaits the discard of a running recording.
    QCoro::Task<> _recordingGuard();
    void _setRecordingFromButtons();
    QCoro::Task<> _handleEvaluationCompleted(SentencePracticeEvaluation evaluation,
                                             int sentenceIndex);
    void writeEvaluationLines(const sentence800::SentenceItem& sentence,
                              const SentencePracticeEvaluation& evaluation, double average,
                              int64_t times,
                              const std::vector<sentence800::SentencePracticeCharResult>& chars);
    QCoro::Task<> _goToNext();
    QCoro::Task<> _goToPrevious();
    // True when the learner confirms the move to `target` ("下一句" / "上一句").
    QCoro::Task<bool> _showSwitchSentenceConfirmDialog(QString target);
    QCoro::Task<> _handleMasteredTap();
    // The server's final mark; none when the toggle failed, was refused or the page went.
    QCoro::Task<std::optional<bool>> _toggleMastered(int sentenceIndex, bool wanted,
                                                     std::optional<QString> unmarkToast);
    QCoro::Task<> _handleCollectedTap();
    QCoro::Task<> _toggleCollected();
    QCoro::Task<> _handlePinyinTap();
    QCoro::Task<> _handleBackPressed();
    QCoro::Task<bool> _handleExternalLeaveRequested();
    QCoro::Task<bool> _showBackLeaveConfirmDialog();
    QCoro::Task<bool> _exitPractice(bool external);
    QCoro::Task<> _handleSubmitPressed();
    QCoro::Task<> _handleBlockedSubmitPressed();
    QCoro::Task<> _submitPractice(bool finalize, bool showResultPage, bool popWhenDone);
    void _closePage();

    PracticeActionButtons::Sentence _actionSentence() const;
    // Brings every control in line with the state.
    void _refresh();
    void rebuildTopBar();
    void rebuildPanelTop();
    void rebuildNavigation();
    void toast(const QString& message) const;

    SentenceRound round_;
    QString title_;
    std::vector<sentence800::SentencePracticeSentenceResult> initialResults_;
    Services services_;
    const Clock* clock_;

    int _currentIndex = 0;
    bool _showPinyin = true;
    QHash<QString, sentence800::SentencePracticeSentenceResult> _initialDisplayResultMap;
    QHash<QString, QList<QColor>> _initialCharColors;
    QHash<QString, QList<QColor>> _charColors;
    bool _hasPageChanges = false;
    bool _isSubmitting = false;
    bool _hasSubmitted = false;
    bool _isRecording = false;
    bool _isTogglingCollected = false;
    bool _isTogglingMastered = false;

    PracticeHeader* header_ = nullptr;
    CustomText* progress_ = nullptr;
    QHBoxLayout* favoriteSlot_ = nullptr;
    QHBoxLayout* pinyinSlot_ = nullptr;
    QHBoxLayout* panelTopSlot_ = nullptr;
    QHBoxLayout* previousSlot_ = nullptr;
    QHBoxLayout* nextSlot_ = nullptr;
    QPointer<QWidget> favoriteChip_;
    QPointer<QWidget> pinyinSwitch_;
    QPointer<QWidget> masteredChip_;
    QPointer<QWidget> previousTap_;
    QPointer<QWidget> nextTap_;
    QString nextBubble_;
    SentenceDisplay* display_ = nullptr;
    PracticeActionButtons* actionButtons_ = nullptr;
    _SubmitButton* submitButton_ = nullptr;
};
