/*
 * Looks up province names, spells whole numbers in Chinese numerals, tests for punctuation and
 * decodes UTF-8 strictly. One constant array feeds the province functions: two maps built from it
 * on first use answer lookups by pinyin, while lookups by short name scan the array itself.
 */
#include "utils/common_utils.h"

#include <stdexcept>

#include <QStringDecoder>

namespace {

// The key is plain ASCII and the names are UTF-8, hence the different conversions below. Where the
// full form adds nothing, as for 北京 or 内蒙古, both names are equal.
struct CommonProvince {
    const char* key;
    const char* shortName;
    const char* fullName;
};

constexpr CommonProvince kCommonProvinces[] = {
    {"beijing", "北京", "北京"},       {"tianjin", "天津", "天津"},
    {"chongqing", "重庆", "重庆"},     {"shanghai", "上海", "上海"},
    {"hebei", "河北", "河北省"},       {"shanxi", "山西", "山西省"},
    {"neimenggu", "内蒙古", "内蒙古"}, {"liaoning", "辽宁", "辽宁省"},
    {"jilin", "吉林", "吉林省"},       {"heilongjiang", "黑龙江", "黑龙江省"},
    {"jiangsu", "江苏", "江苏省"},     {"zhejiang", "浙江", "浙江省"},
    {"anhui", "安徽", "安徽省"},       {"fujian", "福建", "福建省"},
    {"jiangxi", "江西", "江西省"},     {"shandong", "山东", "山东省"},
    {"henan", "河南", "河南省"},       {"hubei", "湖北", "湖北省"},
    {"hunan", "湖南", "湖南省"},       {"guangdong", "广东", "广东省"},
    {"hainan", "海南", "海南省"},      {"sichuan", "四川", "四川省"},
    {"guizhou", "贵州", "贵州省"},     {"yunnan", "云南", "云南省"},
    {"xizang", "西藏", "西藏"},        {"shaanxi", "陕西", "陕西省"},
    {"gansu", "甘肃", "甘肃省"},       {"qinghai", "青海", "青海省"},
    {"ningxia", "宁夏", "宁夏"},       {"xinjiang", "新疆", "新疆"},
    {"guangxi", "广西", "广西"},       {"xianggang", "香港", "香港"},
    {"aomen", "澳门", "澳门"},         {"taiwan", "台湾", "台湾省"},
};

std::map<QString, QString> commonProvinceTable(bool fullName) {
    std::map<QString, QString> table;
    for (const auto& province : kCommonProvinces) {
        table.emplace(QString::fromLatin1(province.key),
                      QString::fromUtf8(fullName ? province.fullName : province.shortName));
    }
    return table;
}

const CommonProvince* commonProvinceOf(const QString& shortName) {
    for (const auto& province : kCommonProvinces) {
        if (shortName == QString::fromUtf8(province.shortName)) {
            return &province;
        }
    }
    return nullptr;
}

}  // namespace

namespace common_utils {

const std::map<QString, QString>& pinyinToChinese() {
    // Built once, on the first call; the returned reference stays valid afterwards.
    static const auto table = commonProvinceTable(false);
    return table;
}

const std::map<QString, QString>& pinyinToChinese2() {
    static const auto table = commonProvinceTable(true);
    return table;
}

QString getProvince(bool useFullName, const QString& key) {
    const auto& table = useFullName ? pinyinToChinese2() : pinyinToChinese();
    // Only the lookup uses the lower-cased key, so "Beijing" finds 北京 while an unknown "Abc" comes
    // back with its capitals.
    const auto found = table.find(key.toLower());
    return found == table.end() ? key : found->second;
}

QString getProvincePinyin(const QString& shortName) {
    const CommonProvince* province = commonProvinceOf(shortName);
    return province ? QString::fromLatin1(province->key) : QString();
}

QString getProvinceFullName(const QString& shortName) {
    const CommonProvince* province = commonProvinceOf(shortName);
    return province ? QString::fromUtf8(province->fullName) : QStringLiteral("未知省份");
}

QString numberToChinese(int64_t n) {
    if (n < 1) {
        return QString();
    }
    static const QString numerals = QStringLiteral("零一二三四五六七八九");
    static const QString units[] = {QString(), QStringLiteral("十"), QStringLiteral("百"),
                                    QStringLiteral("千")};
    const QString digits = QString::number(n);
    QString text;
    // Each non-zero digit takes the unit of its place, and a run of zeros inside the number gives
    // a single 零: 1050 becomes 一千零五十 and 1005 becomes 一千零五.
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const int digit = digits[i].unicode() - u'0';
        const qsizetype after = digits.size() - 1 - i;
        if (digit != 0) {
            text += numerals[digit] + (after < 4 ? units[after] : QString());
        } else if (after > 0 && !text.isEmpty() && !text.endsWith(u'零')) {
            text += u'零';
        }
    }
    // A round number leaves a 零 behind, since its tens digit still has a digit after it: 100 is
    // 一百零 at this point and ends as 一百.
    while (text.endsWith(u'零')) {
        text.chop(1);
    }
    // Only a leading 一十 is shortened: 12 reads 十二, but 112 keeps 一百一十二.
    if (text.startsWith(QStringLiteral("一十"))) {
        text.remove(0, 1);
    }
    return text;
}

bool isPunctuation(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    // A character outside the basic plane starts with a surrogate, which lies in none of these
    // ranges and gives false.
    const char16_t c = text[0].unicode();
    return (c >= 0x2000 && c <= 0x206F) || (c >= 0x2700 && c <= 0x27BF) ||
           (c >= 0x2E00 && c <= 0x2E7F) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0xFE10 && c <= 0xFE1F) || (c >= 0xFE30 && c <= 0xFEFF) || c >= 0xFF00;
}

QString parseUtf8(const QByteArray& body) {
    // Stateless: a sequence cut off at the end is an error too.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    // Has to follow the decode, whose outcome it reports; the decoder itself does not throw but
    // substitutes characters.
    if (decoder.hasError()) {
        throw std::runtime_error("the body is not valid UTF-8");
    }
    return text;
}

}  // namespace common_utils
