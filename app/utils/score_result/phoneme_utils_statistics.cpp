/*
 * Gathers the statistics of a reading and derives scores from them. In classifyAll, two
 * classifiers walk the marks and a third reads volume, speed and fluency from the paper; all three
 * fill one PhonemeStatistics, whose sums are then turned into averages. Slots 0 to 2 go through
 * the reductions, slots 3 to 5 are divided plainly. Apart from that, other methods work straight
 * on the marks to compute completeness and a score for finals, and to name the weakest tone and
 * phonemes.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <QList>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/core_algorithm_model.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "generated/json/base/dart_number.h"
#include "new/utils/phoneme_util.h"
#include "utils/clog.h"
#include "utils/console_print.h"
#include "utils/core_algorithm_util.h"
#include "utils/fix_number.h"
#include "utils/pinyin_utils.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/score_result/phoneme_statistics.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/string_utils.h"
#include "utils/test/test_utils.h"
#include "utils/util_extensions.h"

namespace {

// These three index the synthetic arrays. They must stay consecutive, because classifyAll loops
// from the first to the last, and below 3, where the slots for volume, speed and fluency begin.
constexpr int kInitialsSlot = 0;
constexpr int kFinalsSlot = 1;
constexpr int kTonesSlot = 2;

double statisticsNumber(const std::optional<QString>& text, const char* field) {
    // A missing text is parsed as an empty string, and the exception names the field so that the
    // log shows which part of the mark was malformed.
    const auto value = dart::tryParseDouble(text.value_or(QString()));
    if (!value) {
        throw std::invalid_argument(std::string(field) + " is not a number: \"" +
                                    text.value_or(QString()).toStdString() + '"');
    }
    return *value;
}

// Entry `index` of a score list; a list too short for the word is a malformed mark.
const QString& statisticsEntry(const QStringList& list, qsizetype index, const char* field) {
    // The returned reference points into the list, so the list must outlive its use. Inside
    // classifyPhoneme the exception ends the walk over the marks.
    if (index >= list.size()) {
        throw std::out_of_range(std::string(field) + " has fewer entries than the word");
    }
    return list[index];
}

// Every phoneme passed in counts in the overall slot, known or not. The group sums grow only when
// the map knows it, so the group counts together can be smaller than the slot's count.
void statisticsAdd(PhonemeStatistics& statistics, int slot, const QHash<QString, int>& groups,
                   const QString& phoneme, double score) {
    statistics.syntheticScores[slot] += score;
    ++statistics.syntheticCounts[slot];
    const auto group = groups.constFind(phoneme);
    if (group != groups.constEnd()) {
        statistics.phonemeScores[*group] += score;
        ++statistics.phonemeCounts[*group];
    }
}

// The tone slot of a numbered syllable: 0 to 3 the tones, 4 the neutral tone; -1 for none.
int statisticsToneSlot(const QString& numbered) {
    // The position in this table is the slot, which is why 0, the neutral tone, stands last. "ma3"
    // gives slot 2, "ma0" slot 4 and "ma" gives -1.
    static const char* const kDigits[] = {"1", "2", "3", "4", "0"};
    for (int slot = 0; slot < 5; ++slot) {
        if (numbered.contains(QLatin1String(kDigits[slot]))) {
            return slot;
        }
    }
    return -1;
}

void statisticsAddTone(PhonemeStatistics& statistics, const QString& numbered, double score) {
    statistics.syntheticScores[kTonesSlot] += score;
    ++statistics.syntheticCounts[kTonesSlot];
    const int slot = statisticsToneSlot(numbered);
    // A syllable without a tone digit still counts in the overall tone average but in none of the
    // five tones.
    if (slot >= 0) {
        statistics.toneScores[slot] += score;
        ++statistics.toneCounts[slot];
    }
}

// Sums the initial and final of a one-character mark. Its score texts are single numbers, and one
// that does not parse throws instead of counting as 0.
void statisticsClassifyCharacter(PhonemeStatistics& statistics, const DyeWordPin& pin,
                                 const QHash<QString, int>& groups) {
    const QString syllable = PhonemeUtils::pinWipeTone(
        pin.pinyin ? *pin.pinyin : PinyinUtils::getStringPinYin(*pin.word, false));
    const QString initial = PhonemeUtils::parseConsonant(syllable);
    // The final is whatever follows the initial: if zh is cut from zhang, ang remains. An empty
    // initial leaves the whole syllable as the final.
    const QString final = syllable.mid(initial.size());
    // Both numbers are read before either is added, so a malformed mark leaves no half of itself
    // in the sums.
    const double consonant = statisticsNumber(pin.consonantScore, "consonantScore");
    const double rhyme = statisticsNumber(pin.rhymeScore, "rhymeScore");
    // Each half is judged by its own score: an initial of 0 is left out of sum and count while a
    // final of 70 still counts.
    if (consonant > 0) {
        statisticsAdd(statistics, kInitialsSlot, groups, initial, consonant);
    }
    if (rhyme > 0) {
        statisticsAdd(statistics, kFinalsSlot, groups, final, rhyme);
    }
}

// Sums each syllable of a longer word. A list shorter than the word throws, but an entry that is
// present and does not parse counts as 0.
void statisticsClassifyWord(PhonemeStatistics& statistics, const DyeWordPin& pin,
                            const QHash<QString, int>& groups) {
    const QStringList syllables = pin.pinyin->split(u',');
    const QStringList consonants = StringUtils::trimCharacter(*pin.consonantScore).split(u',');
    const QStringList rhymes = StringUtils::trimCharacter(*pin.rhymeScore).split(u',');
    // The word's length drives the loop, so surplus entries are ignored and a mark without a word
    // adds nothing.
    const qsizetype length = pin.word ? pin.word->size() : 0;
    for (qsizetype i = 0; i < length; ++i) {
        const QString syllable = PhonemeUtils::pinWipeTone(statisticsEntry(syllables, i, "pinyin"));
        const double consonant =
            dart::tryParseDouble(statisticsEntry(consonants, i, "consonantScore")).value_or(0);
        const double rhyme =
            dart::tryParseDouble(statisticsEntry(rhymes, i, "rhymeScore")).value_or(0);
        if (!pin.score) {
            throw std::invalid_argument("a word mark without a score");
        }
        // The score of the whole word decides here. Once it is positive, a syllable's score of 0
        // is counted and lowers the average, unlike in a one-character mark.
        if (*pin.score <= 0) {
            continue;
        }
        const QString initial = PhonemeUtils::parseConsonant(syllable);
        // The syllable of a retroflex ending has a final only.
        if (syllable != u"r") {
            statisticsAdd(statistics, kInitialsSlot, groups, initial, consonant);
        }
        statisticsAdd(statistics, kFinalsSlot, groups, syllable.mid(initial.size()), rhyme);
    }
}

bool statisticsHasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// Expects the caller to have checked the word and the tone text. The exceptions thrown here are
// not caught in classifyTone and pass on to its caller.
void statisticsClassifyToneOfWord(PhonemeStatistics& statistics, const DyeWordPin& pin) {
    if (!pin.pinyin || !pin.score) {
        throw std::invalid_argument("a word mark without pinyin or score");
    }
    const QStringList syllables = pin.pinyin->split(u',');
    const QStringList tones = pin.toneScore->split(u',');
    const qsizetype length = pin.word->size();
    for (qsizetype i = 0; i < length; ++i) {
        // Unlike the initials and finals, a short list is only logged. The characters already
        // added stay in the sums and the rest of the word is dropped.
        if (i >= syllables.size() || i >= tones.size()) {
            clog(QStringLiteral("classifyTone: ") + *pin.word +
                 QStringLiteral(" has fewer syllables or tone scores than characters"));
            return;
        }
        const QString numbered = PhonemeUtils::pinTone2num(syllables[i]);
        // Read before the condition below, so a malformed tone throws even for a syllable that
        // would not be counted.
        const double tone = statisticsNumber(tones[i], "toneScore");
        // The ending r of an erhua word is a syllable in the list but carries no tone of its own,
        // so it is left out of the tone sums.
        if (*pin.score > 0 && PhonemeUtils::pinWipeTone(syllables[i]) != u"r") {
            statisticsAddTone(statistics, numbered, tone);
        }
    }
}

// Log text for sums and counts alike: counts 3 and 4 print as "[3, 4]". The branch is chosen at
// compile time, so doubles get the Dart-style text and integers the plain one.
template <size_t N, typename Number>
QString statisticsListText(const std::array<Number, N>& values) {
    QStringList parts;
    for (const Number value : values) {
        if constexpr (std::is_floating_point_v<Number>) {
            parts.append(dart::doubleToString(value));
        } else {
            parts.append(QString::number(value));
        }
    }
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

}  // namespace

// Decides by sub whether a mark belongs in the result. needAllSub overrides the engine; otherwise
// "sub" admits 0 and 1, "sub3" admits 0 to 2, and any other setting admits everything. A missing
// sub counts as 0.
bool PhonemeUtils::countsInResultParts(const DyeWordPin& pin, bool needAllSub,
                                       const KtOnlineParamModel& engine) {
    if (needAllSub) {
        return true;
    }
    const int64_t sub = pin.sub.value_or(0);
    if (engine.result_phoneme_sub == u"sub") {
        return sub == 0 || sub == 1;
    }
    if (engine.result_phoneme_sub == u"sub3") {
        return sub >= 0 && sub <= 2;
    }
    return true;
}

// Adds initials and finals to slots 0 and 1 and to the phoneme groups. It only adds, so the caller
// must hand in statistics that start where the counting should start.
void PhonemeUtils::classifyPhoneme(PhonemeStatistics& statistics, const DyeWordPinList& pins,
                                   bool needAllSub, const KtOnlineParamModel& engine) {
    const QHash<QString, int> groups = getPhMap();
    // The try block surrounds the whole loop, not one mark, so the first malformed mark also ends
    // the reading of those after it.
    try {
        for (const auto& pin : pins) {
            if (!pin || isPunctuations(pin->word) || isLowScore(*pin, engine) ||
                !countsInResultParts(*pin, needAllSub, engine) || !pin->consonantScore ||
                !pin->rhymeScore || !pin->toneScore) {
                continue;
            }
            // A single character without pinyin is looked up, while a longer word without pinyin
            // is skipped.
            if (pin->word && pin->word->size() == 1) {
                statisticsClassifyCharacter(statistics, *pin, groups);
            } else if (pin->pinyin) {
                statisticsClassifyWord(statistics, *pin, groups);
            }
        }
    } catch (const std::exception& error) {
        // The sums gathered so far stay; the other classifiers still run.
        printToConsole(QStringLiteral("🔥 classifyPhoneme异常: ") + QString::fromUtf8(error.what()));
    }
}

// Adds tones to slot 2 and to the five tone sums. The three score texts must be non-empty here,
// whereas classifyPhoneme asks only that they are present.
void PhonemeUtils::classifyTone(PhonemeStatistics& statistics, const DyeWordPinList& pins,
                                bool needAllSub, const KtOnlineParamModel& engine) {
    for (const auto& pin : pins) {
        if (!pin || containsPunctuations(pin->word) || isLowScore(*pin, engine) ||
            !countsInResultParts(*pin, needAllSub, engine) ||
            !statisticsHasText(pin->consonantScore) || !statisticsHasText(pin->rhymeScore) ||
            !statisticsHasText(pin->toneScore) || !pin->word) {
            continue;
        }
        if (pin->word->size() != 1) {
            statisticsClassifyToneOfWord(statistics, *pin);
            continue;
        }
        // The tone has to survive until it has been turned into a digit, so the pinyin is not
        // passed through pinWipeTone as it is for initials and finals.
        const QString numbered = StringUtils::removeToneAndAddNumber(
            pin->pinyin ? *pin->pinyin : PinyinUtils::getStringPinYin(*pin->word, true));
        const double tone = statisticsNumber(pin->toneScore, "toneScore");
        // A tone score of 0 is left out of the count, so it does not lower the average.
        if (tone > 0) {
            statisticsAddTone(statistics, numbered, tone);
        }
    }
}

// Sets slots 3 to 5 instead of adding to them, so a second call replaces the values. A nonzero
// topicChoose means the paper has a fourth part to include.
void PhonemeUtils::classifyTrainPhoneme(PhonemeStatistics& statistics, const AiPaper& paper,
                                        const KtOnlineParamModel& engine) {
    const bool withTopic = paper.topicChoose != 0;
    // A part without a volume enters as 0 and is still scored and averaged with the others.
    std::vector<int64_t> volumes{paper.volume1.value_or(0), paper.volume2.value_or(0),
                                 paper.volume3.value_or(0)};
    QList<int> speeds{int(paper.speed1), int(paper.speed2), int(paper.speed3)};
    int64_t fluency =
        paper.fluency1.value_or(0) + paper.fluency2.value_or(0) + paper.fluency3.value_or(0);
    if (withTopic) {
        volumes.push_back(paper.volume4.value_or(0));
        speeds.append(int(paper.speed4));
        fluency += paper.fluency4.value_or(0);
    }
    statistics.syntheticScores[3] = totalVolumeScore(volumes, engine);
    // Volume and speed are stored as finished scores with a count of 1, so that the division in
    // classifyAll leaves them unchanged.
    statistics.syntheticCounts[3] = 1;
    statistics.syntheticScores[4] = PhonemeUtil::totalScore(speeds);
    statistics.syntheticCounts[4] = 1;
    statistics.syntheticScores[5] = double(fluency);
    // Fluency is stored as a sum, so its count is the number of parts: 80, 90 and 70 give 240 / 3
    // = 80.
    statistics.syntheticCounts[5] = withTopic ? 4 : 3;
}

// Each volume is scored before averaging, so one part that is too quiet and one that is too loud
// do not cancel out. With the limits 30 and 70, volumes 20 and 80 would average to a perfect 50,
// yet both lose points here.
double PhonemeUtils::totalVolumeScore(const std::vector<int64_t>& volumes,
                                      const KtOnlineParamModel& engine) {
    std::vector<double> scores;
    for (const int64_t volume : volumes) {
        scores.push_back(volumeScore(volume, engine));
    }
    return ListExtension::average(scores);
}

// Scores one volume against the engine's limits. With 30 and 70, volume 40 gives 100 - |40 - 50| =
// 90, volume 20 gives the base score less 20, and volume 80 the base score less 10: being too
// quiet costs twice as much per unit as being too loud.
double PhonemeUtils::volumeScore(int64_t volume, const KtOnlineParamModel& engine) {
    const auto band = EngineParamNumbers::wholeNumbersOrBuiltIn(
        engine, &KtOnlineParamModel::volume_grade_new, "volume_grade_new", 2);
    // When no pair of limits comes back, 30 and 70 are used.
    const int64_t low = band ? (*band)[0] : 30;
    const int64_t high = band ? (*band)[1] : 70;
    const int64_t base = engine.voice_algorithm_base_score;
    int64_t score = 0;
    if (volume < low) {
        score = base - 2 * (low - volume);
    } else if (volume > high) {
        score = base - (volume - high);
    } else {
        // The limits themselves fall in this branch. The midpoint is a whole number, so limits 30
        // and 71 give 50.
        score = 100 - std::abs(volume - dart::truncatingDivide(low + high, 2));
    }
    const int64_t reduced = score - engine.voice_algorithm_deduction_score;
    // The floor is applied after the deduction, so the returned score never falls below
    // voice_algorithm_low_score.
    return double(std::max(reduced, engine.voice_algorithm_low_score));
}

// The three classifiers must run before the averages are taken, since the loops below read only
// their sums and counts. The statistics are created here and returned, so calls do not share them.
PhonemeStatistics PhonemeUtils::classifyAll(const AiPaper& paper, const DyeWordPinList& pins,
                                            bool needAllSub, const ScoringInputs& inputs) {
    PhonemeStatistics statistics;
    printToConsole(QStringLiteral("list length: ") + QString::number(pins.size()));
    printToConsole(QStringLiteral("aiPaper: true"));
    printToConsole(QStringLiteral("counts before: ") +
                   statisticsListText(statistics.syntheticCounts));
    classifyPhoneme(statistics, pins, needAllSub, inputs.engine);
    classifyTone(statistics, pins, needAllSub, inputs.engine);
    classifyTrainPhoneme(statistics, paper, inputs.engine);
    for (int slot = kInitialsSlot; slot <= kTonesSlot; ++slot) {
        printToConsole(QStringLiteral("counts after: ") +
                       statisticsListText(statistics.syntheticCounts));
        printToConsole(QStringLiteral("scores: ") + statisticsListText(statistics.syntheticScores));
        double average =
            statistics.syntheticScores[slot] / double(statistics.syntheticCounts[slot]);
        // Without any counted mark the division is 0 / 0 and gives NaN, which would pass through
        // the reductions; such a slot starts from 0 instead.
        if (!std::isfinite(average)) {
            average = 0;
        }
        // Tones have their own factor, while initials and finals share one.
        const double factor = slot == kTonesSlot ? inputs.core.specialItemToneParams
                                                 : inputs.core.specialItemCRParams;
        const double reduced = CoreAlgorithmUtil::getOrgUserReduce(
            CoreAlgorithmUtil::getNewReducedScore(10, average, inputs.core) * factor, inputs.user);
        statistics.syntheticAvgScores[slot] =
            std::clamp(FixNumber::fixNumber(reduced, 2), 0.0, 100.0);
    }
    // These slots are not reduced or clamped. Their counts are never 0, because
    // classifyTrainPhoneme has set them to 1, 1 and 3 or 4.
    for (int slot = 3; slot < 6; ++slot) {
        statistics.syntheticAvgScores[slot] =
            statistics.syntheticScores[slot] / double(statistics.syntheticCounts[slot]);
    }
    return statistics;
}

// Returns a percentage that falls by the coefficient times the share of lost units. With 100
// units, 5 lost and a coefficient of 3, it is (1 - 0.05 * 3) * 100 = 85.
double PhonemeUtils::calculateCompleteness(const DyeWordPinList& pins,
                                           const JsonValue& coefficient) {
    int64_t total = 0;
    int64_t lost = 0;
    for (const auto& pin : pins) {
        if (!pin) {
            continue;
        }
        // A mark with sub 1 covers several characters: each one is a unit, and each digit 4 in its
        // dye text counts as a lost one. A missing sub does not compare equal to 1 and takes the
        // path below.
        if (pin->sub == 1) {
            total += pin->word ? pin->word->size() : 0;
            lost += pin->dye ? pin->dye->count(u'4') : 0;
            continue;
        }
        if (isPunctuationMark(pin->word)) {
            continue;
        }
        // Any other mark is one unit however long its word is, and it is lost when its score is 0
        // or missing.
        ++total;
        lost += pin->score.value_or(0) == 0 ? 1 : 0;
    }
    // Nothing to read gives 0, not 100, and avoids a division by zero.
    if (total == 0) {
        return 0;
    }
    const nlohmann::ordered_json& given = coefficient.json();
    // The coefficient may come as a JSON number or as a string. A string is taken without the
    // quotes that dump() would add, so 2.5 and "2.5" both give 2.5; null or unreadable text gives
    // 3.
    const QString text = given.is_string() ? QString::fromStdString(given.get<std::string>())
                                           : QString::fromStdString(given.dump());
    const double k = given.is_null() ? 3.0 : dart::tryParseDouble(text).value_or(3.0);
    const double share = (1 - double(lost) / double(total) * k) * 100;
    // The share turns negative once losses are high: 40 of 100 lost with a coefficient of 3 gives
    // -20, which is clamped to 0.
    const double completeness = FixNumber::fixNumber(std::clamp(share, 0.0, 100.0), 1);
    clog(QStringLiteral("完整度计算: 总字数=") + QString::number(total) +
         QStringLiteral(", 漏读数=") + QString::number(lost) + QStringLiteral(", 系数=") +
         dart::doubleToString(k) + QStringLiteral(", 完整度=") +
         dart::doubleToString(completeness));
    return completeness;
}

// Averages the final scores of all syllables in words of two or more characters, then applies the
// general reduction, the factor and the user's reduction. The average is taken over syllables, not
// words: "80,90" and "70,60" give 300 / 4 = 75.
double PhonemeUtils::getErRhymeScore(const DyeWordPinList& pins, const ScoringInputs& inputs) {
    int64_t count = 0;
    double sum = 0;
    for (const auto& pin : pins) {
        if (!pin || (pin->word && TestUtils::getPunctuations().contains(*pin->word)) ||
            isLowScore(*pin, inputs.engine) || !statisticsHasText(pin->rhymeScore) || !pin->word ||
            pin->word->size() < 2 || !statisticsHasText(pin->pinyin) ||
            pin->pinyin->split(u',').size() != pin->word->size()) {
            continue;
        }
        const QStringList rhymes = pin->rhymeScore->split(u',');
        // A list too short for the word gives its complete syllables only.
        const qsizetype length = std::min(pin->word->size(), rhymes.size());
        for (qsizetype i = 0; i < length; ++i) {
            sum += dart::tryParseDouble(rhymes[i]).value_or(0);
            ++count;
        }
    }
    // Without a counted syllable the reductions start from 0 instead of dividing by zero.
    const double average = count == 0 ? 0 : sum / double(count);
    return CoreAlgorithmUtil::getOrgUserReduce(
        CoreAlgorithmUtil::getNewReducedScore(10, average, inputs.core) *
            inputs.core.specialItemCRParams,
        inputs.user);
}

// Names the tone of the mark with the lowest tone score. A missing score is taken as 0, so such a
// mark wins over a positive one.
QString PhonemeUtils::getLowestToneScoreTone(const DyeWordPinList& pins) {
    static const QStringList kToneNames{"轻声", "一声", "二声", "三声", "四声"};
    const DyeWordPin* lowest = nullptr;
    double lowestScore = 0;
    for (const auto& pin : pins) {
        if (!pin) {
            continue;
        }
        const double score =
            dart::tryParseDouble(pin->toneScore.value_or(QStringLiteral("0"))).value_or(0);
        // The first mark is taken whatever its score. The strict comparison afterwards lets the
        // earlier mark win a tie.
        if (!lowest || score < lowestScore) {
            lowest = pin.get();
            lowestScore = score;
        }
    }
    if (!lowest) {
        return QString();
    }
    // The tone number is the index into the names, with 0 for the neutral tone, so their order
    // must not change. value() returns an empty string for a number outside the table.
    return kToneNames.value(StringUtils::getToneNumber(lowest->pinyin.value_or(QString())));
}

QStringList PhonemeUtils::getLowestSYScoreLetters(const DyeWordPinList& pins) {
    // A word's mark holds one syllable and one score per character, comma-separated: each
    // syllable is weighed on its own, so that only whole initials and finals are named.
    struct WeakLetter {
        QString letter;
        double value;
    };
    const auto scoresOf = [](const std::optional<QString>& text) {
        return StringUtils::trimCharacter(text.value_or(QString())).split(u',');
    };
    // An entry past the end of the list reads as an empty string, so a missing score counts as 0
    // and ranks its syllable among the weakest.
    const auto scoreAt = [](const QStringList& scores, qsizetype index) {
        return dart::tryParseDouble(scores.value(index)).value_or(0);
    };
    std::vector<WeakLetter> weak;
    for (const auto& pin : pins) {
        if (!pin || !pin->pinyin) {
            continue;
        }
        const QStringList syllables = pin->pinyin->split(u',');
        const QStringList consonants = scoresOf(pin->consonantScore);
        const QStringList rhymes = scoresOf(pin->rhymeScore);
        for (qsizetype i = 0; i < syllables.size(); ++i) {
            const QString& syllable = syllables[i];
            // The retroflex ending of an erhua word is no initial or final of its own.
            if (syllable == u"r") {
                continue;
            }
            const double consonant = scoreAt(consonants, i);
            const double rhyme = scoreAt(rhymes, i);
            // Only the weaker half of a syllable is a candidate: 60 for the initial and 80 for the
            // final give the initial with 60. On a tie the final is taken.
            const QString letter =
                consonant < rhyme ? getConsonantFromPinyin(syllable) : getRhymeFromPinyin(syllable);
            // An empty letter would put a gap into the joined names, so that syllable is dropped.
            if (!letter.isEmpty()) {
                weak.push_back({letter, std::min(consonant, rhyme)});
            }
        }
    }
    // The stable sort keeps reading order among equal scores, so the same marks always give the
    // same letters.
    std::stable_sort(weak.begin(), weak.end(),
                     [](const WeakLetter& a, const WeakLetter& b) { return a.value < b.value; });
    QStringList letters;
    for (const WeakLetter& candidate : weak) {
        // At most three different letters are returned, fewer if the reading has fewer. Since the
        // list is sorted, a repeated letter is placed by its lowest score: zh 40, ang 50, zh 55,
        // en 60 gives zh, ang, en.
        if (letters.size() == 3) {
            break;
        }
        if (!letters.contains(candidate.letter)) {
            letters.append(candidate.letter);
        }
    }
    return letters;
}
