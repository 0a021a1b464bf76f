/*
 * Maps reading speed, volume and score to levels and figures by comparing them with ordered edges.
 * The speed path picks a divider parameter, turns the speed into a level and uses that level as
 * the position of the deduction in another list joined by "_". The functions keep no state of
 * their own, but the speed deduction also adds an entry to the exam score log.
 */
#include "utils/test/test_utils.h"

#include <algorithm>
#include <stdexcept>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "entity/kt_online_param_model.h"
#include "entity/score_log.h"
#include "entity/test_char.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/score_result/exam_score_log.h"
#include "utils/score_result/phoneme_utils.h"

int TestUtils::getSpeedLevel(int64_t speed, int64_t mixType, int64_t questionIndex,
                             const KtOnlineParamModel& engine) {
    using K = KtOnlineParamModel;
    std::optional<EngineParamNumbers::Param> dividers;
    // Mix type 1 wins over the question index; an index outside 0 to 3 leaves dividers empty, and
    // the fixed edges below apply.
    if (mixType == 1) {
        dividers = {&K::test_speed_dividers_12, "test_speed_dividers_12"};
    } else if (questionIndex == 0) {
        dividers = {&K::test_speed_dividers_1, "test_speed_dividers_1"};
    } else if (questionIndex == 1) {
        dividers = {&K::test_speed_dividers_2, "test_speed_dividers_2"};
    } else if (questionIndex == 2) {
        dividers = {&K::test_speed_dividers_3, "test_speed_dividers_3"};
    } else if (questionIndex == 3) {
        dividers = {&K::test_speed_dividers_4, "test_speed_dividers_4"};
    }
    std::vector<int64_t> edges{31, 36, 67, 80};
    if (dividers) {
        // The built-in dividers always read, so there are four or more.
        edges =
            *EngineParamNumbers::wholeNumbersOrBuiltIn(engine, dividers->member, dividers->key, 4);
        // At least four numbers are asked for, and a longer list is cut so that getSpeed() gets
        // exactly four edges.
        edges.resize(4);
    }
    clog(QStringLiteral("getReadSpeedSub:-speed_dividers-->") +
         (dividers ? engine.*(dividers->member) : QStringLiteral("31_36_67_80")));
    return PhonemeUtils::getSpeed(speed, edges);
}

double TestUtils::calculateSpeedScore(int64_t speed, int64_t mixType, int64_t questionIndex,
                                      double score, const KtOnlineParamModel& engine) {
    // Returning here also skips the log entry.
    if (score == 0) {
        return 0;
    }
    const int level = getSpeedLevel(speed, mixType, questionIndex, engine);
    const QStringList list = engine.score_sub_speed_list.split(u'_');
    // A level beyond the list or a part that is no number deducts 0. With "5_2_0_2_5", level 1
    // takes 2, so a score of 80 becomes 78 and a score of 1 becomes 0.
    const double deduction =
        level < list.size() ? dart::tryParseDouble(list[level]).value_or(0.0) : 0.0;
    const double result = list.size() == 5 ? std::max(0.0, score - deduction) : score;
    addMachineExamScoreLog(ScoreLog(
        QStringLiteral("语速扣分"), deduction, JsonValue(), QStringLiteral("score_sub_speed_list"),
        JsonValue(nlohmann::ordered_json(engine.score_sub_speed_list.toStdString()))));
    return result;
}

int TestUtils::getVolumeLevel(int64_t volume, const QString& volumeDividers) {
    const QString text = volumeDividers.isEmpty() ? QStringLiteral("15_35_60") : volumeDividers;
    const QStringList parts = text.split(u'_');
    // Parts after the third are ignored.
    if (parts.size() < 3) {
        throw std::invalid_argument("volume dividers need three numbers: " + text.toStdString());
    }
    int64_t edges[3];
    for (int i = 0; i < 3; ++i) {
        const auto edge = dart::tryParseInt(parts[i]);
        if (!edge) {
            throw std::invalid_argument("volume divider is not a whole number: " +
                                        parts[i].toStdString());
        }
        edges[i] = *edge;
    }
    for (int level = 0; level < 3; ++level) {
        // Edges are inclusive and the first that fits wins, so they have to ascend: with
        // "15_35_60", 15 is level 0, 16 is level 1 and 61 falls through to level 3.
        if (volume <= edges[level]) {
            return level;
        }
    }
    return 3;
}

int64_t TestUtils::defeatNum(double score, const RandomSource& chance) {
    struct Band {
        double below;
        double lowest;
        double spread;
    };
    static constexpr Band bands[] = {{70, 11, 20}, {80, 61, 10}, {87, 81, 5},
                                     {92, 86, 5},  {97, 91, 5},  {100, 98, 2}};
    for (const Band& band : bands) {
        // Bands are tried in ascending order and their top is exclusive, so 70 belongs to the
        // second. A score of 85 falls below 87, and a draw of 0.5 gives 81 + 5 * 0.5 = 83.5, cut
        // to 83.
        if (score < band.below) {
            return dart::truncateToInt(band.lowest + band.spread * chance.nextDouble());
        }
    }
    return 99;
}

CharScoreUp TestUtils::char2scoreUp(const TestChar& testChar) {
    CharScoreUp up;
    up.cn = testChar.cn.value_or(QString());
    up.score = testChar.score.value_or(0.0);
    up.consonantScore = testChar.consonantScore.value_or(0.0);
    up.rhymeScore = testChar.rhymeScore.value_or(0.0);
    up.toneScore = testChar.toneScore.value_or(0.0);
    return up;
}
