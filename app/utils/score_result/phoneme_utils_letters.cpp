/*
 * Averages the scores a reader got for one chosen initial or final over all marks of a reading, in
 * two ways. The first filters marks by the shared rules, counts unreadable numbers as 0 and
 * returns the plain mean. The second refuses malformed marks, passes its mean through
 * calcPhonemeScore and turns any standard exception into a logged 0. Both cut the pinyin into
 * syllables, split each into initial and final, and compare these with a target whose ü has been
 * respelled.
 */
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/pinyin_utils.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/util_extensions.h"

namespace {

bool lettersHasText(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// "ü" in either of its spellings: one code point, or "u" and the combining diaeresis.
QString lettersWithUmlaut(QString letter, const QString& replacement) {
    // The letter is taken by value because replace() edits the string in place.
    return letter.replace(QStringLiteral("u\u0308"), replacement).replace(u'ü', replacement);
}

double lettersCompareNumber(const QString& text) {
    const auto value = dart::tryParseDouble(text);
    if (!value) {
        throw std::invalid_argument("a score that is not a number: \"" + text.toStdString() + '"');
    }
    return *value;
}

}  // namespace

Pair<QString, QString> PhonemeUtils::_processPin(const QString& syllable) {
    const QStringList pair = getConsonantRhymePair(syllable);
    // value() gives an empty string for an absent half, so a list shorter than two entries is no
    // error here.
    return {pair.value(0), pair.value(1)};
}

double PhonemeUtils::_toFloatOrDefault(const QString& text) {
    // Text that does not parse becomes 0 and still takes part in the average.
    return dart::tryParseDouble(text).value_or(0);
}

// Returns the plain mean without any reduction. For the target zh and the pairs zh 90, ang 70, zh
// 80, only 90 and 80 are averaged, giving 85.
double PhonemeUtils::getAverageScoreByLetters(const QString& letter, const DyeWordPinList& pins,
                                              const KtOnlineParamModel& engine,
                                              bool includeZeroInitial) {
    // The letters y and w return 0 before any mark is read unless the caller asks for them.
    if (!includeZeroInitial && (letter == u"y" || letter == u"w")) {
        return 0;
    }
    // The phonemes are compared by exact spelling, so ü has to become v first: ün is looked up as
    // vn.
    const QString target = lettersWithUmlaut(letter, QStringLiteral("v"));
    std::vector<Pair<QString, double>> pairs;
    for (const auto& pin : pins) {
        // Passing false for needAllSub lets the engine's result_phoneme_sub setting decide which
        // subs count. All three score texts must be non-empty, the tone included, although no tone
        // is averaged.
        if (!pin || isPunctuations(pin->word) || isLowScore(*pin, engine) ||
            !countsInResultParts(*pin, false, engine) || !lettersHasText(pin->consonantScore) ||
            !lettersHasText(pin->rhymeScore) || !lettersHasText(pin->toneScore)) {
            continue;
        }
        if (pin->word && pin->word->size() == 1) {
            const Pair<QString, QString> phonemes = _processPin(pinWipeTone(
                pin->pinyin ? *pin->pinyin : PinyinUtils::getStringPinYin(*pin->word, false)));
            pairs.push_back({phonemes.first, _toFloatOrDefault(*pin->consonantScore)});
            pairs.push_back({phonemes.second, _toFloatOrDefault(*pin->rhymeScore)});
            continue;
        }
        // A longer word without pinyin gets an empty list, hence length 0, and adds nothing.
        // Unlike a single character, it is not looked up.
        const QStringList syllables = pin->pinyin ? pin->pinyin->split(u',') : QStringList();
        const QStringList consonants = pin->consonantScore->split(u',');
        const QStringList rhymes = pin->rhymeScore->split(u',');
        // Lists too short for the syllables give the complete syllables only.
        const qsizetype length = std::min({syllables.size(), consonants.size(), rhymes.size()});
        for (qsizetype i = 0; i < length; ++i) {
            const Pair<QString, QString> phonemes = _processPin(pinWipeTone(syllables[i]));
            pairs.push_back({phonemes.first, _toFloatOrDefault(consonants[i])});
            pairs.push_back({phonemes.second, _toFloatOrDefault(rhymes[i])});
        }
    }
    std::vector<double> scores;
    for (const auto& pair : pairs) {
        if (pair.first == target) {
            scores.push_back(pair.second);
        }
    }
    return ListExtension::average(scores);
}

// Returns a whole number from 0 to 100 as a double. It applies neither isLowScore nor the sub
// filter; a mark only needs a positive score, its pinyin and non-empty initial and final texts.
double PhonemeUtils::getAverageScoreByLettersByCompare(const QString& letter,
                                                       const DyeWordPinList& pins,
                                                       const ScoringInputs& inputs) {
    try {
        QString target = letter;
        // The ün step must come first. The general step turns every remaining ü into u, so ün
        // would end as un instead of vn, while üe is meant to become ue.
        target.replace(QStringLiteral("u\u0308n"), QStringLiteral("vn"))
            .replace(QStringLiteral("ün"), QStringLiteral("vn"));
        target = lettersWithUmlaut(target, QStringLiteral("u"));
        std::vector<double> values;
        const auto add = [&](const QString& phoneme, const QString& score) {
            // The number is parsed before the phoneme is compared, so a malformed score fails the
            // calculation even when it belongs to another letter.
            const double value = lettersCompareNumber(score);
            if (phoneme == target) {
                values.push_back(value);
            }
        };
        for (const auto& pin : pins) {
            if (!pin || isPunctuations(pin->word)) {
                continue;
            }
            // Checked before the other fields, so a missing score is an error while a score of 0
            // or less only skips the mark.
            if (!pin->score) {
                throw std::invalid_argument("a mark without a score");
            }
            if (*pin->score <= 0 || !lettersHasText(pin->consonantScore) ||
                !lettersHasText(pin->rhymeScore) || !pin->pinyin) {
                continue;
            }
            if (pin->word && pin->word->size() == 1) {
                const QStringList pair = getConsonantRhymePair(pinWipeTone(*pin->pinyin));
                add(pair.value(0), *pin->consonantScore);
                add(pair.value(1), *pin->rhymeScore);
                continue;
            }
            const QStringList syllables = pin->pinyin->split(u',');
            const QStringList consonants = pin->consonantScore->split(u',');
            const QStringList rhymes = pin->rhymeScore->split(u',');
            // Surplus scores are tolerated, missing ones are not: one short list ends the
            // calculation.
            if (consonants.size() < syllables.size() || rhymes.size() < syllables.size()) {
                throw std::invalid_argument("fewer scores than syllables");
            }
            // A blank entry counts as 0, so "80,,90" reads as 80, 0 and 90. Other text that is not
            // a number still throws.
            const auto entry = [](const QString& text) {
                return text.trimmed().isEmpty() ? QStringLiteral("0") : text;
            };
            for (qsizetype i = 0; i < syllables.size(); ++i) {
                const QStringList pair = getConsonantRhymePair(pinWipeTone(syllables[i]));
                add(pair.value(0), entry(consonants[i]));
                add(pair.value(1), entry(rhymes[i]));
            }
        }
        // Leaves before calcPhonemeScore, so a letter that does not occur writes nothing to the
        // calculation log.
        if (values.empty()) {
            return 0;
        }
        return double(calcPhonemeScore(false, ListExtension::average(values), inputs.core,
                                       inputs.user, true));
    } catch (const std::exception& error) {
        // The values gathered before the malformed mark are given up too; the caller sees the same
        // 0 as for a letter that does not occur.
        clog(QStringLiteral("getAverageScoreByLettersByCompare error: ") +
             QString::fromUtf8(error.what()));
        return 0;
    }
}
