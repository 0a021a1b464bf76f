/*
 * Turns the engine's answer for a recorded section into a stored recording and marked lines. The
 * section and path are fixed at construction, so the result lands on that section whichever page
 * is shown later. answered() stores the recording and decides from the reply whether there is
 * something to mark. scoredChars() has to run before storeAttempt(), because it fills the scoring
 * context that storeAttempt() dereferences. A refused reply or a failed marking resets the section
 * through the logic.
 */
#include "new/pages/exam/course/word_character_practice/word_character_practice_recording_steps.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "entity/test_subject.h"
#include "generated/json/base/bounded_json.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/test/train_engine.h"
#include "utils/toast_utils.h"

namespace {

const QString kSectionEvaluationFailed = QStringLiteral("评测失败，请重试");

// The result as a JSON object; none for an engine error or a text that is no object.
std::optional<nlohmann::json> sectionResultObject(const EngineReply& reply) {
    if (reply.failed()) {
        return std::nullopt;
    }
    nlohmann::json parsed = BoundedJson::tryParse<nlohmann::json>(reply.json().toStdString());
    // A text such as "[1]" is valid JSON but no object, and is refused like an engine error.
    if (!parsed.is_object()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace

WordCharacterPracticeLogic::RecordingSteps::RecordingSteps(WordCharacterPracticeLogic& logic,
                                                           int section, QString path)
    : self_(&logic), section_(section), path_(std::move(path)) {}

QCoro::Task<EngineReply> WordCharacterPracticeLogic::RecordingSteps::answer(TrainEngine& engine) {
    try {
        auto stopping = engine.stopRecord();
        EngineReply reply = co_await std::move(stopping);
        co_return reply;
    } catch (const std::exception& error) {
        clog(QStringLiteral("word practice stopRecord error: ") + QString::fromUtf8(error.what()));
        // The exception becomes a reply text, so answered() handles a failed stop in the same way
        // as a failure the engine reports itself.
        co_return EngineReply::read(QStringLiteral("Error: ") + QString::fromUtf8(error.what()));
    }
}

bool WordCharacterPracticeLogic::RecordingSteps::wanted() const {
    return bool(self_);
}

bool WordCharacterPracticeLogic::RecordingSteps::answered(const EngineReply& reply) {
    WordCharacterPracticeState& state = *self_->state_;
    // An empty reply or the literal "null" is not treated as a failure: there is no object to
    // read, yet the recording is still kept below.
    const bool empty = reply.text().isEmpty() || reply.text() == u"null";
    const std::optional<nlohmann::json> object = empty ? std::nullopt : sectionResultObject(reply);
    if (!empty && !object) {
        clog(QStringLiteral("word practice evaluation failed: ") + reply.text().left(200));
        toastUtils().show(kSectionEvaluationFailed);
        self_->resetSection(section_);
        return false;
    }
    // An empty path means none was named when recording stopped. If the reply has no "audioUrl",
    // the path stays empty.
    if (path_.isEmpty() && object) {
        path_ = QString::fromStdString(object->value("audioUrl", std::string()));
    }
    // Stored under the recorded section even if the page has moved on; pageChanged() picks it up
    // when the learner returns.
    state.mergedFilePath[section_] = path_;
    if (state.pageIndex.value() == section_) {
        state.controller.setRecordPath(path_);
        state.showTip.set(true);
    }
    // storeAttempt() indexes resultMap with this position, so one past the end must answer false:
    // with 3 sections, 2 passes and 3 does not.
    return section_ < int(state.resultMap.size());
}

std::vector<TestChar> WordCharacterPracticeLogic::RecordingSteps::scoredChars(
    const EngineReply& reply, const KtOnlineParamModel&) {
    // Kept in the member so that storeAttempt() works with the same context as the character
    // scores.
    scoring_ = ScoringContext::current(self_->preferences_);
    return EvaluationRun::scoredChars(reply, *scoring_->engine);
}

QCoro::Task<void> WordCharacterPracticeLogic::RecordingSteps::storeAttempt(
    EvaluatedRecording evaluation) {
    WordCharacterPracticeState& state = *self_->state_;
    TestSubjectSetup setup;
    setup.encode = 100;
    setup.type = 1;
    setup.count = 1;
    setup.amountPerPar = 0;
    setup.auFormat = QStringLiteral("mp3");
    setup.dwps = state.resultMap[size_t(section_)].second;
    TestSubject subject(setup);
    subject.score =
        subject.overSub(evaluation.chars, scoring_->inputs(), std::nullopt, scoring_->switches());
    state.articleLines[section_] =
        AiPaperUtils::dyeWordPinConvertToLineContent(subject.dyeWordPins);
    // Emitted after the lines are stored, so that pages redrawn on the signal find them.
    emit self_->pageViewUpdated();
    co_return;
}

void WordCharacterPracticeLogic::RecordingSteps::settled(std::exception_ptr failure) {
    // A null failure means there is nothing to undo. Once the logic is gone, neither the log nor
    // the toast appears.
    if (!failure || !self_) {
        return;
    }
    clog(QStringLiteral("word practice marking error: ") + failureText(std::move(failure)));
    toastUtils().show(kSectionEvaluationFailed);
    // Also removes the recording path that answered() stored, so no recording is left without
    // marks.
    self_->resetSection(section_);
}
