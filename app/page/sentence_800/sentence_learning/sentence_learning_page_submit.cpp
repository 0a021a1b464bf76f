/*
 * Runs the two ways out of a learning round, leaving and handing in, as coroutines that share one
 * submission. A leave request waits for the recording guard, asks the learner, and then closes the
 * page or submits; the submit button goes to the same submission without the question.
 * _isSubmitting keeps a second leave or submission out while one runs. The page can be destroyed
 * during a wait, so a QPointer is checked wherever members are used afterwards.
 */
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

#include "lib_base/route/get_route.h"
#include "lib_base/route/navigator.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "utils/clock.h"

using sentence800::SentencePracticeSentenceResult;

// Leaving the round and submitting it: the confirmations, the upload and the result page.

QCoro::Task<> SentenceLearningPage::_handleBackPressed() {
    co_await _handleLeaveRequested(false);
}

QCoro::Task<bool> SentenceLearningPage::_handleExternalLeaveRequested() {
    co_return co_await _handleLeaveRequested(true);
}

QCoro::Task<bool> SentenceLearningPage::_showBackLeaveConfirmDialog() {
    const std::optional<bool> answer = co_await SentenceConfirmDialog::show(
        this, QStringLiteral("继续练习"),
        isDaily() ? QStringLiteral("建议完成当日 20 句练习，记录学习打卡")
                  : QStringLiteral("本次属于自由练习，不生成正式记录"),
        QStringLiteral("离开当前页面，本次录音将清空"), QStringLiteral("离开"));
    // Only "离开" leaves; "继续练习" and the close icon stay.
    co_return answer == false;
}

// True tells the caller that it may go on leaving, false that the page stays. A page destroyed
// during a wait gives true, as nothing is left to hold the caller back.
QCoro::Task<bool> SentenceLearningPage::_handleLeaveRequested(bool external) {
    if (_isSubmitting) {
        co_return false;
    }
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return true;
    }
    _isRecording = false;
    const bool leave = co_await _showBackLeaveConfirmDialog();
    if (!self) {
        co_return true;
    }
    if (!leave) {
        co_return false;
    }
    co_return co_await _exitPractice(external);
}

QCoro::Task<bool> SentenceLearningPage::_exitPractice(bool external) {
    // A daily round that is incomplete, or that the skip check exempts, closes without an upload;
    // a complete one is submitted with its result page. Free practice sends what was read and
    // leaves the closing to _submitPractice.
    if (isDaily()) {
        if (!_allSentencesTested() || _shouldSkipDailyAutoSubmitOnLeave()) {
            _closePage();
            co_return true;
        }
        // The result page takes this page's place: the main window stays to show it.
        co_await _submitPractice(true, true, false);
        co_return !external;
    }
    co_await _submitPractice(_allSentencesTested(), false, true);
    co_return true;
}

QCoro::Task<> SentenceLearningPage::_handleSubmitPressed() {
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self || !_allSentencesTested()) {
        co_return;
    }
    co_await _submitPractice(true, true, false);
}

QCoro::Task<> SentenceLearningPage::_handleBlockedSubmitPressed() {
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return;
    }
    _isRecording = false;
    co_await SentenceConfirmDialog::show(this, QStringLiteral("我知道了"),
                                         QStringLiteral("需要完成今日全部 ") +
                                             QString::number(round_.sentences.size()) +
                                             QStringLiteral(" 句朗读后，才可提交。"),
                                         QStringLiteral("暂时无法提交"), std::nullopt);
}

QCoro::Task<> SentenceLearningPage::_submitPractice(bool finalize, bool showResultPage,
                                                    bool popWhenDone) {
    // A submitted round passes again only with popWhenDone; without that exception the leave path
    // of free practice would end here and the page would stay open.
    if (_isSubmitting || (_hasSubmitted && !popWhenDone)) {
        co_return;
    }
    std::vector<SentencePracticeSentenceResult> results =
        finalize ? SentenceRoundSubmission::_buildFinalizeResults(round_, *clock_)
                 : SentenceRoundSubmission::_exitUploadResults(round_);
    if (results.empty()) {
        if (popWhenDone) {
            _closePage();
        }
        co_return;
    }
    // Set before the upload is awaited, so that a press in the meantime is turned away above.
    // run() takes the round by value, so later changes to round_ do not reach the upload.
    _isSubmitting = true;
    _refresh();
    const QPointer<SentenceLearningPage> self(this);
    const SentenceRoundSubmission submission(services_.submission);
    const SentenceRoundSubmissionOutcome outcome =
        co_await submission.run(round_, std::move(results));
    if (!self) {
        co_return;
    }
    _isSubmitting = false;
    _refresh();
    using Kind = SentenceRoundSubmissionOutcome::Kind;
    // A queued or failed outcome leaves the page open, and with _isSubmitting cleared the round
    // can be submitted again.
    if (outcome.kind == Kind::submitted) {
        _hasSubmitted = true;
        if (showResultPage) {
            Route* route = Route::of(this);
            // The result page takes over only while this page is still the current route.
            if (route && route->navigator() && route->isCurrent()) {
                route->navigator()->pushReplacement(getRoute(
                    {}, new PracticeResultPage(
                            sentence_, SentenceRoundSubmission::resultPageArgs(outcome, round_))));
            }
        } else if (popWhenDone) {
            _closePage();
        }
    } else if (outcome.kind == Kind::preparationFailed && popWhenDone) {
        _closePage();
    }
}

void SentenceLearningPage::_closePage() {
    Route::popIfCurrent(this);
}
