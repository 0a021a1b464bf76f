/*
 * Converts the engine's character results to and from JSON and derives two texts from them.
 * signPinyin splits a syllable into initial and rest, then puts the tone mark on one vowel of the
 * rest. getType looks up the articulation groups of initial and final and joins their numbers.
 */
#include "entity/test_char.h"

#include <algorithm>

#include "entity/to_json.h"
#include "utils/score_result/phoneme_utils.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<TestChar> {
    using C = TestChar;
    // The initials list is part of the record, and signPinyin splits by it, so its order matters
    // here too.
    static constexpr auto fields = std::tuple{
        field("shengMu", &C::shengMu),
        field("score", &C::score),
        field("toneScore", &C::toneScore),
        field("tone", &C::tone),
        field("cn", &C::cn),
        field("py", &C::py),
        field("start", &C::start),
        field("end", &C::end),
        field("consonantScore", &C::consonantScore),
        field("rhymeScore", &C::rhymeScore),
        field("consonant", &C::consonant),
        field("rhyme", &C::rhyme),
        field("recConsonant", &C::recConsonant),
        field("recRhyme", &C::recRhyme),
        field("recTone", &C::recTone),
        field("isLoss", &C::isLoss),
    };
};

template <>
struct records::RecordFields<CharScoreUp> {
    using C = CharScoreUp;
    static constexpr auto fields = std::tuple{
        field("cn", &C::cn),
        field("score", &C::score),
        field("consonantScore", &C::consonantScore),
        field("rhymeScore", &C::rhymeScore),
        field("toneScore", &C::toneScore),
    };
};

TestChar TestChar::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TestChar>(json);
}

nlohmann::ordered_json TestChar::toJson() const {
    return records::write(*this);
}

CharScoreUp CharScoreUp::fromJson(const nlohmann::ordered_json& json) {
    return records::read<CharScoreUp>(json);
}

nlohmann::ordered_json CharScoreUp::toJson() const {
    return records::write(*this);
}

namespace {

// The vowel's place in `vowels` selects the row and the tone the column, so both lists must keep
// the same order: "a" with 3 gives "ǎ", and tone 0 gives the plain letter.
QString testCharToneMark(QChar vowel, int64_t tone) {
    static const QString marks[] = {QStringLiteral("aāáǎà"), QStringLiteral("oōóǒò"),
                                    QStringLiteral("eēéěè"), QStringLiteral("iīíǐì"),
                                    QStringLiteral("uūúǔù"), QStringLiteral("üǖǘǚǜ")};
    static const QString vowels = QStringLiteral("aoeiuü");
    const qsizetype row = vowels.indexOf(vowel);
    // Tones outside 0 to 4 leave the vowel plain.
    return row >= 0 && tone >= 0 && tone <= 4 ? QString(marks[row][tone]) : QString(vowel);
}

// The articulation group 1 to 12 of an initial or final, 0 for none.
int testCharGroupOf(const std::optional<QString>& phoneme) {
    // The map is fetched once, on first use. An unknown phoneme gives -1, which the added 1 turns
    // into 0, the same result as an absent one.
    static const QHash<QString, int> groups = PhonemeUtils::getPhMap();
    return phoneme ? groups.value(*phoneme, -1) + 1 : 0;
}

}  // namespace

QString TestChar::signPinyin() const {
    const QString syllable = py.value_or(QString());
    // The polyphone correction writes marked readings; a second mark would garble them.
    const QString decomposed = syllable.normalized(QString::NormalizationForm_D);
    // Decomposition splits a marked vowel into its letter and a combining mark, so four code
    // points cover every marked vowel. The two dots of "ü" are not among them, so a plain "ü" does
    // not count as marked.
    const bool alreadyMarked = std::any_of(decomposed.begin(), decomposed.end(), [](QChar c) {
        return c == QChar(0x0304) || c == QChar(0x0301) || c == QChar(0x030C) || c == QChar(0x0300);
    });
    if (alreadyMarked) {
        return syllable;
    }
    QString initial;
    // The first match wins. A syllable such as "an" matches nothing and is left whole in the rest.
    for (const QString& candidate : shengMu) {
        if (syllable.startsWith(candidate)) {
            initial = candidate;
            break;
        }
    }
    QString rest = syllable.mid(initial.size());
    const int64_t t = tone.value_or(0);
    // "iu" carries its mark on the u, but the loop below would pick the i: "liu" and 4 give "liù".
    if (rest == u"iu") {
        return initial + rest.replace(u'u', testCharToneMark(u'u', t));
    }
    bool marked = false;
    // The order is the priority for placing the mark: "hao" and 3 give "hǎo", "gui" and 3 give
    // "guǐ".
    for (const QChar vowel : {u'a', u'o', u'e', u'i', u'u'}) {
        if (rest.contains(vowel)) {
            rest.replace(vowel, testCharToneMark(vowel, t));
            marked = true;
            break;
        }
    }
    // Here v is the only vowel. It is written u after j, q, x, y or no initial, otherwise ü: "jv"
    // and 2 give "jú", "lv" and 4 give "lǜ".
    if (!marked && rest.contains(u'v')) {
        static const QStringList uInitials{"j", "q", "x", "y", ""};
        rest.replace(u'v', testCharToneMark(uInitials.contains(initial) ? u'u' : u'ü', t));
    }
    // A v still present after another vowel took the mark becomes a plain ü: "lve" and 4 give
    // "lüè".
    return initial + rest.replace(u'v', u'ü');
}

// A group of 0 adds no digit, so a code may come from the initial or the final alone.
QString TestChar::getType() const {
    QString code;
    if (const int group = testCharGroupOf(consonant)) {
        code += QString::number(group);
    }
    if (const int group = testCharGroupOf(rhyme)) {
        code += QString::number(group);
    }
    return code.isEmpty() ? QStringLiteral("0") : code;
}

nlohmann::ordered_json TestChar::toJsonOss() const {
    throwToJsonOssNotImplemented();
}
