#pragma once

#include <QString>
#include <QStringList>

// The pinyin converter: per-character readings from the generated table (utils/pinyin_table.h).
class PinyinUtils {
public:
    // Every tone-marked reading of the character at the code point, the common one first;
    // empty for a character the table does not hold.
    static QStringList readings(char32_t codePoint);

    // The common reading of the character (its first code point), tone-marked or with the
    // marks stripped ("lǜ" -> "lü"); empty for a character without pinyin.
    static QString getCharPinYin(const QString& character, bool withTone);
    // Every character's reading (the character itself without one), joined without
    // separators, "ü" written "v": "你好" -> "nihao".
    static QString getStringPinYin(const QString& text, bool withTone);
    // Every character's toneless reading (or the character) followed by ",": "ni,hao,".
    static QString getStringPinYinS(const QString& text);
};
