#include "utils/pinyin_utils.h"

#include <algorithm>

#include "utils/pinyin_table.h"

namespace {

QString pinyinWithoutTone(const QString& syllable) {
    QString letters = syllable.normalized(QString::NormalizationForm_D);
    letters.removeIf([](QChar c) {
        return c == u'\u0300' || c == u'\u0301' || c == u'\u0304' || c == u'\u030C';
    });
    return letters.normalized(QString::NormalizationForm_C);
}

QString pinyinOfCodePoint(char32_t codePoint, bool withTone) {
    const QStringList all = PinyinUtils::readings(codePoint);
    if (all.isEmpty()) {
        return QString();
    }
    return withTone ? all.front() : pinyinWithoutTone(all.front());
}

QString pinyinCharacterText(char32_t codePoint) {
    return QString::fromUcs4(&codePoint, 1);
}

}  // namespace

QStringList PinyinUtils::readings(char32_t codePoint) {
    const char32_t* begin = pinyin_table::codePoints;
    const char32_t* end = begin + pinyin_table::characterCount;
    const char32_t* found = std::lower_bound(begin, end, codePoint);
    if (found == end || *found != codePoint) {
        return {};
    }
    const auto index = static_cast<std::size_t>(found - begin);
    QStringList all;
    for (auto i = pinyin_table::firstReading[index]; i < pinyin_table::firstReading[index + 1];
         ++i) {
        all.append(QString::fromUtf8(pinyin_table::syllables[pinyin_table::readingIds[i]]));
    }
    return all;
}

QString PinyinUtils::getCharPinYin(const QString& character, bool withTone) {
    const auto codePoints = character.toUcs4();
    return codePoints.isEmpty() ? QString() : pinyinOfCodePoint(codePoints.front(), withTone);
}

QString PinyinUtils::getStringPinYin(const QString& text, bool withTone) {
    QString result;
    for (const char32_t codePoint : text.toUcs4()) {
        const QString pinyin = pinyinOfCodePoint(codePoint, withTone);
        result += pinyin.isEmpty() ? pinyinCharacterText(codePoint) : pinyin;
    }
    return result.replace(u'ü', u'v');
}

QString PinyinUtils::getStringPinYinS(const QString& text) {
    QString result;
    for (const char32_t codePoint : text.toUcs4()) {
        const QString pinyin = pinyinOfCodePoint(codePoint, false);
        result += (pinyin.isEmpty() ? pinyinCharacterText(codePoint) : pinyin) + u',';
    }
    return result;
}
