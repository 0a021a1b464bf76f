/*
 * Turns a stopped recording into a scored paper, or into the speech-error dialog. The steps work
 * on the page's private state and hold the page by QPointer, because it can be destroyed while an
 * answer is awaited.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_ai_recording_steps.h"

#include <utility>

#include "framework/task_set.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_rules.h"
#include "utils/clog.h"
#include "utils/file_utils.h"
#include "utils/test/train_engine.h"

_RklTestAiPage::RecordingSteps::RecordingSteps(_RklTestAiPage& page) : self_(&page) {}

QCoro::Task<EngineReply> _RklTestAiPage::RecordingSteps::answer(TrainEngine& engine) {
    EngineReply reply;
    if (self_->recording_) {
        // Cleared before the await, so a second stop meanwhile does not ask the engine again.
        self_->recording_ = false;
        try {
            auto stopping = engine.stopRecord();
            reply = co_await std::move(stopping);
        } catch (const std::exception& error) {
            // The "Error: " prefix is what isEngineResultError looks for, so a throw takes the
            // path of an engine error.
            reply = EngineReply::read(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
        }
    }
    // The page may have gone during the await, and aiPaper_ is read through it below.
    if (!self_ || rkl_test::isEngineResultError(reply)) {
        co_return reply;
    }
    const QString onlineUrl = engine.getAudioOnlineUrl();
    if (!onlineUrl.isEmpty()) {
        auto downloading =
            FileUtils::downloadSingleFile(QStringLiteral("mp3"), self_->aiPaper_->id, onlineUrl);
        co_await std::move(downloading);
    }
    co_return reply;
}

bool _RklTestAiPage::RecordingSteps::wanted() const {
    return bool(self_);
}

bool _RklTestAiPage::RecordingSteps::answered(const EngineReply& reply) {
    if (rkl_test::isEngineResultError(reply)) {
        clog(QStringLiteral("rkl stopRecording engine result error: ") + reply.text());
        self_->handleStopRecordingError();
        return false;
    }
    return true;
}

QCoro::Task<void> _RklTestAiPage::RecordingSteps::storeAttempt(EvaluatedRecording evaluation) {
    _RklTestAiPage& page = *self_;
    // Scoring comes before the reset, while elapsedMs_ still holds the reading time.
    page.scoreResult(std::move(evaluation.chars));
    page.testStatus_ = 0;
    page.elapsedMs_ = 0;
    page.refreshBottomRow();
    // The save is handed to the task set and not awaited.
    page.courses_.tasks.start(page.saveResult());
    co_return;
}

void _RklTestAiPage::RecordingSteps::settled(std::exception_ptr failure) {
    if (!failure || !self_) {
        return;
    }
    clog(QStringLiteral("rkl stopRecording result unreadable: ") + failureText(std::move(failure)));
    self_->handleStopRecordingError();
}
