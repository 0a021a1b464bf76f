/*
 * Turns the pauses, filler words, repeats and keyword hits of a spoken topic answer into score
 * deductions and tips. The limits come from the rules passed in, as underscore-joined step tables,
 * and from a JSON text with the pause interval and the invalid words. calculateInfo measures the
 * pauses and keeps them in counters of the current AppContext, which pauseCount and pauseTime read
 * afterwards. Those counters hold one analysis at a time, so read them before the next
 * calculateInfo or reset. The deductions and tips do not use them but work on the counts they are
 * given.
 */
#include "utils/test/topic_utils.h"

#include <stdexcept>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/test_char.h"
#include "entity/topic_course_test_op.h"
#include "framework/app_context.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "generated/json/base/json_convert.h"
#include "utils/clog.h"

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
    // The built-in text replaces only an empty one. It does not fill gaps: a remote text without
    // pauseInterval still fails in topicTestOP.
    const std::string text = topicTestInvalidWords.isEmpty() ? topicUtilsDefaultInvalidWords
                                                             : topicTestInvalidWords.toStdString();
    nlohmann::ordered_json object;
    try {
        object = BoundedJson::parse<nlohmann::ordered_json>(text);
    } catch (const nlohmann::json::parse_error& error) {
        // Parse errors become JsonConvertError, the type also thrown for a wrong structure, so
        // callers can catch both alike.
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
    // A missing or null entry means that no words are configured; an entry of any other type than
    // text is an error.
    if (words == object.end() || words->is_null()) {
        return std::nullopt;
    }
    if (!words->is_string()) {
        throw JsonConvertError("invalidWords of topic_test_invalid_words is not a text");
    }
    return QString::fromStdString(words->get<std::string>());
}

// What the last transcript analysis counted.
struct TopicTranscriptCounters {
    int64_t pauseCount = 0;
    int64_t pauseTime = 0;  // ms
};

// Returned by reference because calculateInfo and reset write through it, and the two getters must
// see the same object.
TopicTranscriptCounters& topicUtilsCounters() {
    return AppContext::current("The transcript pause counters").state<TopicTranscriptCounters>();
}

// A count of the paper's extras when they hold it, else the paper's own field.
int64_t topicUtilsEpCount(const AiPaper& paper, EpParam key, int64_t field) {
    // The extras are asked key by key: one that lacks a key falls back to the paper's own field
    // for that count only.
    if (!paper.ep || paper.ep->isEmpty()) {
        return field;
    }
    const auto value = paper.getEpParam(key);
    if (!value) {
        return field;
    }
    if (!value->is_number()) {
        throw JsonConvertError("a count of ep is not a number: " + value->dump());
    }
    // A count stored as a fraction is cut to a whole number, since the limits are compared as
    // integers.
    return value->is_number_integer() ? value->get<int64_t>()
                                      : dart::truncateToInt(value->get<double>());
}

// An empty setting means a limit of 10; a text that is no number throws instead of falling back to
// it.
double topicUtilsRepeatRateLevel(const QString& text) {
    if (text.isEmpty()) {
        return 10;
    }
    if (const auto level = dart::tryParseDouble(text)) {
        return *level;
    }
    throw std::invalid_argument("topic_repeat_rate_level is not a number: " + text.toStdString());
}

// Characters without a time of their own, or placed at 0, cannot bound a pause.
bool topicUtilsTimed(const std::optional<int64_t>& time) {
    return time && *time != 0;
}

}  // namespace

TopicUtils::TopicTestScoreOP TopicUtils::topicTestOP(const QString& topicTestInvalidWords) {
    const auto object = topicUtilsParameterObject(topicTestInvalidWords);
    const auto interval = object.find("pauseInterval");
    // Only a JSON integer passes: 3000.0 and "3000" are both rejected.
    if (interval == object.end() || !interval->is_number_integer()) {
        throw JsonConvertError("pauseInterval of topic_test_invalid_words is not an integer");
    }
    return {interval->get<int64_t>(), topicUtilsInvalidWords(object)};
}

// Does not look at pauseInterval, so it also works for a text that topicTestOP would reject.
std::optional<QString> TopicUtils::topicInvalidWords(const QString& topicTestInvalidWords) {
    return topicUtilsInvalidWords(topicUtilsParameterObject(topicTestInvalidWords));
}

// Finds the step a value falls into and returns the score at the same position. With levels
// "0_3_5" and scores "10_5_0", a value of 4 lies between 3 and 5 and gives 5, while 5 or more
// reaches the last step and gives 0. A value below the first level gives 0, as do lists of
// different lengths.
double TopicUtils::getScoreOfRange(int64_t value, const QString& levels, const QString& scores) {
    const QStringList levelItems = levels.split(QLatin1Char('_'));
    const QStringList scoreItems = scores.split(QLatin1Char('_'));
    if (levelItems.size() != scoreItems.size()) {
        return 0;
    }
    for (qsizetype i = 0; i < levelItems.size(); ++i) {
        // Items are parsed only as the loop reaches them, so a bad level behind the matching step
        // goes unnoticed.
        const int64_t low = topicUtilsLevel(levelItems[i]);
        // The last step has no upper neighbour; using its own level makes low equal high, which
        // selects the open-ended test below.
        const int64_t high = i + 1 < levelItems.size() ? topicUtilsLevel(levelItems[i + 1]) : low;
        // Equal neighbours, and the last step, are open upwards.
        const bool matches = low != high ? low <= value && value < high : value >= low;
        // The first match wins. In "0_3_3_6" a value of 10 already matches the first 3, so the
        // steps after it are not reached.
        if (matches) {
            return topicUtilsScore(scoreItems[i]);
        }
    }
    return 0;
}

// Like the other deductions, it returns 0 while its switch is off, without parsing the step texts.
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

// Both switches must be on: with either one off, neither the filler words nor the repeats cost
// anything. Otherwise the two deductions add up.
double TopicUtils::reduceInvalidWordScore(const TopicCourseTestOP& rules, const AiPaper& paper) {
    if (!rules.invalidSwitch || !rules.repeatSwitch) {
        return 0;
    }
    return getScoreOfRange(paper.topicInvalidTimes, rules.invalidReduceLevel,
                           rules.invalidReduceScore) +
           getScoreOfRange(paper.topicRepeatTimes, rules.repeatReduceLevel,
                           rules.repeatReduceScore);
}

// Compares the counts with the limits of the rules, each check under its own switch, and adds the
// tips in a fixed order. All comparisons are strict, so a count exactly at its limit gives no tip.
QStringList TopicUtils::getTipList(const AiPaper& paper, const TopicCourseTestOP& rules,
                                   const QString& topicRepeatRateLevel) {
    const int64_t pauses = topicUtilsEpCount(paper, EpParam::t1, paper.topicPauseTimes);
    const int64_t keywords = topicUtilsEpCount(paper, EpParam::t2, paper.topicKeyWordTimes);
    const int64_t invalidWords = topicUtilsEpCount(paper, EpParam::t3, paper.topicInvalidTimes);
    const int64_t repeats = topicUtilsEpCount(paper, EpParam::t4, paper.topicRepeatTimes);
    const int64_t effectiveSeconds =
        topicUtilsEpCount(paper, EpParam::t7, paper.topicEffectiveDuration);
    QStringList tips;
    if (rules.keyWordSwitch && keywords < rules.keyWordTimes) {
        tips.append(QStringLiteral("离题或偏离主题"));
    }
    if (rules.effectiveTimeSwitch && effectiveSeconds < rules.effectiveTimes) {
        tips.append(QStringLiteral("录音有效时长过短"));
    }
    // Fillers and repeats share one limit: with a limit of 5, 3 fillers and 2 repeats give no tip,
    // one more does.
    if (rules.invalidSwitch && invalidWords + repeats > rules.invalidTimes) {
        tips.append(QStringLiteral("无效语料过多"));
    }
    if (rules.pauseSwitch && pauses > rules.pauseTimes) {
        tips.append(QStringLiteral("语言不连贯"));
    }
    // The level text is parsed only while the switch is on, so a malformed one throws only then.
    // The rate comes straight from the paper and not from its extras.
    if (rules.repeatSwitch &&
        paper.topicRepetitionRate > topicUtilsRepeatRateLevel(topicRepeatRateLevel)) {
        tips.append(QStringLiteral("内容雷同"));
    }
    return tips;
}

void TopicUtils::calculateInfo(const QString& transcript, const std::vector<TestChar>& chars,
                               const std::function<void()>& onDone,
                               const QString& topicTestInvalidWords) {
    // The caller reads the pause time of this analysis, never one left by an earlier answer.
    reset();
    // The transcript is only tested for being empty; the pauses come from the character times
    // alone. Without either, the counters stay 0 and the callback still runs.
    if (!transcript.isEmpty() && !chars.empty()) {
        try {
            const int64_t pauseInterval = topicTestOP(topicTestInvalidWords).pauseInterval;
            TopicTranscriptCounters& counters = topicUtilsCounters();
            for (std::size_t i = 0; i < chars.size(); ++i) {
                const TestChar& current = chars[i];
                // The last character is paired with itself, which gives start minus end; for
                // ordered times that is not positive and so no pause.
                const TestChar& next = i + 1 < chars.size() ? chars[i + 1] : current;
                if (!topicUtilsTimed(current.end) || !topicUtilsTimed(next.start) ||
                    !topicUtilsTimed(next.end)) {
                    continue;
                }
                const int64_t gap = *next.start - *current.end;
                // With an interval of 3000, an end at 1000 and a next start at 4500 add one pause
                // of 3500 ms. The whole gap is added, not just the part above the interval.
                if (gap > pauseInterval) {
                    ++counters.pauseCount;
                    counters.pauseTime += gap;
                }
            }
        } catch (const std::exception& error) {
            // Bad settings throw before the loop, so the counters are still 0 from the reset. The
            // error goes no further than the log, and the caller still gets its callback.
            clog(QStringLiteral("calculateInfo failed: ") + QString::fromUtf8(error.what()));
        }
    }
    // Outside the guard, so a failing callback is not called a second time.
    onDone();
}

int64_t TopicUtils::pauseCount() {
    return topicUtilsCounters().pauseCount;
}

int64_t TopicUtils::pauseTime() {
    return topicUtilsCounters().pauseTime;
}

void TopicUtils::reset() {
    // Assigning a fresh record also covers any counter added to the struct later.
    topicUtilsCounters() = TopicTranscriptCounters();
}
