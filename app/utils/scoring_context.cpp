/*
 * Gathers what scoring needs into one ScoringContext and applies it to a test item, either in
 * place or on a compute worker. For the worker, the item is copied with marks of its own, scored
 * there, and then merged back into the caller's item. The score log and the running subject total
 * travel back with the result and are applied on the caller's side. Copying and merging both go
 * through forEachScoringMarkList.
 */
#include "utils/scoring_context.h"

#include <any>
#include <exception>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "entity/scoring_param_snapshot.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/user_util.h"
#include "service/online_args/online_param_provider.h"
#include "service/word_pinyin_match_service.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/score_result/exam_score_log.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_utils.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace scoring_context_detail {

// Reading the list and converting its entries are guarded separately: an unreadable list gives an
// empty result, while one bad entry is skipped and the others are kept.
std::vector<ArticlePauseModelData> storedPauseStandards(const SpUtil& preferences) {
    std::vector<ArticlePauseModelData> standards;
    std::vector<nlohmann::ordered_json> maps;
    try {
        maps = preferences.getObjectList().value_or(maps);
    } catch (const std::exception& error) {
        clog(QStringLiteral("ScoringContext: pause standards unreadable: ") +
             QString::fromUtf8(error.what()));
    }
    for (const nlohmann::ordered_json& map : maps) {
        try {
            standards.push_back(ArticlePauseModelData::fromJson(map));
        } catch (const std::exception& error) {
            clog(QStringLiteral("ScoringContext: pause standard skipped: ") +
                 QString::fromUtf8(error.what()));
        }
    }
    return standards;
}

// Every list of marks an item holds: the flat list, the parts and the paragraphs' lines.
template <class Visit>
void forEachScoringMarkList(TestSubject& item, Visit visit) {
    // The visiting order is part of the contract: scoringTakeBack pairs the lists of two items by
    // their position in this walk.
    visit(item.dyeWordPins);
    for (DyeWordPinList& part : item.dyeWordPinSs) {
        visit(part);
    }
    if (item.paragraphs) {
        for (std::vector<LineContentEntity>& paragraph : *item.paragraphs) {
            for (LineContentEntity& line : paragraph) {
                visit(line.wordList);
            }
        }
    }
}

// A copy of the item whose marks are objects of its own; a mark shared by two lists stays
// shared between the copy's lists.
TestSubject scoringCopyWithOwnMarks(const TestSubject& item) {
    // Copies only the pointers, so at first both items share their marks. The walk then replaces
    // each one by a clone, remembered under the old address so that a second list meeting the same
    // mark gets the same clone. Null marks stay null.
    TestSubject copy = item;
    std::unordered_map<const DyeWordPin*, std::shared_ptr<DyeWordPin>> copies;
    forEachScoringMarkList(copy, [&copies](DyeWordPinList& list) {
        for (std::shared_ptr<DyeWordPin>& mark : list) {
            if (mark) {
                std::shared_ptr<DyeWordPin>& own = copies[mark.get()];
                if (!own) {
                    own = std::make_shared<DyeWordPin>(mark->copyWith());
                }
                mark = own;
            }
        }
    });
    return copy;
}

// Takes the scored copy's figures into the item and its marks' values into the item's own mark
// objects, which pages and papers may hold. A list that the scoring replaced (a passage without
// marks gets one per character) is taken as it is.
void scoringTakeBack(TestSubject& item, TestSubject scored) {
    std::vector<DyeWordPinList*> own;
    std::vector<DyeWordPinList*> worked;
    forEachScoringMarkList(item, [&own](DyeWordPinList& list) { own.push_back(&list); });
    forEachScoringMarkList(scored, [&worked](DyeWordPinList& list) { worked.push_back(&list); });
    for (size_t i = 0; i < own.size() && i < worked.size(); ++i) {
        DyeWordPinList& mine = *own[i];
        DyeWordPinList& theirs = *worked[i];
        // A different length shows that scoring built a new list, so there is no mark to pair with
        // and the new one is kept.
        if (mine.size() != theirs.size()) {
            continue;
        }
        for (size_t j = 0; j < mine.size(); ++j) {
            if (mine[j] && theirs[j]) {
                *mine[j] = theirs[j]->copyWith();
                // Puts the caller's object, now holding the new values, into the scored list. The
                // final move then leaves the item pointing at the mark objects it had before, and
                // other holders of them see the scores.
                theirs[j] = mine[j];
            }
        }
    }
    item = std::move(scored);
}

// What a scoring run on the worker hands back.
struct WorkerScoredItem {
    TestSubject item{};
    double score = 0;
    std::vector<ScoreLog> examLog{};
    double subjectScoreAdded = 0;  // to the running total of character and word items
};

}  // namespace scoring_context_detail
using namespace scoring_context_detail;

ScoringContext ScoringContext::current(const SpUtil& preferences) {
    const ScoringParamSnapshot::Sets sets = scoringParamSnapshot().current();
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    ScoringContext context;
    context.engine = sets.engine;
    context.core = sets.core;
    context.multiPinyinToneScoreForceTrue = remote.multi_pinyin_tone_score_force_true;
    context.whiteListPinyinScoreForceTrue = remote.white_list_pinyin_socre_force_true;
    context.acceptedAlternatives = WordPinyinMatchService::instance().matchList();
    context.user = UserUtil::user();
    context.articlePauses = storedPauseStandards(preferences);
    return context;
}

TestSubjectMarkingSwitches ScoringContext::switches() const {
    // The lambda captures the list and the flag by value, so it does not depend on this context
    // staying alive. Without a list no alternative is accepted.
    return {.multiPinyinToneScoreForceTrue = multiPinyinToneScoreForceTrue,
            .isPolyphonic = &TestUtils::haveMoreCharacter,
            .isAcceptedAlternative =
                [list = acceptedAlternatives, forceTrue = whiteListPinyinScoreForceTrue](
                    const QString& correctPinyin, const QString& recPinyin, const QString& word) {
                    return list && WordPinyinMatchService::shouldFixScore(
                                       *list, correctPinyin, recPinyin, word, forceTrue);
                }};
}

double ScoringContext::scoreItem(TestSubject& item, const EngineReply& reply,
                                 std::optional<int64_t> testIndex) const {
    return scoreChars(item, EvaluationRun::scoredChars(reply, *engine), testIndex);
}

double ScoringContext::scoreChars(TestSubject& item, std::vector<TestChar> chars,
                                  std::optional<int64_t> testIndex) const {
    // The order counts: polyphones are settled in chars before overSub scores them, and chars is
    // moved into the item only after that last use.
    TestUtils::processPolyphoneResult(item.getShowWords(), chars, *engine);
    const double score = item.overSub(chars, inputs(), testIndex, switches());
    item.testChars = std::move(chars);
    return score;
}

// The context is taken by value, so the coroutine frame owns it across the suspension; item and
// worker are references and must outlive the task.
QCoro::Task<double> ScoringContext::scoreItemOnWorker(ScoringContext context,
                                                      ComputeManager& worker, TestSubject& item,
                                                      EngineReply reply,
                                                      std::optional<int64_t> testIndex) {
    // Nothing to hand over here, so the item is scored directly, without copy or merge.
    if (reply.failed() || reply.json() == u"null") {
        co_return context.scoreItem(item, reply, testIndex);
    }
    ComputeManager::Job job = [context, copy = scoringCopyWithOwnMarks(item), reply,
                               testIndex]() -> std::any {
        MachineExamScoreLogCollector examLog;
        // The worker's total may already hold earlier items, so only the difference is reported:
        // 10 before and 14.5 after gives 4.5.
        const double totalBefore = CoreAlgorithmUtil::subjectScoreTotal();
        // Captures are const inside this lambda, so scoring works on a further copy.
        WorkerScoredItem scored{copy};
        scored.score = context.scoreItem(scored.item, reply, testIndex);
        scored.examLog = examLog.take();
        scored.subjectScoreAdded = CoreAlgorithmUtil::subjectScoreTotal() - totalBefore;
        return scored;
    };
    // If the worker throws, the exception leaves from here and the item, the log and the total are
    // untouched.
    std::any result = co_await worker.run(std::move(job));
    auto scored = std::any_cast<WorkerScoredItem>(std::move(result));
    scoringTakeBack(item, std::move(scored.item));
    addMachineExamScoreLogs(std::move(scored.examLog));
    if (scored.subjectScoreAdded != 0) {
        CoreAlgorithmUtil::addSubjectScore(scored.subjectScoreAdded);
    }
    co_return scored.score;
}
