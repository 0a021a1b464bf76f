#include "utils/scoring_context.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "common/provider/global_providers.h"
#include "framework/app_init.h"
#include "lib_base/utils/sp_util.h"
#include "new/model/scoring_param_snapshot.h"
#include "new/utils/user_util.h"
#include "utils/clog.h"
#include "utils/score_result/result_format_utils.h"
#include "utils/test/test_utils.h"

namespace {

std::vector<ArticlePauseModelData> storedPauseStandards() {
    std::vector<ArticlePauseModelData> standards;
    std::vector<nlohmann::ordered_json> maps;
    try {
        maps = SpUtil::getInstance().getObjectList().value_or(maps);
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

}  // namespace

ScoringContext ScoringContext::current() {
    const ScoringParamSnapshot::Sets sets = scoringParamSnapshot().current();
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    ScoringContext context;
    context.engine = sets.engine;
    context.core = sets.core;
    context.multiPinyinToneScoreForceTrue = remote.multi_pinyin_tone_score_force_true;
    context.whiteListPinyinScoreForceTrue = remote.white_list_pinyin_socre_force_true;
    context.user = UserUtil::user();
    context.articlePauses = storedPauseStandards();
    return context;
}

TestSubjectMarkingSwitches ScoringContext::switches() const {
    return {.multiPinyinToneScoreForceTrue = multiPinyinToneScoreForceTrue,
            .whiteListPinyinScoreForceTrue = whiteListPinyinScoreForceTrue,
            .isPolyphonic = &TestUtils::haveMoreCharacter};
}

double ScoringContext::scoreItem(TestSubject& item, const QString& engineResult,
                                 std::optional<int64_t> testIndex) const {
    std::vector<TestChar> chars =
        ResultFormatUtils::getTestCharListFromResult(engineResult, *engine);
    TestUtils::processPolyphoneResult(item.getShowWords(), chars, *engine);
    const double score = item.overSub(chars, inputs(), testIndex, switches());
    item.testChars = std::move(chars);
    return score;
}
