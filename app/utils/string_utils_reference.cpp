// The reference texts handed to the engine for the characters and terms parts and for single
// marks, and the two pinyin forms of an erhua word.
#include <stdexcept>

#include <QRegularExpression>

#include "entity/dye_word_pin.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/test/test_utils.h"

// Tells whether the final r belongs to the syllable er itself, so that callers do not take it for
// an erhua ending. Digits go first, so er2 and ér both count while huar does not.
bool StringUtils::isErSyllable(const QString& syllable) {
    QString letters = syllable.trimmed().toLower();
    letters.removeIf([](QChar c) { return c >= u'0' && c <= u'9'; });
    static const QStringList er{QStringLiteral("er"), QStringLiteral("ēr"), QStringLiteral("ér"),
                                QStringLiteral("ěr"), QStringLiteral("èr")};
    return er.contains(letters);
}

// Brings an item into the braces-and-brackets shape that the term pattern of
// getKTSingleTermTestString needs. 花儿(huā r) becomes 花儿{}(huā,r).
QString StringUtils::normalisePaperItem(const QString& item) {
    QString text = item;
    if (!text.contains(u'{')) {
        text.replace(u'(', QStringLiteral("{}("));
    }
    static const QRegularExpression group(QStringLiteral("\\(([^)]*)\\)"));
    QString rewritten;
    qsizetype copied = 0;
    for (auto it = group.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        QString content = match.captured(1);
        // A group that already has a comma is left as it stands; otherwise its blanks are the
        // syllable borders and turn into commas.
        if (!content.contains(u',')) {
            content = content.trimmed().replace(u' ', u',');
        }
        rewritten += text.mid(copied, match.capturedStart() - copied) + u'(' + content + u')';
        copied = match.capturedEnd();
    }
    // The text behind the last group is copied here; without a group, copied is still 0 and the
    // whole text comes back.
    return rewritten + text.mid(copied);
}

// Joins a separate r onto the syllable before it, so huā,r for 花儿 becomes the single entry huār.
// The list is then one shorter than the word, and callers must step over 儿 themselves. Only the
// first such place is merged.
void StringUtils::mergeFirstErhua(const QString& word, QStringList& syllables) {
    for (qsizetype i = 1; i < word.size() && i < syllables.size(); ++i) {
        if (word[i] == u'儿' && syllables[i] == u"r" && !syllables[i - 1].endsWith(u'r')) {
            syllables[i - 1] += u'r';
            syllables.removeAt(i);
            return;
        }
    }
}

QString StringUtils::getKTWordTestString(const QString& item) {
    // Just the one Chinese character directly before the brace is captured, and what does not fit
    // the pattern is dropped from the result.
    static const QRegularExpression unit(
        QStringLiteral("([\\x{4e00}-\\x{9fa5}])\\{[\\d,]+\\}\\(([^)]+)\\)"));
    QStringList units;
    for (auto it = unit.globalMatch(item); it.hasNext();) {
        const auto match = it.next();
        const QString character = match.captured(1);
        // A character for which haveMoreCharacter holds goes out bare; for the others the first of
        // the comma-separated readings is written behind it.
        if (TestUtils::haveMoreCharacter(character)) {
            units.append(character);
        } else {
            units.append(character + u'(' +
                         removeToneAndAddNumber(match.captured(2).section(u',', 0, 0)) + u')');
        }
    }
    return units.join(u' ');
}

QString StringUtils::getKTSingleTermTestString(const QString& item) {
    QString text = normalisePaperItem(item);
    // The blanks may go only after normalisePaperItem has turned those between syllables into
    // commas; removed earlier, they would let the syllables run together.
    text.remove(u'\n').remove(u'\r').remove(u'#').remove(u' ');
    static const QRegularExpression term(QStringLiteral("([^{}]+)\\{[^{}]*\\}\\(([^)]*)\\)"));
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    QStringList terms;
    for (auto it = term.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const QString word = match.captured(1);
        QStringList syllables =
            toneChangePinyin(match.captured(2), word).split(separators, Qt::SkipEmptyParts);
        // Merging needs one syllable per character, since mergeFirstErhua pairs the two by index.
        if (syllables.size() == word.size() && syllables.size() >= 2) {
            mergeFirstErhua(word, syllables);
        }
        QString units;
        // The character and syllable indexes advance together until an erhua syllable covers two
        // characters. For 花儿 with huār, 花 gets the reading without its r, then (er:1), and 儿 is
        // stepped over because no syllable is left for it.
        for (qsizetype c = 0, s = 0; c < word.size() && s < syllables.size(); ++c, ++s) {
            const QString& syllable = syllables[s];
            if (syllable.endsWith(u'r') && !isErSyllable(syllable)) {
                units += word[c] + u'(' + removeToneAndAddNumber(syllable.chopped(1), false) +
                         QStringLiteral(")(er:1)");
                if (c + 1 < word.size() && word[c + 1] == u'儿') {
                    ++c;
                }
            } else {
                units += word[c] + u'(' + removeToneAndAddNumber(syllable, false) + u')';
            }
        }
        terms.append(units);
    }
    return terms.join(u' ');
}

// With checkMultiPy set, a word for which getAllPinyins returns something is handed over without
// pinyin. Otherwise characters and syllables are paired by index, and the pairing ends with the
// shorter of the two.
QString StringUtils::getTestStringFromDyeWordPin(const DyeWordPin& pin, bool checkMultiPy) {
    const QString word = pin.word.value_or(QString());
    const QString pinyin = pin.pinyin.value_or(QString());
    if (checkMultiPy && !word.isEmpty() && !TestUtils::getAllPinyins(word).isEmpty()) {
        return word;
    }
    const QStringList syllables = toneChangePinyin(pinyin, word).split(u',');
    QString text;
    for (qsizetype i = 0; i < word.size() && i < syllables.size(); ++i) {
        // A separate r writes only (er:1), which lands behind the unit of the character before it;
        // 儿 itself is not written.
        if (syllables[i] == u"r") {
            text += QStringLiteral("(er:1)");
        } else {
            text += word[i] + u'(' + removeToneAndAddNumber(syllables[i]) + u')';
        }
    }
    clog(QStringLiteral("getTestStringFromDyeWordPin testString ") + text + QStringLiteral(" ,") +
         word + u'-' + pinyin);
    return text;
}

// Joins the words without a separator. A mark whose word is unset ends the call with an exception,
// while an empty word just adds nothing.
QString StringUtils::getWordTestFormWordPin(const DyeWordPinList& pins) {
    QString text;
    for (const auto& pin : pins) {
        if (!pin->word) {
            throw std::invalid_argument("getWordTestFormWordPin: a mark has no word");
        }
        text += *pin->word;
    }
    return text;
}

namespace {

// The per-character form of a merged erhua pinyin; the pinyin itself when it is no such form.
QString referenceSplitErhua(const QString& word, const QString& pinyin) {
    const QStringList syllables = pinyin.split(u',');
    // Fewer syllables than characters is the sign of a merged form; with equal counts there is
    // nothing to split.
    if (word.size() < 2 || !word.contains(u'儿') || syllables.size() >= word.size()) {
        return pinyin;
    }
    QStringList split;
    qsizetype next = 0;
    for (qsizetype c = 0; c < word.size(); ++c) {
        // 儿 takes no syllable from the list but always adds an r. For 小花儿 with xiǎo,huār the
        // result is xiǎo,huā,r.
        if (word[c] == u'儿') {
            split.append(QStringLiteral("r"));
            continue;
        }
        if (next >= syllables.size()) {
            continue;
        }
        QString syllable = syllables[next++];
        // The r is cut off only in front of 儿, where the next round writes it as its own entry.
        if (c + 1 < word.size() && word[c + 1] == u'儿' && syllable.endsWith(u'r')) {
            syllable.chop(1);
        }
        split.append(syllable);
    }
    return split.join(u',');
}

}  // namespace

// Changes the mark in place, and only when the split differs, so a mark whose word has no 儿 keeps
// its pinyin as it was, unset included.
void StringUtils::parsedTest2DyeErHua(DyeWordPin& pin) {
    const QString word = pin.word.value_or(QString());
    const QString old = pin.pinyin.value_or(QString());
    const QString split = referenceSplitErhua(word, old);
    if (split != old) {
        pin.pinyin = split;
        clog(QStringLiteral("parsedErHuaDwpList ") + word + QStringLiteral(": ") + old +
             QStringLiteral(" -> ") + split);
    }
}

void StringUtils::parsedTest2DyeErHuaList(const DyeWordPinList& pins) {
    for (const auto& pin : pins) {
        parsedTest2DyeErHua(*pin);
    }
}

QString StringUtils::getSplitErHuaPy(const QString& word, const QString& pinyin) {
    const QString split = referenceSplitErhua(word, pinyin);
    if (split != pinyin) {
        clog(QStringLiteral("getErHuaPy ") + word + QStringLiteral(": ") + pinyin +
             QStringLiteral(" -> ") + split);
    }
    return split;
}

// Runs a scratch mark through parsedTest2DyeErHua, so the result follows the same splitting rule.
// A pinyin that already has one syllable per character returns early.
QString StringUtils::getTestErHuaNewPy(const QString& word, const QString& pinyin) {
    if (!word.contains(u'儿') || pinyin.split(u',').size() == word.size()) {
        return pinyin;
    }
    DyeWordPin scratch;
    scratch.word = word;
    scratch.pinyin = pinyin;
    parsedTest2DyeErHua(scratch);
    return scratch.pinyin.value_or(pinyin);
}

// The opposite direction of parsedTest2DyeErHua: huā,r for 花儿 becomes huār. Only the first
// separate r is merged, and only when characters and syllables are equal in number.
QString StringUtils::parsedDye2TestErHua(const QString& word, const QString& pinyin) {
    QStringList syllables = pinyin.split(u',');
    if (word.size() < 2 || !word.contains(u'儿') || !pinyin.contains(QStringLiteral(",r")) ||
        syllables.size() != word.size()) {
        return pinyin;
    }
    for (qsizetype i = 1; i < word.size(); ++i) {
        // The earlier search for ",r" also finds syllables such as rén, so the whole syllable is
        // compared here.
        if (word[i] == u'儿' && syllables[i] == u"r") {
            syllables[i - 1] += u'r';
            syllables.removeAt(i);
            return syllables.join(u',');
        }
    }
    return pinyin;
}
