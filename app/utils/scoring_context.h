#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>

#include "entity/article_pause_model.h"
#include "entity/test_subject.h"
#include "new/model/get_info_model.h"
#include "utils/core_algorithm_util.h"
#include "utils/test/engine_reply.h"

class ComputeManager;
class SpUtil;
struct CoreAlgorithmModel;
struct KtOnlineParamModel;
struct WordPinyinMatchItem;

// What the scoring of an item reads from the running program, taken once so that the worker
// scores with the same values as the main thread: the scoring sets in force, the remote
// switches, the accepted alternative readings, the signed-in user and the stored pause
// standards.
struct ScoringContext {
    std::shared_ptr<const KtOnlineParamModel> engine;
    std::shared_ptr<const CoreAlgorithmModel> core;
    bool multiPinyinToneScoreForceTrue = false;
    bool whiteListPinyinScoreForceTrue = false;
    std::shared_ptr<const std::vector<WordPinyinMatchItem>> acceptedAlternatives;
    UserInfo user;
    std::vector<ArticlePauseModelData> articlePauses;

    // Taken on the main thread from the installed application context, the pause standards
    // from `preferences`. A stored pause standard that does not read is left out and logged.
    static ScoringContext current(const SpUtil& preferences);

    ScoringInputs inputs() const { return {*core, *engine, user, articlePauses}; }
    // The switches with the polyphone table of the character readings.
    TestSubjectMarkingSwitches switches() const;

    // The item's score from the engine's reply: reads its characters as every evaluation run
    // does, corrects the readings of polyphones against the item's marks, then marks and scores
    // the item, which keeps the characters. Throws what reading the reply throws (a failed
    // reply, a result that does not read); the item is then unchanged.
    double scoreItem(TestSubject& item, const EngineReply& reply,
                     std::optional<int64_t> testIndex = std::nullopt) const;
    // The same from the characters read out of a result already.
    double scoreChars(TestSubject& item, std::vector<TestChar> chars,
                      std::optional<int64_t> testIndex = std::nullopt) const;

    // The same on the compute worker. The item goes over as a copy with marks of its own; the
    // scored figures and marks come back into `item` and its own mark objects, and the mock-exam
    // log entries of the run and its share of the running total of item scores are added on
    // this thread, the entries in their order. An empty or failed reply is scored here (its
    // toast belongs to this thread, its failure needs no worker). The caller keeps `item` alive
    // until the task completes; a failure on the worker (ComputeError, ComputeTimeoutError)
    // leaves it unchanged.
    static QCoro::Task<double> scoreItemOnWorker(ScoringContext context, ComputeManager& worker,
                                                 TestSubject& item, EngineReply reply,
                                                 std::optional<int64_t> testIndex = std::nullopt);
};
