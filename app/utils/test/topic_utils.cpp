#include "utils/test/topic_utils.h"

#include <stdexcept>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/topic_course_test_op.h"
#include "generated/json/base/json_convert.h"
#include "utils/dart_number.h"

namespace {

const char* const topicUtilsDefaultInvalidWords =
    R"({"pauseInterval":3000,"invalidWords":"嗯-啊-额-哦-这-那-恩-呃-呃呃-额额"})";

int64_t topicUtilsLevel(const QString& item) {
    if (const auto level = dart::tryParseInt(item)) {
        return *level;
    }
    throw std::invalid_argument("step level is not an integer: " + item.toStdString());
}

double topicUtilsScore(const QString& item) {
    if (const auto score = dart::tryParseDouble(item)) {
        return *score;
    }
    throw std::invalid_argument("step score is not a number: " + item.toStdString());
}

nlohmann::ordered_json topicUtilsParameterObject(const QString& topicTestInvalidWords) {
    const std::string text = topicTestInvalidWords.isEmpty() ? topicUtilsDefaultInvalidWords
                                                             : topicTestInvalidWords.toStdString();
    nlohmann::ordered_json object;
    try {
        object = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw JsonConvertError(std::string("topic_test_invalid_words is not JSON: ") +
                               error.what());
    }
    if (!object.is_object()) {
        throw JsonConvertError("topic_test_invalid_words is not a JSON object");
    }
    return object;
}

std::optional<QString> topicUtilsInvalidWords(const nlohmann::ordered_json& object) {
    const auto words = object.find("invalidWords");
    if (words == object.end() || words->is_null()) {
        return std::nullopt;
    }
    if (!words->is_string()) {
        throw JsonConvertError("invalidWords of topic_test_invalid_words is not a text");
    }
    return QString::fromStdString(words->get<std::string>());
}

}  // namespace

TopicUtils::TopicTestScoreOP TopicUtils::topicTestOP(const QString& topicTestInvalidWords) {
    const auto object = topicUtilsParameterObject(topicTestInvalidWords);
    const auto interval = object.find("pauseInterval");
    if (interval == object.end() || !interval->is_number_integer()) {
        throw JsonConvertError("pauseInterval of topic_test_invalid_words is not an integer");
    }
    return {interval->get<int64_t>(), topicUtilsInvalidWords(object)};
}

std::optional<QString> TopicUtils::topicInvalidWords(const QString& topicTestInvalidWords) {
    return topicUtilsInvalidWords(topicUtilsParameterObject(topicTestInvalidWords));
}

double TopicUtils::getScoreOfRange(int64_t value, const QString& levels, const QString& scores) {
    const QStringList levelItems = levels.split(QLatin1Char('_'));
    const QStringList scoreItems = scores.split(QLatin1Char('_'));
    if (levelItems.size() != scoreItems.size()) {
        return 0;
    }
    for (qsizetype i = 0; i < levelItems.size(); ++i) {
        const int64_t low = topicUtilsLevel(levelItems[i]);
        const int64_t high = i + 1 < levelItems.size() ? topicUtilsLevel(levelItems[i + 1]) : low;
        // Equal neighbours, and the last step, are open upwards.
        const bool matches = low != high ? low <= value && value < high : value >= low;
        if (matches) {
            return topicUtilsScore(scoreItems[i]);
        }
    }
    return 0;
}

double TopicUtils::reduceKeyWordScore(const TopicCourseTestOP& rules, int64_t keywordHits) {
    if (!rules.keyWordSwitch) {
        return 0;
    }
    return getScoreOfRange(keywordHits, rules.keyWordReduceLevel, rules.keyWordReduceScore);
}

double TopicUtils::reducePauseScore(const TopicCourseTestOP& rules, int64_t pauses) {
    if (!rules.pauseSwitch) {
        return 0;
    }
    return getScoreOfRange(pauses, rules.pauseReduceLevel, rules.pauseReduceScore);
}

double TopicUtils::reduceSimilarityScore(const TopicCourseTestOP& rules, int64_t similarity) {
    if (!rules.similarityReduceSwitch) {
        return 0;
    }
    return getScoreOfRange(similarity, rules.similarityReduceLevel, rules.similarityReduceScore);
}

double TopicUtils::reduceInvalidWordScore(const TopicCourseTestOP& rules, const AiPaper& paper) {
    if (!rules.invalidSwitch || !rules.repeatSwitch) {
        return 0;
    }
    return getScoreOfRange(paper.topicInvalidTimes, rules.invalidReduceLevel,
                           rules.invalidReduceScore) +
           getScoreOfRange(paper.topicRepeatTimes, rules.repeatReduceLevel,
                           rules.repeatReduceScore);
}
