#include <gtest/gtest.h>

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "entity/test_word.h"
#include "generated/json/base/record_io.h"
#include "support/record_fields.h"

using Json = nlohmann::ordered_json;

namespace {

// The table columns among a record's declared fields.
TEST(TestWordTest, ResetScoreMovesTheWrongExtent) {
    const struct {
        int64_t extent;
        bool correct;
        int64_t returned;
        int64_t stored;
    } cases[] = {
        {0, true, -1, 0}, {1, true, 0, 0},  {2, true, 1, 1},  {3, true, 1, 1},
        {0, false, 2, 2}, {1, false, 2, 2}, {2, false, 3, 3}, {7, false, 8, 8},
    };
    for (const auto& c : cases) {
        TestWord entry;
        entry.wrongExtent = c.extent;
        EXPECT_EQ(entry.resetScore(c.correct, 66.5), c.returned) << c.extent << c.correct;
        EXPECT_EQ(entry.wrongExtent, c.stored) << c.extent << c.correct;
        EXPECT_EQ(entry.score, 66.5);  // stored whatever the reading
    }
}

TEST(TestWordTest, ShortKeyFormRoundsTheScore) {
    TestWord entry;
    entry.word = QStringLiteral("花");
    entry.pinyin = QStringLiteral("huā");
    entry.type = QStringLiteral("1,5");
    entry.wrongExtent = 2;
    entry.collect = 1;
    const std::pair<double, const char*> cases[] = {
        {85.456, "85.46"}, {90.0, "90.0"}, {0.125, "0.13"}};
    for (const auto& [score, text] : cases) {
        entry.score = score;
        const Json oss = entry.toJsonOss();
        EXPECT_EQ(oss.dump(),
                  std::string(R"({"w":"花","p":"huā","s":)") + text + R"(,"we":2,"c":1})");
        EXPECT_EQ(TestWord::TestWordToJsonOss(entry), oss);
    }
}

TEST(TestWordTest, JsonFormHasSevenKeysAndConvertsValues) {
    TestWord entry = TestWord::fromJson(Json{{"word", nullptr},
                                             {"pinyin", "hǎo"},
                                             {"wrongExtent", "2"},
                                             {"collect", 1},
                                             {"shengMu", "h"}});
    EXPECT_EQ(entry.word, QString());
    EXPECT_EQ(entry.wrongExtent, 2);
    EXPECT_EQ(entry.score, 0.0);
    EXPECT_EQ(entry.shengMu, std::nullopt);  // not part of this form

    entry.shengMu = QStringLiteral("h");
    const Json written = entry.toJson();
    EXPECT_EQ(written.dump(),
              R"({"word":"","pinyin":"hǎo","type":null,"score":0.0,"wrongExtent":2,)"
              R"("collect":1,"consecutiveWrongCount":0})");
}

TEST(TestWordTest, RowCarriesThePhonemeColumns) {
    TestWord entry;
    entry.word = QStringLiteral("你好");
    entry.pinyin = QStringLiteral("nǐ,hǎo");
    entry.shengMu = QStringLiteral("n,h");
    entry.showPinyinS = QStringLiteral("ní,hǎo");
    const Json row = entry.toRow();
    EXPECT_EQ(row["shengMu"], "n,h");
    EXPECT_FALSE(row.contains("showPinyinS"));
    EXPECT_FALSE(row.contains("type"));

    const auto columns = namedColumns(TestWord::declaredFields());
    ASSERT_EQ(columns.size(), 11u);
    EXPECT_TRUE(columns[0].primaryKey);
    EXPECT_TRUE(columns[1].primaryKey);
    EXPECT_FALSE(columns[2].primaryKey);
    EXPECT_EQ(columns[10].name, "tone");
}

TEST(TestWordTest, EntriesAreEqualByWordAndPinyin) {
    TestWord a;
    a.word = QStringLiteral("行");
    a.pinyin = QStringLiteral("xíng");
    TestWord b = a;
    b.score = 40;
    b.collect = 1;
    TestWord c = a;
    c.pinyin = QStringLiteral("háng");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const std::unordered_set<TestWord> bank{a, b, c};
    EXPECT_EQ(bank.size(), 2u);
}

TEST(TestWordTest, ShowPinyinIsComputedOnceAndCached) {
    TestWord single;
    single.word = QStringLiteral("一");
    single.pinyin = QStringLiteral("yī");
    EXPECT_EQ(single.showPinyin(), QStringLiteral("yī"));
    EXPECT_EQ(single.showPinyinS, QStringLiteral("yī"));
    single.pinyin = QStringLiteral("changed");
    EXPECT_EQ(single.showPinyin(), QStringLiteral("yī"));

    TestWord empty;
    EXPECT_EQ(empty.showPinyin(), QString());
    empty.word = QStringLiteral("好");
    empty.pinyin = QStringLiteral("hǎo");
    EXPECT_EQ(empty.showPinyin(), QStringLiteral("hǎo"));  // an empty result was not cached
}

}  // namespace
