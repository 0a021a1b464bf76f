/*
 * Turns the initial, final and tone scores of a reading into six group scores on the paper. Marks
 * are filtered first; then each syllable is split into initial and final, and each half is added
 * to its group if it has one, while tones are summed apart. The averages then go through the
 * general reduction, a factor for tones and the user's own reduction. The sums live in a local
 * object for one call, and the steps are also written to the calculation log.
 */
#include <array>
#include <cmath>
#include <stdexcept>

#include <QRegularExpression>

#include "entity/ai_paper.h"
#include "entity/core_algorithm_model.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "entity/score_log.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/fix_number.h"
#include "utils/pinyin_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"

namespace {

// Group numbers run from 0 to 4. They come from the table order in getSpecialType, index both
// arrays of SpecialSums, and are read back by number when the paper is written.
constexpr int kSpecialGroups = 5;

// The sums of one paper, kept per call so that papers never share them.
struct SpecialSums {
    std::array<double, kSpecialGroups> scores{};
    std::array<int64_t, kSpecialGroups> counts{};
    double toneScore = 0;
    int64_t toneCount = 0;

    // A group that no syllable fell into divides 0.0 by 0.0 and yields NaN, not an error; the
    // conversion methods replace it with 0. Scores 80 and 90 give 170 / 2 = 85.
    double average(int group) const { return scores[group] / static_cast<double>(counts[group]); }
};

QString orNull(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("null");
}

QString orNull(const std::optional<int64_t>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString orNull(const std::optional<double>& value) {
    return value ? dart::doubleToString(*value) : QStringLiteral("null");
}

// Needed because an average over no entries is NaN, which would otherwise run through the
// reductions and into the log.
double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

QStringList scoreList(const std::optional<QString>& text) {
    if (!text) {
        // A missing text must give a list of length 0. Splitting an empty string would give one
        // empty entry, which would look like a score for the first character.
        return {};
    }
    return StringUtils::trimCharacter(*text).split(u',');
}

// The word is measured in UTF-16 units and the other four in list entries. They should agree,
// since each Han character accepted by countsInSpecialScores takes one unit and has one syllable
// and one score of each kind.
struct PinLengths {
    qsizetype word = 0;
    qsizetype pin = 0;
    qsizetype consonant = 0;
    qsizetype rhyme = 0;
    qsizetype tone = 0;

    QString describe(const DyeWordPin& pin) const {
        // The parameter pin hides the member of the same name, so the pinyin length has to be read
        // through this->pin.
        return QStringLiteral(" wordLength=") + QString::number(word) +
               QStringLiteral(" pinLength=") + QString::number(this->pin) +
               QStringLiteral(" consonantScoreLength=") + QString::number(consonant) +
               QStringLiteral(" rhymeScoreLength=") + QString::number(rhyme) +
               QStringLiteral(" toneScoreLength=") + QString::number(tone) +
               QStringLiteral(" pinyin=") + orNull(pin.pinyin) +
               QStringLiteral(" consonantScore=") + orNull(pin.consonantScore) +
               QStringLiteral(" rhymeScore=") + orNull(pin.rhymeScore) +
               QStringLiteral(" toneScore=") + orNull(pin.toneScore) + QStringLiteral(" score=") +
               orNull(pin.score) + QStringLiteral(" dye=") + orNull(pin.dye) +
               QStringLiteral(" pinDye=") + orNull(pin.pinDye);
    }
};

// Adds one toneless syllable. If it splits into zh and ang with scores 90 and 70, group 0 grows by
// 90 and group 1 by 70, each with its count raised by one.
void accumulate(SpecialSums& sums, const QHash<QString, int>& groups, const QString& syllable,
                double consonant, double rhyme, double tone) {
    const QStringList pair = PhonemeUtils::getConsonantRhymePair(syllable);
    const auto add = [&](const QString& phoneme, double score) {
        // A phoneme outside the table, including the empty string that value() returns for an
        // absent half, touches neither sum nor count.
        const auto group = groups.constFind(phoneme);
        if (group != groups.constEnd()) {
            sums.scores[*group] += score;
            ++sums.counts[*group];
        }
    };
    add(pair.value(0), consonant);
    add(pair.value(1), rhyme);
    // A tone score of 0 or less is left out of the count as well, so it does not pull the tone
    // average down. Initial and final scores of 0 do count.
    if (tone > 0) {
        sums.toneScore += tone;
        ++sums.toneCount;
    }
}

// The strict reading of a score: text that does not parse ends the whole calculation with an
// exception naming the field. A missing text is parsed as an empty one.
double requiredNumber(const std::optional<QString>& text, const char* field) {
    const auto value = dart::tryParseDouble(text.value_or(QString()));
    if (!value) {
        throw std::invalid_argument(std::string(field) +
                                    " is not a number: " + text.value_or(QString()).toStdString());
    }
    return *value;
}

// Here each score text is one number, not a list. The word can be dereferenced because
// countsInSpecialScores has matched it against a pattern that needs at least one character.
void addSingleCharacter(SpecialSums& sums, const QHash<QString, int>& groups,
                        const DyeWordPin& pin) {
    // The recorded pinyin wins; only without one is the reading looked up from the character
    // itself.
    const QString syllable = pin.pinyin ? PhonemeUtils::pinWipeTone(*pin.pinyin)
                                        : PinyinUtils::getStringPinYin(*pin.word, false);
    accumulate(sums, groups, syllable, requiredNumber(pin.consonantScore, "consonantScore"),
               requiredNumber(pin.rhymeScore, "rhymeScore"),
               requiredNumber(pin.toneScore, "toneScore"));
}

// The lenient counterpart of addSingleCharacter: lists of unequal length are logged and used as
// far as they go, and entries that do not parse count as 0.
void addWord(SpecialSums& sums, const QHash<QString, int>& groups, const DyeWordPin& pin) {
    const QString& word = *pin.word;
    // Without pinyin the list is empty, so the loop below stops at index 0 and the word adds
    // nothing.
    const QStringList syllables = pin.pinyin ? pin.pinyin->split(u',') : QStringList{};
    const QStringList consonants = scoreList(pin.consonantScore);
    const QStringList rhymes = scoreList(pin.rhymeScore);
    const QStringList tones = scoreList(pin.toneScore);
    const PinLengths lengths{word.size(), syllables.size(), consonants.size(), rhymes.size(),
                             tones.size()};
    const QString prefix =
        QStringLiteral("word=") + word + QStringLiteral(" sub=") + orNull(pin.sub);
    // This only reports the mismatch. Surplus entries are ignored later, and lists that are too
    // short end the loop early.
    if (lengths.pin != lengths.word || lengths.consonant != lengths.word ||
        lengths.rhyme != lengths.word || lengths.tone != lengths.word) {
        clog(QStringLiteral("[SpecialScoreBounds][lengthMismatch] ") + prefix +
             lengths.describe(pin));
    }
    const auto numberAt = [](const QStringList& list, qsizetype i) {
        // A 0 from an unreadable entry lowers the initial and final averages, while accumulate
        // leaves a tone of 0 out.
        return dart::tryParseDouble(list[i]).value_or(0.0);
    };
    for (qsizetype i = 0; i < lengths.word; ++i) {
        // The check comes before any list is indexed. A word of three characters with two final
        // scores adds syllables 0 and 1, then logs index 2 and stops.
        if (i >= lengths.pin || i >= lengths.consonant || i >= lengths.rhyme || i >= lengths.tone) {
            // The lists are too short for the rest of the word.
            clog(QStringLiteral("[SpecialScoreBounds][willOverflow] ") + prefix +
                 QStringLiteral(" index=") + QString::number(i) + lengths.describe(pin));
            break;
        }
        accumulate(sums, groups, PhonemeUtils::pinWipeTone(syllables[i]), numberAt(consonants, i),
                   numberAt(rhymes, i), numberAt(tones, i));
    }
}

// The gate for both add functions, which dereference the word without checking again: a passing
// mark has a non-empty word made only of Han characters and has all three score texts.
bool countsInSpecialScores(const DyeWordPin& pin, const KtOnlineParamModel& engine) {
    static const QRegularExpression kHanOnly(QStringLiteral("^[\\x{4e00}-\\x{9fa5}]+$"));
    const QString word = pin.word.value_or(QString());
    return !PhonemeUtils::containsPunctuations(word) && kHanOnly.match(word).hasMatch() &&
           !PhonemeUtils::isLowScore(pin, engine) && pin.consonantScore && pin.rhymeScore &&
           pin.toneScore;
}

}  // namespace

// Inverts the table into a lookup from phoneme to group number. The order of the rows is the
// contract: moving one would send its scores to another field of the paper. The vowel ü is spelled
// v here, as in vn and ve.
QHash<QString, int> PhonemeUtils::getSpecialType() {
    static const std::array<QStringList, kSpecialGroups> kGroups{{
        {"z", "c", "s", "zh", "ch", "sh", "r"},
        {"an", "ian", "uan", "vn", "en", "in", "uen", "van", "ang", "iang", "uang", "eng", "ing",
         "ong", "ueng", "iong"},
        {"n", "l", "h", "f"},
        {"j", "q", "x"},
        {"y",  "w",  "b",  "p",  "m",  "d",  "t",  "g",  "k",  "a",  "o",   "e",   "i",   "u",  "v",
         "er", "ai", "ei", "ao", "ou", "ia", "ie", "ua", "uo", "ve", "iao", "iou", "uai", "uei"},
    }};
    QHash<QString, int> groups;
    for (int group = 0; group < kSpecialGroups; ++group) {
        for (const QString& phoneme : kGroups[group]) {
            // Inserting an existing key replaces its value, so a phoneme listed in two rows would
            // count only in the later one.
            groups.insert(phoneme, group);
        }
    }
    return groups;
}

// Tells whether a mark scored too low to enter the statistics. A mark without score or sub is not
// low, nor is one with a sub outside 0 to 3.
bool PhonemeUtils::isLowScore(const DyeWordPin& pin, const KtOnlineParamModel& engine) {
    if (!pin.score || !pin.sub) {
        return false;
    }
    const double loss = static_cast<double>(engine.test_phoneme_score_loss);
    const double score = *pin.score;
    switch (*pin.sub) {
        case 0:
        case 1:
        case 3:
            return score < loss;
        case 2: {
            // For sub 2 a score of exactly 0 does not decide. The initial's score is used instead:
            // with a loss of 10, "35" keeps the mark and "5" makes it low. A missing text stands
            // for 0.
            if (score > 0) {
                return score < loss;
            }
            if (score < 0) {
                return true;
            }
            const QString consonant = pin.consonantScore.value_or(QStringLiteral("0"));
            const auto value = dart::tryParseDouble(consonant);
            if (!value) {
                clog(QStringLiteral("isLowScore: consonantScore is not a number: ") + consonant);
                return false;
            }
            return *value < loss;
        }
        default:
            return false;
    }
}

// Keeps decimals and has no clamp, unlike calcPhonemeScore, and applies a factor to tones only.
// The order is general reduction, tone factor, user reduction, and the log entries follow it.
double PhonemeUtils::calcPhonemeScore2Float(bool isTone, const QString& scoreName, double average,
                                            const CoreAlgorithmModel& core, const UserInfo& user) {
    const double x = finiteOrZero(average);
    CoreAlgorithmUtil::addCalculationLog(
        ScoreLog(QStringLiteral("专项分开始扣分"), std::nullopt,
                 JsonValue(nlohmann::ordered_json::array(
                     {(QStringLiteral("scoreName=") + scoreName).toStdString(),
                      (QStringLiteral("score=") + dart::doubleToString(x)).toStdString()}))));
    double a = CoreAlgorithmUtil::getNewReducedScore(10, x, core, true);
    if (isTone) {
        const double b = core.specialItemToneParams;
        const double c = a * b;
        // With a = 80 and b = 0.9, c is 72 and the logged deduction 8. The lower bound of 0 keeps
        // a factor above 1 from being logged as a negative deduction.
        CoreAlgorithmUtil::addCalculationLog(
            ScoreLog(QStringLiteral("声调专项分系数扣分"), std::max(a - c, 0.0),
                     JsonValue((QStringLiteral("扣分后得到 ") + dart::doubleToString(a) +
                                QStringLiteral(" * ") + dart::doubleToString(b) +
                                QStringLiteral(" = ") + dart::doubleToString(c))
                                   .toStdString()),
                     QStringLiteral("specialItemToneParams"), JsonValue(b)));
        a = c;
    }
    return FixNumber::fixNumber(CoreAlgorithmUtil::getOrgUserReduce(a, user, true), 2);
}

// The whole-number conversion, in which tones and the other phonemes each have a factor. The log
// flag is passed on to both reductions, so a silent call asks them for no entries either.
int64_t PhonemeUtils::calcPhonemeScore(bool isTone, double average, const CoreAlgorithmModel& core,
                                       const UserInfo& user, bool needLog) {
    const double a = finiteOrZero(average);
    if (needLog) {
        // The average is logged as it came in, so a NaN shows in the log although the calculation
        // goes on with 0.
        CoreAlgorithmUtil::addCalculationLog(
            ScoreLog(QStringLiteral("原始声韵母专项分 ") + dart::doubleToString(average)));
    }
    const double r = CoreAlgorithmUtil::getNewReducedScore(10, a, core, needLog);
    const double b = isTone ? core.specialItemToneParams : core.specialItemCRParams;
    if (needLog) {
        CoreAlgorithmUtil::addCalculationLog(
            ScoreLog(QStringLiteral("声韵母专项分ratio ") + dart::doubleToString(b) +
                     QStringLiteral(" 系数计算后得分 ") + dart::doubleToString(r * b)));
    }
    const double reduced =
        FixNumber::fixNumber(CoreAlgorithmUtil::getOrgUserReduce(r * b, user, needLog), 2);
    // Clamping before rounding keeps the result within 0 to 100; 84.5 becomes 85.
    return dart::roundHalfAwayFromZero(std::clamp(reduced, 0.0, 100.0));
}

// Filters the marks, sums them and writes six scores. A group without syllables still gets a
// value, converted from 0. An unreadable single-character score throws out of this method before
// the paper is touched.
void PhonemeUtils::getSpecialScoreByDyeWordPins(
    const std::vector<std::shared_ptr<DyeWordPin>>& pins, AiPaper& paper,
    const ScoringInputs& inputs) {
    const QHash<QString, int> groups = getSpecialType();
    SpecialSums sums;
    for (const auto& pin : pins) {
        if (!pin || !countsInSpecialScores(*pin, inputs.engine)) {
            continue;
        }
        // One character carries plain numbers, a longer word comma-separated lists, so each needs
        // its own reader.
        if (pin->word->size() == 1) {
            addSingleCharacter(sums, groups, *pin);
        } else {
            addWord(sums, groups, *pin);
        }
    }
    // Each call writes to the calculation log, so the order of the calls below is also the order
    // of their entries there.
    const auto convert = [&](bool isTone, const char* name, double average) {
        return calcPhonemeScore2Float(isTone, QString::fromUtf8(name), average, inputs.core,
                                      inputs.user);
    };
    // Computed first and written together, so that a failure leaves all six as they were.
    const double zcs = convert(false, "zcsScore", sums.average(0));
    const double nasal = convert(false, "nasalScore", sums.average(1));
    const double nlhf = convert(false, "nlhfScore", sums.average(2));
    const double jqx = convert(false, "jqxScore", sums.average(3));
    const double tone =
        convert(true, "toneScore", sums.toneScore / static_cast<double>(sums.toneCount));
    const double other = convert(false, "otherScore", sums.average(4));
    paper.zcsScore = zcs;
    paper.nasalScore = nasal;
    paper.nlhfScore = nlhf;
    paper.jqxScore = jqx;
    paper.toneScore = tone;
    paper.otherScore = other;
}
