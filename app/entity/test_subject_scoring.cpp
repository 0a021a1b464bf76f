/*
 * Carries an item from its marked characters to a final score and keeps the totals this needs. The
 * scoring run picks a marking pass by item type, then applies the deductions one after another,
 * each working on the result of the one before. Read counts and times have to be added beforehand,
 * because the speed step uses those of the current part. Scores, counts and times are kept twice,
 * for the latest part and summed over the item. The character helpers supply colour digits and
 * phoneme totals to the marking passes and change the item's counters as they do so.
 */
#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "entity/score_log.h"
#include "entity/test_subject.h"
#include "entity/to_json.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/fix_number.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"

// The bookkeeping and per-character helpers of an item's scoring.

namespace {

int64_t subjectScoringSpeed(int64_t count, double seconds) {
    // No recorded time gives a speed of 0 instead of a division by zero.
    if (seconds == 0) {
        return 0;
    }
    // Characters per minute, where adding 0.5 before truncation rounds to the nearest whole
    // number: 200 characters in 65 seconds give 184.6 and so 185.
    return dart::truncateToInt(double(count) / seconds * 60 + 0.5);
}

QString subjectScoringTypeName(std::optional<int64_t> type) {
    switch (type.value_or(-1)) {
        case 0:
            return QStringLiteral("字");
        case 1:
            return QStringLiteral("词");
        case 2:
            return QStringLiteral("短文朗读");
        case 3:
            return QStringLiteral("命题说话");
        default:
            return QStringLiteral("未知(") +
                   (type ? QString::number(*type) : QStringLiteral("null")) + u')';
    }
}

QString subjectScoringOptional(std::optional<int64_t> value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

void subjectScoringLog(const QString& title, const QString& detail) {
    CoreAlgorithmUtil::addCalculationLog(
        ScoreLog(title, std::nullopt, JsonValue(nlohmann::ordered_json(detail.toStdString()))));
}

}  // namespace

double TestSubject::overSub(std::vector<TestChar>& chars, const ScoringInputs& inputs,
                            std::optional<int64_t> testIndex,
                            const TestSubjectMarkingSwitches& switches) {
    clog(QStringLiteral("overSub type: ") + subjectScoringOptional(type) +
         QStringLiteral(" ,testIndex ") + subjectScoringOptional(testIndex));
    CoreAlgorithmUtil::addCalculationLog(ScoreLog(
        QStringLiteral("overSub开始"), std::nullopt,
        JsonValue(
            nlohmann::ordered_json::array({(QStringLiteral("type=") + subjectScoringOptional(type) +
                                            u'(' + subjectScoringTypeName(type) + u')')
                                               .toStdString()}))));
    // A missing type becomes -1, which matches no case, so no marking pass runs and the score
    // starts at 0.
    const int64_t kind = type.value_or(-1);
    double s = 0;
    if (kind == 0 || kind == 1) {
        s = dyePhonemeMulti(chars, inputs.engine, switches);
    } else if (kind == 2 || kind == 3) {
        s = dyePhonemeArt(chars, inputs.engine);
    }
    subjectScoringLog(QStringLiteral("初始得分"),
                      QStringLiteral("score=") + dart::doubleToString(s));
    // The order of the steps is part of the result: the deductions for the type start from this
    // reduced score, and the speed step starts from theirs.
    s = CoreAlgorithmUtil::getNewReducedScore(type.value_or(0), s, inputs.core);
    switch (kind) {
        case 0:
            s = CoreAlgorithmUtil::executeWordReduce(chars, snr, s, inputs.engine);
            break;
        case 1:
            s = CoreAlgorithmUtil::executeTermReduce(chars, snr, s, inputs.engine);
            break;
        case 2:
            s = CoreAlgorithmUtil::executeArticleReduce(articleTitle, fluency, pauseTimes,
                                                        getTestTime(chars), chars, snr, s, inputs);
            break;
        case 3:
            s = CoreAlgorithmUtil::executeTopicReduce(fluency, pauseTimes, chars, snr, s, inputs);
            break;
        default:
            break;
    }
    subjectScoringLog(QStringLiteral("专项扣分后得分"),
                      QStringLiteral("score=") + dart::doubleToString(s));
    // Uses the count and time of the latest part, not the item's totals; without a recorded time
    // the speed passed on is 0.
    const int64_t speed = getReadSpeedSub();
    s = TestUtils::calculateSpeedScore(speed, mixType, type.value_or(0), s, inputs.engine);
    subjectScoringLog(QStringLiteral("语速扣分后得分"),
                      QStringLiteral("score=") + dart::doubleToString(s) +
                          QStringLiteral(" 语速=") + QString::number(speed));
    // Recorded before fixNumber is applied, so the stored value can differ slightly from the
    // returned one. Running texts and free talks are not recorded here.
    if (kind == 0 || kind == 1) {
        CoreAlgorithmUtil::addSubjectScore(s);
    }
    s = FixNumber::fixNumber(s, 2);
    subjectScoringLog(QStringLiteral("最终得分"),
                      QStringLiteral("score=") + dart::doubleToString(s));
    return s;
}

nlohmann::ordered_json TestSubject::toJsonOss() const {
    throwToJsonOssNotImplemented();
}

// Maps a score to a colour digit with strict comparisons. With thresholds of 80 and 60, 85 gives
// "0", 80 gives "1" and 60 gives "2". NaN fails both comparisons and also gives "2".
QString TestSubject::score2dye(double value) {
    // Type 2 replaces the item's thresholds with its own pair, and they stay replaced after the
    // call.
    if (type == 2) {
        orangeScore = orangeScore3;
        redScore = redScore3;
    }
    if (value > orangeScore) {
        return QStringLiteral("0");
    }
    if (value > redScore) {
        return QStringLiteral("1");
    }
    // The count rises with each call that ends here, so asking twice for the same score counts it
    // twice.
    ++wrongCount;
    return QStringLiteral("2");
}

// Selects the pins to mark: the one at the current index if a part holds a single word, the whole
// list if there is one part, otherwise the group at that index. The entries are shared pointers,
// so callers change the item's own pins through the returned copy.
DyeWordPinList TestSubject::getShowWords() const {
    const auto at = [this](const auto& list) {
        // A negative index turns into a very large unsigned number and so falls outside the list
        // as well.
        const auto position = size_t(index.value_or(0));
        // A current part outside the lists shows nothing rather than failing.
        return position < list.size() ? std::optional(list[position]) : std::nullopt;
    };
    if (amountPerPar == 1) {
        const auto mark = at(dyeWordPins);
        return mark ? DyeWordPinList{*mark} : DyeWordPinList{};
    }
    if (count == 1) {
        return dyeWordPins;
    }
    return at(dyeWordPinSs).value_or(DyeWordPinList{});
}

// The part score is replaced while the total grows: after 240 and then 180, subScore is 180 and
// score is 420.
void TestSubject::addScore(double value) {
    subScore = value;
    score += value;
}

// Has to go together with addRealReadTime, since the speeds divide one by the other.
void TestSubject::addRealReadCount(int64_t value) {
    realReadCountSub = value;
    realReadCount += value;
}

void TestSubject::addRealReadTime(double seconds) {
    realReadTimeSub = seconds;
    realReadTime += seconds;
}

// Speed over the whole item. Parts of 100 and 50 characters at 30 seconds each give 150 per minute
// here, while getReadSpeedSub gives 100 for the second part.
int64_t TestSubject::getReadSpeed() const {
    const int64_t speed = subjectScoringSpeed(realReadCount, realReadTime);
    clog(QStringLiteral("getReadSpeed -------> ") + QString::number(realReadCount) +
         QStringLiteral("字 --> ") + dart::doubleToString(realReadTime) +
         QStringLiteral("秒 --> ") + QString::number(speed));
    return speed;
}

int64_t TestSubject::getReadSpeedSub() const {
    const int64_t speed = subjectScoringSpeed(realReadCountSub, realReadTimeSub);
    clog(QStringLiteral("getReadSpeedSub -------> ") + QString::number(realReadCountSub) +
         QStringLiteral("字 --> ") + dart::doubleToString(realReadTimeSub) +
         QStringLiteral("秒 --> ") + QString::number(speed));
    return speed;
}

// Whole seconds from the earliest start to the latest end, with the rest cut off: 1200 to 9900 is
// 8700 and gives 8.
int64_t TestSubject::getTestTime(const std::vector<TestChar>& chars) {
    int64_t latestEnd = 0;
    std::optional<int64_t> earliestStart;
    for (const TestChar& c : chars) {
        latestEnd = std::max(latestEnd, c.end.value_or(0));
        // A start of 0 counts as not set; taking it as the earliest would stretch the duration
        // back to zero.
        if (c.start && *c.start != 0) {
            earliestStart = std::min(earliestStart.value_or(*c.start), *c.start);
        }
    }
    // In doubles: times from outside may be anywhere in the 64-bit range.
    const double difference = earliestStart ? double(latestEnd) - double(*earliestStart) : 0;
    // An end before the start gives 0, not a negative time.
    const auto seconds = int64_t(difference > 0 ? difference / 1000 : 0);
    clog(QStringLiteral("getTestTime ") + QString::number(seconds));
    return seconds;
}

bool TestSubject::isLoss(const TestChar& c) {
    // Either the flag or three part scores of exactly 0 make a character lost, even if the flag
    // says false. A missing part score is not equal to 0, so it does not count towards the second
    // case.
    const bool lost =
        c.isLoss == true || (c.consonantScore == 0.0 && c.rhymeScore == 0.0 && c.toneScore == 0.0);
    const auto text = [](const std::optional<double>& v) {
        return v ? dart::doubleToString(*v) : QStringLiteral("null");
    };
    clog(QStringLiteral("isLoss ") + c.cn.value_or(QStringLiteral("null")) + u' ' +
         (c.isLoss ? (*c.isLoss ? QStringLiteral("true") : QStringLiteral("false"))
                   : QStringLiteral("null")) +
         u' ' + text(c.consonantScore) + u' ' + text(c.rhymeScore) + u' ' + text(c.toneScore));
    return lost;
}

// Adds a character to the totals of the classes named by the digits. For "13" with a score of 80
// and a tone score of 70, slots 0 and 2 gain 80 and slot 5 gains 70. Commas and "0" are passed
// over.
void TestSubject::getPhonemeScoreFromTypesAndSyll(const QString& types, const TestChar& c) {
    // Tested before the scores, so a character flagged as lost may lack them without causing the
    // exception.
    if (c.isLoss == true) {
        return;
    }
    if (!c.score || !c.toneScore) {
        throw std::invalid_argument("a character summed by phoneme needs its score and tone score");
    }
    if (*c.score <= double(lossScore)) {
        return;
    }
    for (const QChar digit : types) {
        if (digit >= u'1' && digit <= u'6') {
            const auto slot = size_t(digit.unicode() - u'1');
            phonemeScores[slot] += *c.score;
            ++phonemeCounts[slot];
        }
    }
    phonemeScores[5] += *c.toneScore;
    ++phonemeCounts[5];
}

// Derives the type code from the character's initial and final and adds their part scores to the
// totals. An initial in slot 0 and a final in slot 3 give "14"; if neither is found in the map the
// code is "0".
QString TestSubject::getOneWordTypeStr(const TestChar& c) {
    // The flag has to be explicitly false, so a character without one gets its code but adds
    // nothing. The score must be set before this call, as a missing one reads as 0.
    const bool accumulates = c.isLoss == false && c.score.value_or(0) > double(lossScore);
    QString code;
    const auto addPhoneme = [&](const std::optional<QString>& phoneme,
                                const std::optional<double>& partScore) {
        const int slot = phoneme ? PhonemeUtils::getPhmMap().value(*phoneme, -1) : -1;
        // An unknown phoneme or a negative part score leaves that phoneme out of both the code and
        // the totals.
        if (slot < 0 || partScore.value_or(0) < 0) {
            return;
        }
        code += QString::number(slot + 1);
        if (accumulates) {
            phonemeScores[size_t(slot)] += partScore.value_or(0);
            ++phonemeCounts[size_t(slot)];
        }
    };
    addPhoneme(c.consonant, c.consonantScore);
    addPhoneme(c.rhyme, c.rhymeScore);
    if (accumulates) {
        phonemeScores[5] += c.toneScore.value_or(0);
        ++phonemeCounts[5];
    }
    return code.isEmpty() ? QStringLiteral("0") : code;
}

void TestSubject::setupTestId(const QString& loggedInUserId, int64_t nowMicros) {
    // The time in microseconds separates tests of the same user: "u7" at 1500 gives "u7_1500".
    id = loggedInUserId + u'_' + QString::number(nowMicros);
}
