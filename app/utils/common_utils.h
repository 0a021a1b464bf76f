#pragma once

#include <cstdint>
#include <map>

#include <QByteArray>
#include <QString>

// Province names of the regional papers, Chinese numerals and small text tests.
namespace common_utils {

// Short and full province names by the province's pinyin key (34 each).
const std::map<QString, QString>& pinyinToChinese();
const std::map<QString, QString>& pinyinToChinese2();

// The name of the key (lower-cased first); the key as given when it names no province.
QString getProvince(bool useFullName, const QString& key);
// The key of a short name; empty for a name that is no province.
QString getProvincePinyin(const QString& shortName);
// The full name of a short name; "未知省份" for a name that is no province.
QString getProvinceFullName(const QString& shortName);

// 1 to 9999 in Chinese numerals ("十一", "一百零一"); empty below 1.
QString numberToChinese(int64_t n);
// Whether the text's first code unit is in one of the CJK, general or full-width punctuation
// blocks; ASCII punctuation is not.
bool isPunctuation(const QString& text);
// The body as UTF-8. Throws std::runtime_error for malformed UTF-8.
QString parseUtf8(const QByteArray& body);

}  // namespace common_utils
