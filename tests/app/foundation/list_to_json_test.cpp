/*
 * Turns lists of word marks into JSON with `ListToJson::json` and compares the result with what
 * each mark writes for itself. Without the OSS option a mark gives its `toJson()` object; with it,
 * `toJsonOss()` or a split into short objects, depending on the punctuation in its word. `markOf`
 * builds the marks and `ossOptions` the settings, and the table of cases drives the split.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "entity/dye_word_pin.h"
#include "entity/list_to_json.h"

namespace {

using Json = nlohmann::ordered_json;

// The old and new pinyin differ on purpose, "hao3" and "hao4", so a test can tell which one was
// written. A nullopt word makes a mark without a word.
std::shared_ptr<DyeWordPin> markOf(const std::optional<QString>& word) {
    auto mark =
        std::make_shared<DyeWordPin>(DyeWordPin::fromWordAndPinyin(word, QStringLiteral("hao3")));
    mark->dye = QStringLiteral("0");
    mark->score = 92.5;
    mark->newPinyin = QStringLiteral("hao4");
    return mark;
}

ListToJson::Options ossOptions(bool isWordOrTerm = false) {
    ListToJson::Options options;
    options.isOss = true;
    options.isWordOrTerm = isWordOrTerm;
    return options;
}

TEST(ListToJsonTest, EmptyListGivesAnEmptyArray) {
    EXPECT_EQ(ListToJson::json({}), Json::array());
    EXPECT_EQ(ListToJson::json({}, ossOptions()), Json::array());
}

TEST(ListToJsonTest, WithoutOssEachMarkGivesItsFullObject) {
    // The null in the middle is skipped without leaving a gap, so `marks[2]` ends up as `list[1]`.
    const DyeWordPinList marks{markOf(QStringLiteral("好")), nullptr, markOf(std::nullopt)};
    const Json list = ListToJson::json(marks);
    ASSERT_EQ(list.size(), 2u) << "a missing mark adds nothing";
    EXPECT_EQ(list[0], marks[0]->toJson());
    EXPECT_EQ(list[1], marks[2]->toJson());
    EXPECT_TRUE(list[1].at("word").is_null());
}

struct OssCase {
    const char* name;
    std::optional<QString> word;
    bool isWordOrTerm;
    std::vector<std::optional<QString>> words;  // the "w" of each object; nullopt: the whole mark
};

class ListToJsonOssTest : public ::testing::TestWithParam<OssCase> {};

TEST_P(ListToJsonOssTest, WritesOneShortObjectPerCharacterOfAPunctuatedWord) {
    const OssCase& c = GetParam();
    const std::shared_ptr<DyeWordPin> mark = markOf(c.word);
    // Taken from a copy, so the mark passed to `ListToJson` below has not had `toJsonOss()` called
    // on it.
    const Json whole = DyeWordPin(*mark).toJsonOss();
    const Json list = ListToJson::json({mark}, ossOptions(c.isWordOrTerm));
    ASSERT_EQ(list.size(), c.words.size()) << list.dump();
    for (std::size_t i = 0; i < c.words.size(); ++i) {
        if (c.words[i]) {
            // A punctuation mark gives only its word.
            EXPECT_EQ(list[i], Json({{"w", c.words[i]->toStdString()}}));
        } else {
            EXPECT_EQ(list[i], whole);
        }
    }
}

// A word without punctuation stays one object however long it is: "你好" gives one, not two. With
// punctuation, "好，" gives the whole mark for "好" and then {"w": "，"}. A mark without a word gives
// nothing, and neither does a punctuated one when `isWordOrTerm` is set. The case names become
// test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Marks, ListToJsonOssTest,
    ::testing::Values(OssCase{"plainWord", QStringLiteral("你好"), false, {std::nullopt}},
                      OssCase{"noWord", std::nullopt, false, {}},
                      OssCase{"characterThenComma",
                              QStringLiteral("好，"),
                              false,
                              {std::nullopt, QStringLiteral("，")}},
                      OssCase{"commaInsideAsciiToo",
                              QStringLiteral("“好!"),
                              false,
                              {QStringLiteral("“"), std::nullopt, QStringLiteral("!")}},
                      OssCase{
                          "punctuationOnly", QStringLiteral("。"), false, {QStringLiteral("。")}},
                      OssCase{"wordOrTermWithPunctuation", QStringLiteral("好，"), true, {}},
                      OssCase{"wordOrTermPlain", QStringLiteral("你好"), true, {std::nullopt}}),
    [](const ::testing::TestParamInfo<OssCase>& info) { return std::string(info.param.name); });

TEST(ListToJsonTest, OssPassesThePinyinChoicesOn) {
    const std::shared_ptr<DyeWordPin> mark = markOf(QStringLiteral("好"));
    EXPECT_EQ(ListToJson::json({mark}, ossOptions())[0].at("p"), "hao3");
    ListToJson::Options fresh = ossOptions();
    // With this set, "p" comes from the new pinyin instead of the original one.
    fresh.uploadNewPinyin = true;
    EXPECT_EQ(ListToJson::json({mark}, fresh)[0].at("p"), "hao4");
}

}  // namespace
