#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "entity/test_subject.h"
#include "new/model/article_pause_model.h"
#include "new/model/get_info_model.h"
#include "utils/core_algorithm_util.h"

struct CoreAlgorithmModel;
struct KtOnlineParamModel;

// What the scoring of an item reads from the running program, taken once so that the worker
// scores with the same values as the main thread: the scoring sets in force, the remote
// switches, the signed-in user and the stored pause standards.
struct ScoringContext {
    std::shared_ptr<const KtOnlineParamModel> engine;
    std::shared_ptr<const CoreAlgorithmModel> core;
    bool multiPinyinToneScoreForceTrue = false;
    bool whiteListPinyinScoreForceTrue = false;
    UserInfo user;
    std::vector<ArticlePauseModelData> articlePauses;

    // Taken on the main thread from the installed application context. A stored pause
    // standard that does not read is left out and logged.
    static ScoringContext current();

    ScoringInputs inputs() const { return {*core, *engine, user, articlePauses}; }
    // The switches with the polyphone table of the character readings.
    TestSubjectMarkingSwitches switches() const;

    // The item's score from an engine result text: reads its characters, corrects the readings
    // of polyphones against the item's marks, then marks and scores the item, which keeps the
    // characters. Throws what reading the result throws; the item is then unchanged.
    double scoreItem(TestSubject& item, const QString& engineResult,
                     std::optional<int64_t> testIndex = std::nullopt) const;
};
