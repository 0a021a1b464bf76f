/*
 * Judges a recorded attempt and carries a passed group through to storage and upload. `overSub`
 * scores and either sends the group back for another try or hands it to `finishPassedGroup`, which
 * counts and stores it and, once the last group has passed, waits for `uploadTrainResult`. The
 * steps share one paper, changed in place, and `lowestScore_`, the pass mark that carries over
 * between attempts. `updateTrainData` stands apart and adds the paper to the learner's totals.
 */
#include <exception>
#include <memory>
#include <utility>

#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/basic_train/basic_train_test_provider.h"
#include "utils/clog.h"

QCoro::Task<void> BasicTrainTestProvider::overSub(std::vector<TestChar> chars) {
    const uint64_t run = runGeneration_;
    const DyeWordPinList* current = state().currentGroupPins();
    if (chars.empty() || !state().trainAiPaper || !current) {
        co_return;
    }
    const int subIndex = state().currentSubIndex;
    // Copied before the publish and the wait, because `current` points into the state.
    const DyeWordPinList pins = *current;
    BasicTrainTestModelChanges cleared;
    cleared.wrongState = 0;
    publish(std::move(cleared));
    // Kept for each scored attempt, failed ones too; `closeRun` later gets the whole list.
    state().testCharsList->push_back(chars);
    const std::shared_ptr<TrainAiPaper> paper = state().trainAiPaper;
    paper->auFormat = QStringLiteral("mp3");
    BasicTrainScoredAttempt attempt = store_.scoreAttempt(pins, chars);
    mutableState().currentSubScore = attempt.score;

    // A silent end is excused once per group and leaves the pass mark alone; a second one in the
    // same group is judged by its score.
    if (attempt.silentEnd && !retriedGroups_.contains(subIndex)) {
        retriedGroups_.insert(subIndex);
        publishState(TrainStatus::notStart, 1);
        co_return;
    }
    clog(QStringLiteral("overSub lowestScore ") + QString::number(lowestScore_) +
         QStringLiteral(" ,currentSubScore ") + QString::number(attempt.score));
    // The first failure lowers the mark: 45 fails against 60, but another 45 then passes against
    // 30, while 20 fails again. A pass sets the mark back to 60.
    if (attempt.score < lowestScore_) {
        publishState(TrainStatus::notStart, 2);
        lowestScore_ = 30.0;
        co_return;
    }
    // A pass that cannot be stored leaves the paper as it was, so the group is read again
    // without counting twice.
    const TrainAiPaper before = *paper;
    try {
        co_await finishPassedGroup(subIndex, pins, std::move(attempt.item), run);
    } catch (...) {
        *paper = before;
        throw;
    }
}

QCoro::Task<void> BasicTrainTestProvider::finishPassedGroup(int subIndex, DyeWordPinList pins,
                                                            std::shared_ptr<TestSubject> item,
                                                            uint64_t run) {
    const QPointer<QObject> alive(timerContext_.get());
    // Holding the pointer keeps the `paper` reference valid across the upload, even if the state
    // gets another paper meanwhile.
    const std::shared_ptr<TrainAiPaper> paperHolder = state().trainAiPaper;
    TrainAiPaper& paper = *paperHolder;
    lowestScore_ = 60.0;
    BasicTrainRunStore::countPassedGroup(paper, *item, pins.size(), state().basicTrainType,
                                         state().currentTestSpendTime);
    // Read after the group is counted: with `subCount` 5, an `overCount` of 4 only publishes
    // `finished`, and 5 closes and uploads the run.
    const bool done = paper.overCount >= paper.subCount;
    if (done) {
        store_.closeRun(paper, *state().testCharsList, *state().dyeWornPinList, state().subType,
                        state().combinePy, state().trainTypeModelEntity);
    }
    store_.storeGroup(paper, pins);
    if (subIndex >= static_cast<int>(state().testWordList->size())) {
        co_return;
    }
    std::vector<TestWord> raised =
        store_.raisedWords(paper, pins, (*state().testWordList)[static_cast<size_t>(subIndex)]);
    if (finishSteps_.updateTrainWords) {
        finishSteps_.updateTrainWords(std::move(raised));
    }
    // The time and the task id go in before `storePaper`, so the stored paper carries them.
    paper.timeStamp = nowMs();
    if (state().taskId) {
        paper.duxueStudentTaskDetailId = *state().taskId;
    }
    store_.storePaper(paper);
    if (finishSteps_.refreshLatestTrain) {
        finishSteps_.refreshLatestTrain();
    }
    if (!done) {
        publishState(TrainStatus::finished);
        co_return;
    }
    co_await uploadTrainResult();
    // The upload may outlast the run, so the result is shown only if no other run has begun.
    if (sameRun(alive, run) && finishSteps_.showResult) {
        finishSteps_.showResult(paperHolder);
    }
}

QCoro::Task<void> BasicTrainTestProvider::uploadTrainResult() {
    const std::shared_ptr<TrainAiPaper> paper = state().trainAiPaper;
    clog(QStringLiteral("task_logic uploadTrainResult ") + QString::number(paper->overCount));
    if (paper->overCount == 0) {
        co_return;
    }
    // Has to precede `recordOf`, which builds the record from the paper.
    paper->setWordsUrl();
    // Taken before the wait, since the state may belong to another run afterwards.
    const std::optional<int64_t> taskId = state().taskId;
    BasicTrainPendingUpload upload = BasicTrainPendingUpload::recordOf(
        *paper, BasicTrainRunStore::wordsFileOf(*state().dyeWornPinList, paper->overCount), taskId);
    const uint64_t run = runGeneration_;
    const QPointer<QObject> alive(timerContext_.get());
    // A run closed meanwhile posts nothing now; its record waits in the store for the retry.
    std::function<bool()> sameRunStill = [this, alive, run] { return sameRun(alive, run); };
    co_await BasicTrainPendingUploads::upload(std::move(upload), std::move(sameRunStill));
    if (sameRun(alive, run) && taskId && finishSteps_.refreshTasks) {
        finishSteps_.refreshTasks();
    }
}

void BasicTrainTestProvider::updateTrainData() {
    const std::shared_ptr<TrainAiPaper> paper = state().trainAiPaper;
    try {
        // The totals are added to even when no refresh step is set; the refresh follows only if
        // `addToTotals` returns true.
        if (paper && store_.addToTotals(*paper, counted_) && finishSteps_.refreshTrainData) {
            finishSteps_.refreshTrainData();
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("updateTrainData error: ") + QString::fromUtf8(error.what()));
    }
}
