/*
 * Checks text helpers with fixed inputs and expected results: word-list analysis, pinyin lookup,
 * province names, Chinese numerals, punctuation, UTF-8 decoding and copying to the clipboard. Most
 * are plain functions called directly. The clipboard helper works through a presenter registered
 * globally, so its test installs a recording one and removes it after each call.
 */
#include <gtest/gtest.h>

#include "entity/dye_word_pin.h"
#include "framework/ui_presenter.h"
#include "utils/common_utils.h"
#include "utils/pinyin_table.h"
#include "utils/pinyin_utils.h"
#include "utils/string_utils.h"

namespace {

TEST(TextHelpers, WordListAnalysis) {
    // 行 appears with two readings, so it is listed once and loses its annotation, and the
    // polyphone flag is set.
    const auto analysis =
        StringUtils::processChineseString(QStringLiteral("行(hang2),银行,行(xing2)"));
    EXPECT_EQ(analysis.uniqueString, QStringLiteral("行,银行"));
    EXPECT_EQ(analysis.uniqueMultiPyString, QStringLiteral("行 银行"));
    EXPECT_EQ(analysis.wordLengths, (std::vector<int64_t>{1, 2}));
    EXPECT_TRUE(analysis.hasMultiPronunciation);

    // With a single reading the annotation stays in the text, but the lengths count characters of
    // the word only: 好(hao3) counts as 1.
    const auto single = StringUtils::processChineseString(QStringLiteral("好(hao3),天气"));
    EXPECT_EQ(single.uniqueString, QStringLiteral("好(hao3),天气"));
    EXPECT_EQ(single.wordLengths, (std::vector<int64_t>{1, 2}));
    EXPECT_FALSE(single.hasMultiPronunciation);
}

TEST(TextHelpers, MarksLeftOutOfTheWordViews) {
    // A mark is kept when its syllables fit its characters. A final 儿 needs no syllable of its own
    // if the pinyin ends in r, so 花儿 fits both "huār" and "huā,r" but not "huā". 你好 with one
    // syllable is left out, as is a mark with an absent word or empty pinyin.
    const struct {
        std::optional<QString> word;
        std::optional<QString> pinyin;
        bool leftOut;
    } cases[] = {
        {QStringLiteral("花儿"), QStringLiteral("huār"), false},
        {QStringLiteral("花儿"), QStringLiteral("huā"), true},
        {QStringLiteral("花儿"), QStringLiteral("huā,r"), false},
        {QStringLiteral("你好"), QStringLiteral("nǐ,hǎo"), false},
        {QStringLiteral("你好"), QStringLiteral("nǐ"), true},
        {QStringLiteral("一点儿"), QStringLiteral("yī,diǎnr"), false},
        {QStringLiteral("好"), QString(), true},
        {std::nullopt, QStringLiteral("hǎo"), true},
    };
    for (const auto& c : cases) {
        DyeWordPin mark;
        mark.word = c.word;
        mark.pinyin = c.pinyin;
        EXPECT_EQ(StringUtils::filterInvalid(mark), c.leftOut)
            << c.word.value_or("none").toStdString() << " " << c.pinyin.value_or("").toStdString();
    }
}

TEST(TextHelpers, PinyinOfCharactersAndStrings) {
    EXPECT_EQ(PinyinUtils::getStringPinYin(QStringLiteral("你好"), false), QStringLiteral("nihao"));
    EXPECT_EQ(PinyinUtils::getStringPinYin(QStringLiteral("你好"), true), QStringLiteral("nǐhǎo"));
    // Characters without a reading pass through unchanged, and ü is written as v when tones are
    // off.
    EXPECT_EQ(PinyinUtils::getStringPinYin(QStringLiteral("绿a，"), false),
              QStringLiteral("lva，"));
    // This variant puts a comma after each syllable, the last one included, and keeps ü instead of
    // v.
    EXPECT_EQ(PinyinUtils::getStringPinYinS(QStringLiteral("你好")), QStringLiteral("ni,hao,"));
    EXPECT_EQ(PinyinUtils::getStringPinYinS(QStringLiteral("绿")), QStringLiteral("lü,"));
    EXPECT_EQ(PinyinUtils::getStringPinYinS(QString()), QString());
    EXPECT_EQ(PinyinUtils::getCharPinYin(QStringLiteral("中"), true), QStringLiteral("zhōng"));
    // The single-character lookup returns an empty string for a Latin letter, whereas the string
    // version above copies it.
    EXPECT_EQ(PinyinUtils::getCharPinYin(QStringLiteral("a"), true), QString());
    EXPECT_EQ(PinyinUtils::getCharPinYin(QString(), false), QString());
    // Every reading of a polyphone, the converter's own first.
    const QStringList le = PinyinUtils::readings(U'了');
    // This must be an ASSERT: front() on an empty list would be undefined behaviour.
    ASSERT_GE(le.size(), 2);
    EXPECT_EQ(le.front(), PinyinUtils::getCharPinYin(QStringLiteral("了"), true));
    // A character beyond the Basic Multilingual Plane is looked up by its code point.
    EXPECT_FALSE(PinyinUtils::getCharPinYin(QString::fromUcs4(U"\U00020000", 1), true).isEmpty());
    EXPECT_NE(QString::fromUtf8(pinyin_table::licenseNotice).indexOf(QStringLiteral("MIT")), -1);
}

TEST(TextHelpers, Provinces) {
    EXPECT_EQ(common_utils::pinyinToChinese().size(), 34u);
    EXPECT_EQ(common_utils::pinyinToChinese2().size(), 34u);
    // The flag chooses the form of the name: false gives the short one, true the one with its
    // suffix, as in 河北省.
    EXPECT_EQ(common_utils::getProvince(false, QStringLiteral("Beijing")), QStringLiteral("北京"));
    EXPECT_EQ(common_utils::getProvince(true, QStringLiteral("hebei")), QStringLiteral("河北省"));
    // Each lookup answers an unknown name differently: getProvince returns its input,
    // getProvincePinyin an empty string and getProvinceFullName the text 未知省份.
    EXPECT_EQ(common_utils::getProvince(false, QStringLiteral("XYZ")), QStringLiteral("XYZ"));
    EXPECT_EQ(common_utils::getProvince(false, QStringLiteral("shaanxi")), QStringLiteral("陕西"));
    EXPECT_EQ(common_utils::getProvincePinyin(QStringLiteral("广西")), QStringLiteral("guangxi"));
    EXPECT_EQ(common_utils::getProvincePinyin(QStringLiteral("东京")), QString());
    EXPECT_EQ(common_utils::getProvinceFullName(QStringLiteral("广东")), QStringLiteral("广东省"));
    // Not each full name is longer: 北京 has no 省 to add and comes back as it is.
    EXPECT_EQ(common_utils::getProvinceFullName(QStringLiteral("北京")), QStringLiteral("北京"));
    EXPECT_EQ(common_utils::getProvinceFullName(QStringLiteral("东京")),
              QStringLiteral("未知省份"));
}

TEST(TextHelpers, ChineseNumerals) {
    // Zero and negative numbers give empty text. 10 to 20 start with 十 and no 一, but 110 does say
    // 一十. A gap of zeros inside a number is read as one 零, so 1001 is 一千零一, while trailing zeros
    // are silent, as in 2000.
    const struct {
        int64_t n;
        const char* text;
    } cases[] = {{0, ""},
                 {-3, ""},
                 {1, "一"},
                 {10, "十"},
                 {11, "十一"},
                 {20, "二十"},
                 {100, "一百"},
                 {101, "一百零一"},
                 {110, "一百一十"},
                 {1001, "一千零一"},
                 {1010, "一千零一十"},
                 {9999, "九千九百九十九"},
                 {2000, "二千"}};
    for (const auto& c : cases) {
        EXPECT_EQ(common_utils::numberToChinese(c.n), QString::fromUtf8(c.text)) << c.n;
    }
}

TEST(TextHelpers, PunctuationAndUtf8Bodies) {
    for (const char* mark : {"，", "。", "“", "—", "！", "、"}) {
        EXPECT_TRUE(common_utils::isPunctuation(QString::fromUtf8(mark))) << mark;
    }
    // The ASCII comma does not count as punctuation, nor does an empty string.
    for (const char* text : {",", "a", "中", ""}) {
        EXPECT_FALSE(common_utils::isPunctuation(QString::fromUtf8(text))) << text;
    }
    EXPECT_EQ(common_utils::parseUtf8(QStringLiteral("普通话").toUtf8()), QStringLiteral("普通话"));
    // E6 opens a three-byte sequence that is cut off after two, and FF cannot occur in UTF-8. Both
    // throw rather than yield replacement characters.
    EXPECT_THROW(common_utils::parseUtf8(QByteArray("\xE6\x99", 2)), std::runtime_error);
    EXPECT_THROW(common_utils::parseUtf8(QByteArray("\xFF")), std::runtime_error);
}

// A presenter that records messages and copied text, with a clipboard result chosen by the test.
class RecordedToasts : public UiPresenter {
public:
    explicit RecordedToasts(bool hasClipboard) : hasClipboard_(hasClipboard) {}
    void toast(const QString& message, int, double) override { messages << message; }
    void showLoading() override {}
    void dismissLoading() override {}
    bool copyText(const QString& text) override {
        // The text is recorded before the result is returned, so a failed copy still shows what
        // was attempted.
        copied << text;
        return hasClipboard_;
    }
    QStringList messages;
    QStringList copied;

private:
    bool hasClipboard_;
};

TEST(TextHelpers, CopyToClipboardSaysSo) {
    struct Case {
        const char* name;
        bool hasClipboard;
        bool copied;
        QString toast;
    };
    const Case cases[] = {
        {"with a clipboard", true, true, QStringLiteral("复制成功")},
        {"without one", false, false, QStringLiteral("复制失败")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordedToasts toasts(c.hasClipboard);
        setUiPresenter(&toasts);
        EXPECT_EQ(StringUtils::copyToClipboard(QStringLiteral("SN-2024")), c.copied);
        // The presenter is a local of this loop pass, so the global pointer must be cleared before
        // it goes out of scope. The check above is an EXPECT, which lets this line run even when
        // it fails.
        setUiPresenter(nullptr);
        EXPECT_EQ(toasts.copied, QStringList{QStringLiteral("SN-2024")});
        EXPECT_EQ(toasts.messages, QStringList{c.toast});
    }
}

}  // namespace
