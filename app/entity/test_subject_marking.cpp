/*
 * Turns the recognised part scores of a text's characters into weighted character scores, colour
 * digits and results per word. A marking pass reads weights and tone factors from the engine
 * parameters, then walks the shown word pins and the character list side by side, each with its
 * own index. Corrections change a character's part scores first, the weighted sum follows, and
 * colours and phoneme totals come after it because they read those values. The marks go into pins
 * shared with the item, and the sum of a pass goes into its running score. Separate helpers judge
 * the end of a reading and scale part scores by phoneme class.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include "entity/kt_online_param_model.h"
#include "entity/score_log.h"
#include "entity/test_subject.h"
#include "generated/json/base/dart_number.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/score_result/exam_score_log.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"

// The marking passes of an item, the read-to-the-end check and the class-weighted part scores.

namespace {

using K = KtOnlineParamModel;

// A factor of the engine parameters; a malformed one reads its built-in value.
double subjectMarkingFactor(const KtOnlineParamModel& engine, EngineParamNumbers::Text member,
                            const char* key) {
    // With neither a usable parameter nor a built-in value the factor is 1, so the score it
    // multiplies stays as it is.
    return EngineParamNumbers::realOrBuiltIn(engine, member, key).value_or(1);
}

// One number out of a list parameter; the position counts from 0, and 1 is again the neutral
// result when nothing can be read.
double subjectMarkingEntry(const KtOnlineParamModel& engine, EngineParamNumbers::Text member,
                           size_t at, const char* key) {
    return EngineParamNumbers::entryOrBuiltIn(engine, member, key, at).value_or(1);
}

// The initial, final and tone weights of "test_ratio".
std::vector<double> subjectMarkingWeights(const KtOnlineParamModel& engine) {
    // The marking passes index entries 0 to 2 without a check, so the list has to hold three
    // values. If none can be read, the zeros make the character scores 0 instead of stopping the
    // pass.
    return EngineParamNumbers::realsOrBuiltIn(engine, &K::test_ratio, "test_ratio", 3)
        .value_or(std::vector<double>{0, 0, 0});
}

// The item's sum, count and average in the mock-exam state's log.
void subjectMarkingLogSum(double sum, int64_t count, double average) {
    addMachineExamScoreLog(ScoreLog(
        QStringLiteral("本题单字总分，字数，平均分"), std::nullopt,
        JsonValue(nlohmann::ordered_json(
            (QStringLiteral("总分：") + dart::doubleToString(sum) + QStringLiteral(" 数量：") +
             QString::number(count) + QStringLiteral(" 平均分：") + dart::doubleToString(average))
                .toStdString()))));
}

// The mean of a pass; a pass that marked nothing has none and gives 0, which the log says.
double subjectMarkingAverage(const char* pass, double sum, size_t count) {
    // Dividing 0 by 0 would give NaN, which would then travel through the later deductions.
    if (count == 0) {
        clog(QString::fromLatin1(pass) + QStringLiteral(": nothing marked, the average is 0"));
        return 0.0;
    }
    return sum / double(count);
}

QString subjectMarkingScoreText(const std::optional<double>& value) {
    return dart::doubleToString(value.value_or(0.0));
}

// One punctuation mark anywhere in the word is enough; an empty word holds none and gives false.
bool subjectMarkingHoldsPunctuation(const QString& word) {
    return std::any_of(word.begin(), word.end(),
                       [](QChar c) { return PhonemeUtils::isPunctuations(QString(c)); });
}

// The first of the class patterns found in the phoneme, -1 for none.
qsizetype subjectMarkingClassOf(const std::optional<QString>& phoneme,
                                const QStringList& patterns) {
    // A missing phoneme is searched as empty text, which none of the class lists below can match,
    // so it ends at -1.
    const QString text = phoneme.value_or(QString());
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        // The patterns are not anchored and the first hit wins, so the order of the list is part
        // of the result.
        if (QRegularExpression(patterns[i]).match(text).hasMatch()) {
            return i;
        }
    }
    return -1;
}

// The recognised pinyin of `count` characters from `start`: initial, final and tone each.
QString subjectMarkingRecPinyin(const std::vector<TestChar>& chars, size_t start, size_t count) {
    QStringList parts;
    // The range is clipped to the list, so a word running past the last character gives a shorter
    // reading. An initial "h", a final "ao" and tone 3 give "hao3"; an unrecognised part is left
    // out, and a character without any leaves an empty piece between the commas.
    for (size_t i = start; i < std::min(start + count, chars.size()); ++i) {
        const TestChar& c = chars[i];
        parts.append(c.recConsonant.value_or(QString()) + c.recRhyme.value_or(QString()) +
                     (c.recTone ? QString::number(*c.recTone) : QString()));
    }
    return parts.join(u',');
}

// Full marks when the recognised reading is an accepted alternative of the mark's pinyin.
void subjectMarkingFixByWordPinyinMatch(const DyeWordPin& pin, const std::vector<TestChar>& chars,
                                        size_t start, size_t count, TestChar& c,
                                        const TestSubjectMarkingSwitches& switches) {
    // An unset switch turns this correction off. It has to run after the tone factors, which would
    // otherwise lower the 100 again, and before the weighted sum, which would otherwise miss it.
    if (switches.isAcceptedAlternative &&
        switches.isAcceptedAlternative(pin.pinyin.value_or(QString()),
                                       subjectMarkingRecPinyin(chars, start, count),
                                       pin.word.value_or(QString()))) {
        c.consonantScore = 100.0;
        c.rhymeScore = 100.0;
        c.toneScore = 100.0;
    }
}

// Stores the weighted sum in the character as well as returning it, since the colour and phoneme
// steps read it from there. With weights 0.3, 0.6 and 0.1, parts of 90, 80 and 70 give 27 + 48 + 7
// = 82. A missing part counts as 0.
double subjectMarkingCharScore(TestChar& c, const std::vector<double>& weights) {
    c.score = c.consonantScore.value_or(0) * weights[0] + c.rhymeScore.value_or(0) * weights[1] +
              c.toneScore.value_or(0) * weights[2];
    return *c.score;
}

// Whether a word's pinyin asks for the third-tone-pair factor.
bool subjectMarkingThirdTonePair(const std::optional<QString>& pinyin, bool wideRule) {
    if (!pinyin) {
        return false;
    }
    QStringList numbered;
    for (const QString& syllable : pinyin->split(u',')) {
        numbered.append(AiPaperUtils::pinTone2num(syllable));
    }
    if (wideRule) {
        // The wide rule drops the last character, normally the tone digit of the last syllable,
        // and accepts a 3 anywhere before it. So "hao3,chi1" passes because "hao3,chi" still holds
        // a 3, while "chi1,hao3" does not.
        return numbered.join(u',').chopped(1).contains(u'3');
    }
    // The narrow rule wants exactly two syllables, both in the third tone: "ni3,hao3" passes, but
    // "hao3,chi1" and a word of three third tones do not.
    return numbered.size() == 2 && numbered[0].endsWith(u'3') && numbered[1].endsWith(u'3');
}

QString subjectMarkingOptionalNumber(const std::optional<double>& value) {
    return value ? dart::doubleToString(*value) : QStringLiteral("null");
}

}  // namespace

QString TestSubject::charDye(const TestChar& c, const QString& triple) {
    // A character without a score is passed as NaN, which fails both threshold comparisons in
    // score2dye and so takes the digit "2". The call also raises wrongCount for a "2".
    QString digit = score2dye(c.score.value_or(std::nan("")));
    // A good total must not hide a weak part: a digit "0" with the triple "010" becomes "1", while
    // with "000" it stays "0".
    if (digit == u"0" && (triple.contains(u'1') || triple.contains(u'2'))) {
        digit = QStringLiteral("1");
    }
    // A lost character shows "4" whatever its score; the digit was worked out before, so
    // wrongCount may already have been raised for it.
    return isLoss(c) ? QStringLiteral("4") : digit;
}

// Gives the colour digits of initial, final and tone in that order, so that 95, 70 and 95 become
// "010" if only 70 falls in the middle band. Each "2" raises wrongCount through score2dye, so
// callers build the triple once and hand it on to charDye.
QString TestSubject::tripleOf(const TestChar& c) {
    return score2dye(c.consonantScore.value_or(0)) + score2dye(c.rhymeScore.value_or(0)) +
           score2dye(c.toneScore.value_or(0));
}

// Marks an item of characters or words and returns its average. Take a two-character word with 80
// and 90 followed by a single character with 70. By character the sum is 240 and the average 240 /
// 3 = 80; with calculateWordGroupScore the word counts once with 85, so the sum is 155 and the
// average 155 / 2 = 77.5.
double TestSubject::dyePhonemeMulti(std::vector<TestChar>& chars, const KtOnlineParamModel& engine,
                                    const TestSubjectMarkingSwitches& switches) {
    const std::vector<double> weights = subjectMarkingWeights(engine);
    const double c3 = subjectMarkingFactor(engine, &K::coefficient_tone_3, "coefficient_tone_3");
    const double c33 = subjectMarkingFactor(engine, &K::coefficient_tone_33, "coefficient_tone_33");
    const double c0 = subjectMarkingFactor(engine, &K::coefficient_tone_0, "coefficient_tone_0");
    addMachineExamScoreLog(
        ScoreLog(QStringLiteral("单字 声调扣分（三声，轻声）"), std::nullopt, JsonValue(),
                 QStringLiteral("coefficient_tone_3，coefficient_tone_0"),
                 JsonValue(nlohmann::ordered_json(
                     (dart::doubleToString(c3) + u',' + dart::doubleToString(c0)).toStdString()))));
    addMachineExamScoreLog(
        ScoreLog(QStringLiteral("词语 声调扣分（连续三声）"), std::nullopt, JsonValue(),
                 QStringLiteral("coefficient_tone_33"),
                 JsonValue(nlohmann::ordered_json(dart::doubleToString(c33).toStdString()))));
    // The list is a copy, but its entries are shared pointers, so marks written through them reach
    // the item's own pins.
    const DyeWordPinList pins = getShowWords();
    // Position in the character list. It moves separately from the pin index because a word takes
    // several characters; markWord advances it by reference.
    size_t k = 0;
    double charSum = 0;
    double pinSum = 0;
    for (size_t i = 0; i < pins.size(); ++i) {
        if (!pins[i]) {
            continue;
        }
        DyeWordPin& pin = *pins[i];
        if (pin.word && pin.word->size() == 1) {
            // The pin stays unmarked and the index does not move; the check keeps
            // markSingleCharacter from reading past the list.
            if (k >= chars.size()) {
                clog(QStringLiteral("Error: Missing testChar at index ") + QString::number(k) +
                     QStringLiteral(" for word ") + QString::number(i));
                continue;
            }
            const double score = markSingleCharacter(pin, chars, k, weights, c3, c0, switches);
            charSum += score;
            pinSum += score;
            ++k;
            continue;
        }
        charSum += markWord(pin, chars, k, weights, c33, c0, engine, switches);
        // Reads the score from the pin instead of the returned sum: the pin holds the word's mean,
        // or its earlier score if marking failed.
        pinSum += pin.score.value_or(0);
    }
    // The divisor here is the number of pins, so an empty pin skipped above still counts in the
    // average.
    if (calculateWordGroupScore == true) {
        addScore(pinSum);
        return subjectMarkingAverage("dyePhonemeMulti", pinSum, pins.size());
    }
    // Adds to the item's total as well as setting the part's score, so running the pass twice over
    // one part counts it twice.
    addScore(charSum);
    const double average = subjectMarkingAverage("dyePhonemeMulti", charSum, k);
    clog(QStringLiteral("总分：") + dart::doubleToString(charSum) + QStringLiteral(" 总字量：") +
         QString::number(k) + QStringLiteral(" 平均分：") + dart::doubleToString(average));
    subjectMarkingLogSum(charSum, int64_t(k), average);
    return average;
}

// Marks the character at k for a pin of one character. The order matters: tone factors, then the
// two corrections that can set full marks, then the weighted sum, then everything that reads the
// score. The caller has checked that k is inside the list and advances it afterwards.
double TestSubject::markSingleCharacter(DyeWordPin& pin, std::vector<TestChar>& chars, size_t k,
                                        const std::vector<double>& weights, double c3, double c0,
                                        const TestSubjectMarkingSwitches& switches) {
    TestChar& c = chars[k];
    if (c.tone == 3) {
        // The cap is needed because a factor may exceed 1: 90 with a factor of 1.2 would be 108
        // and becomes 100. A missing tone score is treated as 0 here, whereas markWord rejects the
        // word and dyePhonemeArt leaves it missing.
        c.toneScore = std::min(c.toneScore.value_or(0) * c3, 100.0);
    }
    // The character 儿 is exempt from the neutral-tone factor and keeps its tone score.
    if (c.tone == 0 && c.cn != u"儿") {
        c.toneScore = std::min(c.toneScore.value_or(0) * c0, 100.0);
    }
    const QString word = pin.word.value_or(QString());
    // A polyphonic character with a well-read initial and final is given the full tone score.
    // Parts of 85, 92 and 20 become 85, 92 and 100, while an initial of 79 leaves the 20 alone.
    // Both the flag and the lookup function have to be set.
    if (switches.multiPinyinToneScoreForceTrue && switches.isPolyphonic &&
        switches.isPolyphonic(word) && c.consonantScore.value_or(0) >= 80 &&
        c.rhymeScore.value_or(0) >= 80) {
        clog(QStringLiteral("触发了多音字声调分修改 ") + word);
        c.toneScore = 100.0;
    }
    subjectMarkingFixByWordPinyinMatch(pin, chars, k, 1, c, switches);
    const double score = subjectMarkingCharScore(c, weights);
    // Taken after the weighted sum, so the copy is built from the corrected part scores and the
    // final score.
    charScoreUps.push_back(TestUtils::char2scoreUp(c));
    pin.start = c.start;
    pin.ending = c.end;
    const QString triple = tripleOf(c);
    pin.pinDye = triple;
    // A part score the engine left out is written as 0.
    pin.consonantScore = dart::doubleToString(c.consonantScore.value_or(0));
    pin.rhymeScore = dart::doubleToString(c.rhymeScore.value_or(0));
    pin.toneScore = dart::doubleToString(c.toneScore.value_or(0));
    pin.tone = c.tone ? QString::number(*c.tone) : QStringLiteral("null");
    pin.recConsonant = c.recConsonant;
    pin.recRhyme = c.recRhyme;
    pin.recTone = c.recTone ? std::optional(QString::number(*c.recTone)) : std::nullopt;
    pin.dye = charDye(c, triple);
    // With typeFrom 1 the type codes are derived from the character's own phonemes and written to
    // the pin. Otherwise the pin's given codes decide which phoneme totals the score is added to.
    // Both calls need c.score, which is set above.
    if (typeFrom == 1) {
        pin.type = getOneWordTypeStr(c);
    } else {
        getPhonemeScoreFromTypesAndSyll(pin.type.value_or(QString()), c);
    }
    pin.score = score;
    return score;
}

// Marks the characters of one word, moving k past those it marks, and returns the sum of their
// scores while the pin receives the mean. Values per character are collected as comma-separated
// lists and written to the pin after the loop, so a word that fails halfway still shows what was
// marked before.
double TestSubject::markWord(DyeWordPin& pin, std::vector<TestChar>& chars, size_t& k,
                             const std::vector<double>& weights, double c33, double c0,
                             const KtOnlineParamModel& engine,
                             const TestSubjectMarkingSwitches& switches) {
    const qsizetype n = pin.word ? pin.word->size() : 0;
    QString typeText = pin.type.value_or(QStringLiteral("0"));
    // The type list is padded so that splitting gives at least two entries: "3" becomes "3,0", and
    // a trailing comma as in "1,2," becomes "1,2,0".
    if (!typeText.contains(u',')) {
        typeText += u',';
    }
    if (typeText.endsWith(u',')) {
        typeText += u'0';
    }
    const QStringList types = typeText.split(u',');
    const qsizetype m = types.size();
    // Decided once for the whole word, so the factor then applies to each character in it, not
    // just to those in the third tone.
    const bool pairFlag =
        subjectMarkingThirdTonePair(pin.pinyin, engine.switch_tone33_new == u"on");
    // The start of the word is kept because k moves on, while the accepted-alternative check needs
    // the whole word's reading each time.
    const size_t k0 = k;
    QString triples, consonants, rhymes, tones, toneNumbers, recConsonants, recRhymes, recTones;
    QString digits;
    QStringList codes;
    int64_t start = 0, end = 0, firstDuration = 0, lastDuration = 0;
    double wordSum = 0;
    bool failed = false;
    for (qsizetype j = 0; j < n && !failed; ++j) {
        // When the list runs out, the remaining characters add nothing to the sum but still count
        // in n, which lowers the word's mean.
        if (k >= chars.size()) {
            continue;
        }
        TestChar& c = chars[k];
        try {
            // The word ends with its last marked character, whatever its type list holds.
            if (j == 0 || j == n - 1) {
                // The first character's times are read without a further check below, so a missing
                // one has to be caught here. Characters inside the word may lack theirs.
                if (!c.start || !c.end) {
                    throw std::invalid_argument("a character without its time span");
                }
            }
            if (j == 0) {
                start = *c.start;
                firstDuration = *c.end - *c.start;
            } else if (c.start && c.end) {
                // Overwritten by each later character that has its times, so the last of them sets
                // the end of the word.
                end = *c.end;
                lastDuration = *c.end - *c.start;
            }
            if (pairFlag || (c.tone == 0 && c.cn != u"儿")) {
                // A tone score is required only when a factor is about to be applied to it;
                // otherwise a missing one counts as 0 in the sum.
                if (!c.toneScore) {
                    throw std::invalid_argument("a character without its tone score");
                }
                // Both factors can hit the same character, one after the other, with the cap at
                // 100 applied after each step.
                if (pairFlag) {
                    c.toneScore = std::min(*c.toneScore * c33, 100.0);
                }
                if (c.tone == 0 && c.cn != u"儿") {
                    c.toneScore = std::min(*c.toneScore * c0, 100.0);
                }
            }
        } catch (const std::invalid_argument& error) {
            clog(QStringLiteral("testtest 08888 ee: ") + QString::fromUtf8(error.what()));
            // The failure ends this word alone: its pin keeps the old score, and the pass goes on
            // with the next pin.
            failed = true;
            break;
        }
        // Compares the reading of the full word, not of this character, so an accepted alternative
        // lifts every character marked in it.
        subjectMarkingFixByWordPinyinMatch(pin, chars, k0, size_t(n), c, switches);
        const double score = subjectMarkingCharScore(c, weights);
        charScoreUps.push_back(TestUtils::char2scoreUp(c));
        const QString triple = tripleOf(c);
        triples += triple + u',';
        consonants += subjectMarkingOptionalNumber(c.consonantScore) + u',';
        rhymes += subjectMarkingOptionalNumber(c.rhymeScore) + u',';
        tones += subjectMarkingOptionalNumber(c.toneScore) + u',';
        toneNumbers += (c.tone ? QString::number(*c.tone) : QStringLiteral("null")) + u',';
        recConsonants += c.recConsonant.value_or(QString()) + u',';
        recRhymes += c.recRhyme.value_or(QString()) + u',';
        recTones += (c.recTone ? QString::number(*c.recTone) : QString()) + u',';
        digits += charDye(c, triple);
        // A type list shorter than the word is filled up with "0", which names no phoneme class;
        // the tone score can still enter the tone total.
        const QString entry = j < m ? types[j] : QStringLiteral("0");
        if (typeFrom == 1 || entry.isEmpty()) {
            codes.append(getOneWordTypeStr(c));
        } else {
            getPhonemeScoreFromTypesAndSyll(entry, c);
        }
        wordSum += score;
        ++k;
    }
    // A word without characters, or one whose marking failed, keeps its score.
    if (!failed && n > 0) {
        pin.score = wordSum / double(n);
    }
    // These lists keep their trailing comma, so splitting one gives an empty last piece. Only the
    // colour triples lose theirs below.
    pin.consonantScore = consonants;
    pin.rhymeScore = rhymes;
    pin.toneScore = tones;
    pin.tone = toneNumbers;
    pin.recConsonant = recConsonants;
    pin.recRhyme = recRhymes;
    pin.recTone = recTones;
    // A 0 stands for an unknown time, and the missing side is estimated from one character's
    // duration times the word length. An end of 3000 with a last duration of 400 and two
    // characters gives a start of 2200; a start of 1000 with a first duration of 300 and three
    // characters gives an end of 1900.
    if (start == 0 && end != 0) {
        start = std::max<int64_t>(0, end - lastDuration * n);
    } else if (start != 0 && end == 0) {
        end = start + firstDuration * n;
    }
    pin.start = start;
    pin.ending = end;
    // A word with no marked character keeps the triples it had.
    if (!triples.isEmpty()) {
        pin.pinDye = triples.chopped(1);
    }
    pin.dye = digits;
    if (!codes.isEmpty()) {
        pin.type = codes.join(u',');
    }
    return wordSum;
}

// Marks a running text and returns the mean over the characters that count. Unlike the word passes
// it applies neither the polyphone nor the accepted-alternative correction, and it takes the
// colour from the score alone, without charDye. Items without pins get new ones built from the
// characters.
double TestSubject::dyePhonemeArt(std::vector<TestChar>& chars, const KtOnlineParamModel& engine) {
    clog(QStringLiteral("dyePhonemeArt 文章的字数(包括标点符号)：") +
         QString::number(chars.size()));
    const std::vector<double> weights = subjectMarkingWeights(engine);
    const double c3 = subjectMarkingFactor(engine, &K::coefficient_tone_3, "coefficient_tone_3");
    const double c0 = subjectMarkingFactor(engine, &K::coefficient_tone_0, "coefficient_tone_0");
    const auto specialMode = dart::tryParseInt(engine.test_special_material_switch);
    const DyeWordPinList ownPins = getShowWords();
    const bool hasOwnPins = !ownPins.empty();
    addMachineExamScoreLog(ScoreLog(
        QStringLiteral("短文/命题说话 声调扣分（三声，轻声）"), std::nullopt, JsonValue(),
        QStringLiteral("coefficient_tone_3，coefficient_tone_0"),
        JsonValue((dart::doubleToString(c3) + u',' + dart::doubleToString(c0)).toStdString())));
    DyeWordPinList newPins;
    size_t i = 0;
    bool cut = false;
    int64_t counted = 0;
    double sum = 0;
    const size_t positions = hasOwnPins ? ownPins.size() : chars.size();
    for (size_t j = 0; j < positions; ++j) {
        std::shared_ptr<DyeWordPin> pin;
        if (hasOwnPins) {
            pin = ownPins[j];
        } else {
            pin = std::make_shared<DyeWordPin>(DyeWordPin::fromWordAndPinyin(
                chars[j].cn.value_or(QString()), chars[j].py.value_or(QString())));
            pin->start = chars[j].start;
            pin->ending = chars[j].end;
            newPins.push_back(pin);
        }
        const QString word = pin ? pin->word.value_or(QString()) : QString();
        // Once a pin with "//" is met, the flag stays set for the rest of the text. Later
        // characters still get their scores, but they are left out of the sum and the count.
        if (type == 2 && hasOwnPins && word.contains(QStringLiteral("//"))) {
            cut = true;
        }
        clog(QStringLiteral("dyePhonemeArt dwp ") + word + u' ' +
             (cut ? QStringLiteral("true") : QStringLiteral("false")));
        // Skipped positions do not advance i, so punctuation pins use up no character and the
        // following word still meets its own.
        if (!pin || subjectMarkingHoldsPunctuation(word) || i >= chars.size()) {
            continue;
        }
        TestChar& c = chars[i];
        // A tone score that is missing takes no factor.
        if (c.toneScore && c.tone == 3) {
            c.toneScore = std::min(*c.toneScore * c3, 100.0);
        } else if (c.toneScore && c.tone == 0 && c.cn != u"儿") {
            c.toneScore = std::min(*c.toneScore * c0, 100.0);
        }
        const double charScore = c.consonantScore.value_or(0) * weights[0] +
                                 c.rhymeScore.value_or(0) * weights[1] +
                                 c.toneScore.value_or(0) * weights[2];
        c.score = charScore;
        clog(QStringLiteral("dyePhonemeArt assign: dyeWordPin.word=") + word + u' ' +
             c.cn.value_or(QStringLiteral("null")) + u' ' +
             subjectMarkingScoreText(c.consonantScore) + u' ' +
             subjectMarkingScoreText(c.rhymeScore) + u' ' +
             c.consonant.value_or(QStringLiteral("null")));
        // Past the pause mark the digit is fixed at "0" without calling score2dye, so these
        // characters do not raise wrongCount.
        pin->dye = cut ? QStringLiteral("0") : score2dye(charScore);
        pin->score = charScore;
        pin->consonantScore = subjectMarkingScoreText(c.consonantScore);
        pin->rhymeScore = subjectMarkingScoreText(c.rhymeScore);
        pin->toneScore = subjectMarkingScoreText(c.toneScore);
        pin->recConsonant = c.recConsonant;
        pin->recRhyme = c.recRhyme;
        pin->recTone =
            c.recTone ? std::optional(QString::number(*c.recTone)) : std::optional<QString>();
        pin->start = c.start;
        pin->ending = c.end;
        if (specialMode == 2 && typeFrom == 1) {
            pin->type = getOneWordTypeStr(c);
        }
        if (!cut) {
            ++counted;
            sum += charScore;
        }
        ++i;
    }
    // Adding 10 before the second remainder keeps the digit between 0 and 9 for negative codes
    // too: -7 gives -7, then 3. A missing code is read as 100 and gives 0.
    const int64_t lastDigit = ((encode.value_or(100) % 10) + 10) % 10;
    if (type == 2 && (lastDigit == 1 || lastDigit == 3)) {
        // For these codes the earlier part score is returned and the new sum is dropped, so
        // nothing is added to the total. The marks already written to existing pins remain.
        return subScore;
    }
    addScore(sum);
    // Nothing counted: every character after the pause mark, or none read.
    const double average = subjectMarkingAverage("dyePhonemeArt", sum, size_t(counted));
    subjectMarkingLogSum(sum, int64_t(i), average);
    if (!hasOwnPins) {
        // Stored only now, so the early return above leaves the item without the newly built pins.
        dyeWordPins = newPins;
    }
    return average;
}

// Tells whether anything was voiced among the last characters of the text, their number being set
// by the engine limit. One character with a part score above 0 is enough. A text shorter than the
// limit passes unchecked, and a limit that is not an integer throws.
bool TestSubject::isReadOk(const std::vector<TestChar>& chars,
                           const KtOnlineParamModel& engine) const {
    const auto limit = dart::tryParseInt(engine.count_end_wrong_word_limit);
    if (!limit) {
        throw std::invalid_argument("count_end_wrong_word_limit is not an integer");
    }
    const auto total = int64_t(chars.size());
    if (total < *limit) {
        return true;
    }
    int64_t end = total;
    if (type == 2) {
        // Searching backwards finds the last pair of slashes, and the text then ends before it.
        // With 400 characters, a pair at 390 and a limit of 5, positions 385 to 389 are examined.
        for (int64_t p = total - 2; p >= 0; --p) {
            if (chars[size_t(p)].cn == u"/" && chars[size_t(p) + 1].cn == u"/") {
                end = p;
                break;
            }
        }
    }
    clog(QStringLiteral("isReadOk: testChars.size ") + QString::number(total) +
         QStringLiteral(" ,length ") + QString::number(end));
    // The lower bound stops at 0 because the pause mark may leave fewer characters than the limit.
    // If none remain, the loop does not run and the answer is false.
    for (int64_t p = std::max<int64_t>(0, end - *limit); p < end; ++p) {
        const TestChar& c = chars[size_t(p)];
        clog(QStringLiteral("wrongWordNum ---> ") + c.cn.value_or(QStringLiteral("null")));
        // A missing part score counts as silence.
        if (c.consonantScore.value_or(0) + c.rhymeScore.value_or(0) + c.toneScore.value_or(0) > 0) {
            return true;
        }
    }
    return false;
}

double TestSubject::getConsonantScoreByRatio(const TestChar& c, const KtOnlineParamModel& engine) {
    static const QStringList classes{"[b|p|m|f]",    "[z|c|s]", "[d|t|n|l]",
                                     "(zh|ch|sh|r)", "[j|q|x]", "[g|k|h]"};
    // The position of the class in the list is also the position in the engine's ratio list, so
    // the two must keep the same order. An initial "b" reads entry 0; an initial outside the
    // classes takes the general ratio.
    const qsizetype at = subjectMarkingClassOf(c.consonant, classes);
    const double ratio =
        at < 0 ? subjectMarkingFactor(engine, &K::consonant_score_ratio, "consonant_score_ratio")
               : subjectMarkingEntry(engine, &K::test_consonant_score_ratio, size_t(at),
                                     "test_consonant_score_ratio");
    // The product is not capped: 95 with a ratio of 1.1 gives 104.5.
    return c.consonantScore.value_or(0) * ratio;
}

double TestSubject::getRhymeScoreByRatio(const TestChar& c, const KtOnlineParamModel& engine) {
    static const QStringList classes{"[a|o|e|i|u|ü|er]",
                                     "[ai|ei|ao|ou]",
                                     "[iu|iao|ui|uai]",
                                     "(ia|ie|uo|ua|üe)",
                                     "[an|en|ian|uan|üan|in|un|ün]",
                                     "[ang|eng|iang|uang|ing|ueng|ong|iong]"};
    // Works as for initials: the class position selects the entry, and a missing final falls back
    // to the general ratio.
    const qsizetype at = subjectMarkingClassOf(c.rhyme, classes);
    const double ratio =
        at < 0 ? subjectMarkingFactor(engine, &K::rhyme_score_ratio, "rhyme_score_ratio")
               : subjectMarkingEntry(engine, &K::test_rhyme_score_ratio, size_t(at),
                                     "test_rhyme_score_ratio");
    return c.rhymeScore.value_or(0) * ratio;
}

double TestSubject::getToneScoreByRatio(const TestChar& c, const KtOnlineParamModel& engine) {
    const int64_t tone = c.tone.value_or(0);
    const double ratio =
        tone >= 1 && tone <= 4
            ? subjectMarkingEntry(engine, &K::test_tone_score_ratio, size_t(tone - 1),
                                  "test_tone_score_ratio")
            : subjectMarkingFactor(engine, &K::tone_score_ratio, "tone_score_ratio");
    return c.toneScore.value_or(0) * ratio;
}
