#include "new/utils/phoneme_util.h"

#include <array>
#include <optional>
#include <vector>

#include "entity/kt_online_param_model.h"
#include "new/model/test_result_model.h"
#include "new/model/test_word_result_model.h"
#include "utils/score_result/phoneme_utils.h"

namespace PhonemeUtil {
namespace {

struct SpeedWindow {
    double low;
    double high;
};

constexpr std::array<SpeedWindow, 4> kPartSpeedWindows{
    {{46, 51}, {65, 75}, {175, 184}, {200, 220}}};
constexpr double kFullSpeedScore = 100;

double partSpeedScore(int speed, const SpeedWindow& window) {
    if (speed > window.high) {
        return window.high / speed * kFullSpeedScore;
    }
    if (speed < window.low) {
        return speed / window.low * kFullSpeedScore;
    }
    return kFullSpeedScore;
}

using ResultCharacters = std::vector<TestWordResultArticleResult>;

const ResultCharacters& phonemeUtilScoredCharacters(const TestWordResultModel& result) {
    if (!result.topicResult.empty()) {
        return result.topicResult;
    }
    // When every list is empty the first one stands for none.
    const ResultCharacters* chosen = &result.wordResult;
    for (const ResultCharacters* list : {&result.termResult, &result.articleResult}) {
        if (!list->empty()) {
            chosen = list;
        }
    }
    return *chosen;
}

double phonemeUtilAverage(const ResultCharacters& characters,
                          std::optional<double> TestWordResultArticleResult::*score) {
    double total = 0;
    int counted = 0;
    for (const auto& character : characters) {
        if (const auto& value = character.*score) {
            total += *value;
            ++counted;
        }
    }
    return counted == 0 ? 0 : total / counted;
}

}  // namespace

double totalScore(const QList<int>& speeds) {
    if (speeds.size() != 3 && speeds.size() != 4) {
        return 0;
    }
    double total = 0;
    for (qsizetype part = 0; part < speeds.size(); ++part) {
        total += partSpeedScore(speeds[part], kPartSpeedWindows[part]);
    }
    return total / double(speeds.size());
}

double topicSpeedScore(int64_t speed) {
    return partSpeedScore(static_cast<int>(speed), kPartSpeedWindows[3]);
}

int getSpeedLevel(int64_t speed, const KtOnlineParamModel& engine) {
    return PhonemeUtils::getSpeed(speed, engine.test_speed_dividers_2);
}

double calculateSpeedScore(const TestResultData& result) {
    QList<int> speeds{int(result.speed1), int(result.speed2), int(result.speed3)};
    if (result.topicChoose != 0) {
        speeds.append(int(result.speed4));
    }
    return totalScore(speeds);
}

QMap<QString, double> calculatePhonemeScores(const TestWordResultModel& result) {
    const ResultCharacters& characters = phonemeUtilScoredCharacters(result);
    return {
        {QStringLiteral("consonant"),
         phonemeUtilAverage(characters, &TestWordResultArticleResult::consonantScore)},
        {QStringLiteral("rhyme"),
         phonemeUtilAverage(characters, &TestWordResultArticleResult::rhymeScore)},
        {QStringLiteral("tone"),
         phonemeUtilAverage(characters, &TestWordResultArticleResult::toneScore)},
    };
}

}  // namespace PhonemeUtil
