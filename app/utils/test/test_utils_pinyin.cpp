// Tone marks, the weighting record and the tone strings of the scoring code.
#include "entity/kt_online_param_model.h"
#include "entity/word_dye_param.h"
#include "utils/console_print.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/test_utils.h"

namespace {

// The vowel ("v" for ü) with the mark of tone 1 to 4.
QString testUtilsMarkedVowel(QChar vowel, int64_t tone) {
    // The mark list holds four entries per vowel, in the order of tone0s: the vowel at index 2
    // with tone 3 is entry 2 * 4 + 3 - 1 = 10. The vowel must be in tone0s and the tone within 1
    // to 4, or the index points to another vowel or outside the list.
    const qsizetype row = PhonemeUtils::tone0s().indexOf(QString(vowel));
    return PhonemeUtils::toneList()[row * 4 + qsizetype(tone) - 1];
}

// Puts the mark on one vowel of a syllable whose initial is already cut off. "iu" and "ui" are
// compared as whole texts and take the mark on their second vowel; "iv" is treated as "iu" and
// comes back with a marked u.
QString testUtilsMarkRest(const QString& rest, int64_t tone) {
    if (rest == u"iu" || rest == u"iv") {
        return u'i' + testUtilsMarkedVowel(u'u', tone);
    }
    if (rest == u"ui") {
        return u'u' + testUtilsMarkedVowel(u'i', tone);
    }
    // The order of this string is the priority, not the position in the syllable: "uo" gets its
    // mark on o and "ian" on a. Only the first vowel found is marked; a text without a vowel comes
    // back unchanged.
    for (const QChar vowel : QStringLiteral("aoeiuv")) {
        const qsizetype at = rest.indexOf(vowel);
        if (at >= 0) {
            QString marked = rest;
            return marked.replace(at, 1, testUtilsMarkedVowel(vowel, tone));
        }
    }
    return rest;
}

}  // namespace

// Splits the syllable into initial and rest, marks the rest and joins them again: "zhong" with
// tone 1 becomes "zh" + "ong", then "zhōng". Without a tone, or with one outside 1 to 4, the
// letters stay unmarked.
QString TestUtils::signPinyin(const QString& syllable, std::optional<int64_t> tone) {
    if (syllable.isEmpty()) {
        return syllable;
    }
    // The first match wins, so the two-letter initials must stay in front. With "z" before "zh",
    // "zhui" would leave "hui", which the whole-text cases of testUtilsMarkRest do not recognise.
    static const QStringList initials{"zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g",
                                      "k",  "h",  "j",  "q", "x", "z", "c", "s", "r", "y", "w"};
    QString initial;
    for (const QString& candidate : initials) {
        if (syllable.startsWith(candidate)) {
            initial = candidate;
            break;
        }
    }
    // A syllable that starts with a vowel has an empty initial, so the rest is the whole syllable.
    QString rest = syllable.mid(initial.size());
    // The mark table has tones 1 to 4 only; the engine gives nothing else.
    if (tone && *tone >= 1 && *tone <= 4) {
        rest = testUtilsMarkRest(rest, *tone);
    }
    QString marked = initial + rest;
    // Comes last because the marking looks for "v"; an unmarked "nv" still becomes "nü" here.
    return marked.replace(u'v', u'ü');
}

// Unpacks the engine's remote parameters into one record. The lists are read by position, so the
// order of the numbers in the remote text decides which field each one fills.
WordDyeParam TestUtils::getWordDyeParam(const KtOnlineParamModel& engine) {
    WordDyeParam param;
    const auto dye = EngineParamNumbers::leading(engine.test_dye_xs, 2, "test_dye_xs");
    param.orangeScore = dye[0];
    param.redScore = dye[1];
    const auto ratios = EngineParamNumbers::leading(engine.test_ratio_xs, 3, "test_ratio_xs");
    param.phone0Ratio = ratios[0];
    param.phone1Ratio = ratios[1];
    param.toneRatio = ratios[2];
    param.toneCoefficient3 =
        EngineParamNumbers::number(engine.coefficient_tone_3, "coefficient_tone_3");
    param.toneCoefficient33 =
        EngineParamNumbers::number(engine.coefficient_tone_33, "coefficient_tone_33");
    param.toneCoefficient0 =
        EngineParamNumbers::number(engine.coefficient_tone_0, "coefficient_tone_0");
    param.lossScore = engine.test_phoneme_score_loss;
    param.typeFrom = EngineParamNumbers::wholeNumber(engine.test_xs_special_material_switch,
                                                     "test_xs_special_material_switch");
    // With fewer than four parts the sub ratios and their effect score keep the defaults of
    // WordDyeParam.
    if (engine.test_xs_score_sub_549.split(u'_').size() >= 4) {
        const auto sub =
            EngineParamNumbers::leading(engine.test_xs_score_sub_549, 4, "test_xs_score_sub_549");
        param.subRatio0 = sub[0];
        param.subRatio1 = sub[1];
        param.subRatio2 = sub[2];
        // Four numbers fill five fields: "1_2_3_4" gives the ratios 1, 2, 3, 3 and the effect
        // score 4.
        param.subRatio3 = sub[2];
        param.subRatioEffectScore = sub[3];
    }
    const auto coefficients = EngineParamNumbers::leading(engine.test_xs_sub_coefficient_90, 2,
                                                          "test_xs_sub_coefficient_90");
    param.coefficient90a = coefficients[0];
    param.coefficient90b = coefficients[1];
    param.calculateWordGroupScore = false;
    return param;
}

const QStringList& TestUtils::getPunctuations() {
    // Callers test membership only, so the two marks that stand twice do no harm.
    static const QStringList punctuations{
        QStringLiteral("、"), QStringLiteral("，"), QStringLiteral(","),  QStringLiteral("；"),
        QStringLiteral(";"),  QStringLiteral("："), QStringLiteral(":"),  QStringLiteral("。"),
        QStringLiteral("."),  QStringLiteral("．"), QStringLiteral("．"), QStringLiteral("？"),
        QStringLiteral("?"),  QStringLiteral("！"), QStringLiteral("!"),  QStringLiteral("…"),
        QStringLiteral("“"),  QStringLiteral("”"),  QStringLiteral("‘"),  QStringLiteral("’"),
        QStringLiteral("\""), QStringLiteral("—"),  QStringLiteral("-"),  QStringLiteral("《"),
        QStringLiteral("》"), QStringLiteral("（"), QStringLiteral("）"), QStringLiteral("#"),
        QStringLiteral("*"),  QStringLiteral("\n"), QStringLiteral("\t"), QStringLiteral(" "),
        QStringLiteral("　"), QStringLiteral("**"), QStringLiteral("//"), QStringLiteral("/"),
        QStringLiteral("//")};
    return punctuations;
}

// Gives the two tone digits of a two-syllable word, such as "33" when the syllables convert to
// texts ending in 3. A missing reading, or one with any other number of syllables, gives an empty
// string.
QString TestUtils::getToneStr(const std::optional<QString>& pinyin) {
    if (!pinyin) {
        return QString();
    }
    const QStringList parts = pinyin->split(u',');
    if (parts.size() != 2) {
        return QString();
    }
    const QString first = PhonemeUtils::pinTone2num(parts[0]);
    const QString second = PhonemeUtils::pinTone2num(parts[1]);
    // An empty syllable has no tone digit to give.
    if (first.isEmpty() || second.isEmpty()) {
        return QString();
    }
    // The tone is taken from the last character of each converted syllable, so this relies on
    // pinTone2num putting the digit at the end.
    const QString tones = QString(first.back()) + second.back();
    if (tones == u"33") {
        printToConsole(QStringLiteral("getToneStr -33->") + first + u' ' + second);
    }
    return tones;
}

// Converts each comma-separated syllable and joins the results without a separator. A missing
// reading gives a single space rather than an empty text, so callers cannot test for it with
// isEmpty.
QString TestUtils::getPinNum(const std::optional<QString>& pinyin) {
    if (!pinyin) {
        return QStringLiteral(" ");
    }
    QString numbered;
    for (const QString& syllable : pinyin->split(u',')) {
        numbered += PhonemeUtils::pinTone2num(syllable);
    }
    return numbered;
}
