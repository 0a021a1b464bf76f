/*
 * Checks the list of misrecognised readings that are to be accepted as correct, and the full marks
 * given on a match. The list lives in a service singleton that each test fills and empties again.
 * An update replaces the list as a whole, and a lookup compares the correct pinyin, the recognised
 * pinyin and the word with its entries. Score fixing first builds the recognised pinyin from the
 * characters and then applies the same lookup.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "entity/test_char.h"
#include "service/word_pinyin_match_service.h"

using Json = nlohmann::ordered_json;

namespace {

WordPinyinMatchService& service() {
    return WordPinyinMatchService::instance();
}

class PinyinMatchTest : public ::testing::Test {
protected:
    // The entries mix the shapes the reader must cope with: numeric and textual ids, and
    // alternatives given as an array, as an array encoded in a string, or as plain text.
    PinyinMatchTest() {
        service().updateMatchList(Json::parse(R"([
            {"id": "3", "word": "你好", "correctPinyin": "ni3,hao3",
             "incorrectPinyins": "[\"ni2,hao3\", \"Li3, Hao3\"]"},
            {"id": 4, "word": "你好", "correctPinyin": "ni3,hao3", "incorrectPinyins": ["ni3,hao4"]},
            {"id": "x", "word": "花", "correctPinyin": "hua1", "incorrectPinyins": "fa1"},
            "not a map"
        ])"));
    }
    // The service outlives the fixture, so the list is emptied to keep it out of later tests.
    ~PinyinMatchTest() override { service().updateMatchList(Json::array()); }
};

// The entry that is not an object is dropped, leaving three of four, while an unreadable id such
// as "x" becomes 0 and keeps its entry.
TEST_F(PinyinMatchTest, ListEntriesAreReadLeniently) {
    const auto& list = *service().matchList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].id, 3);
    EXPECT_EQ(list[0].incorrectPinyins, QStringList({"ni2,hao3", "Li3, Hao3"}));
    EXPECT_EQ(list[2].id, 0);
    EXPECT_EQ(list[2].incorrectPinyins, QStringList({"fa1"}));

    // Text that is not JSON is one alternative as a whole, commas included, because a comma
    // separates syllables and not alternatives. Blank text, an encoded object and a bare number
    // give none.
    const struct {
        Json value;
        QStringList alternatives;
    } cases[] = {{"ni3,hao3", {"ni3,hao3"}}, {"[\"ni3\",\"ni2\"]", {"ni3", "ni2"}}, {"  ", {}},
                 {"{\"a\":1}", {}},          {Json::array({"a", 2}), {"a", "2"}},   {7, {}}};
    for (const auto& c : cases) {
        EXPECT_EQ(
            WordPinyinMatchItem::fromJson(Json{{"incorrectPinyins", c.value}}).incorrectPinyins,
            c.alternatives)
            << c.value.dump();
    }
    const auto bare = WordPinyinMatchItem::fromJson(Json{{"word", 12}});
    EXPECT_EQ(bare.word, QStringLiteral("12"));
    EXPECT_EQ(bare.correctPinyin, QString());
}

// Two entries share 你好 with "ni3,hao3", and the search stops at the first. "ni3,hao4" is listed
// only in the second, so it is refused.
TEST_F(PinyinMatchTest, AcceptedReadings) {
    const struct {
        const char* correct;
        const char* recognised;
        const char* word;
        bool forceTrue;
        bool expected;
    } cases[] = {
        {"ni3,hao3", "ni2,hao3", "你好", true, true},
        {" Ni3, Hao3 ", "NI2,HAO3", "你好", true, true},  // case and blanks ignored
        {"ni3,hao3", "li3,hao3", "你好", true, true},
        {"ni3,hao3", "ni3,hao4", "你好", true, false},   // only the first entry counts
        {"ni3,hao3", "ni2,hao3", "你好", false, false},  // switch off
        {"ni3,hao3", "ni2,hao3", "您好", true, false},   // the word compares exactly
        {"ni3,hao3", "", "你好", true, false},
        {"", "ni2,hao3", "你好", true, false},
        {"hua1", "fa1", "花", true, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            service().shouldFixScore(QString::fromUtf8(c.correct), QString::fromUtf8(c.recognised),
                                     QString::fromUtf8(c.word), c.forceTrue),
            c.expected)
            << c.correct << " / " << c.recognised;
    }
}

// Only an array replaces the list. Null, an object or text leaves the three entries in place,
// whereas an empty array clears them.
TEST_F(PinyinMatchTest, OtherValuesKeepTheList) {
    for (const Json& value : {Json(), Json::object(), Json("text")}) {
        service().updateMatchList(value);
        EXPECT_EQ(service().matchList()->size(), 3u);
    }
    service().updateMatchList(Json::array());
    EXPECT_TRUE(service().matchList()->empty());
}

TEST_F(PinyinMatchTest, AListTakenStaysAsItWasWhenTheNextLoginReplacesIt) {
    // The held list must survive the update unchanged, so that a lookup already under way sees one
    // consistent list.
    const auto taken = service().matchList();
    service().updateMatchList(Json::parse(
        R"([{"id": 9, "word": "天", "correctPinyin": "tian1", "incorrectPinyins": "tian2"}])"));
    ASSERT_EQ(taken->size(), 3u);
    EXPECT_TRUE(WordPinyinMatchService::shouldFixScore(*taken, QStringLiteral("ni3,hao3"),
                                                       QStringLiteral("ni2,hao3"),
                                                       QStringLiteral("你好"), true));
    EXPECT_FALSE(service().shouldFixScore(QStringLiteral("ni3,hao3"), QStringLiteral("ni2,hao3"),
                                          QStringLiteral("你好"), true));
    EXPECT_TRUE(service().shouldFixScore(QStringLiteral("tian1"), QStringLiteral("tian2"),
                                         QStringLiteral("天"), true));
}

// Builds "ni" plus the given tone, then "hao3", with scores of 40 and 90 that make any change
// visible.
std::vector<TestChar> recognised(std::optional<int64_t> firstTone) {
    std::vector<TestChar> chars(2);
    chars[0].recConsonant = QStringLiteral("n");
    chars[0].recRhyme = QStringLiteral("i");
    chars[0].recTone = firstTone;
    chars[0].score = 40.0;
    chars[1].recConsonant = QStringLiteral("h");
    chars[1].recRhyme = QStringLiteral("ao");
    chars[1].recTone = 3;
    chars[1].score = 90.0;
    return chars;
}

TEST_F(PinyinMatchTest, AcceptedWordsGetFullMarks) {
    // Tone 2 gives "ni2,hao3", a listed alternative, so both characters rise to 100, including the
    // one already at 90.
    auto chars = recognised(2);
    service().fixTestCharScores(QStringLiteral("ni3,hao3"), chars, QStringLiteral("你好"), true);
    for (const auto& testChar : chars) {
        EXPECT_EQ(testChar.score, 100.0);
        EXPECT_EQ(testChar.consonantScore, 100.0);
        EXPECT_EQ(testChar.rhymeScore, 100.0);
        EXPECT_EQ(testChar.toneScore, 100.0);
    }

    auto untouched = recognised(std::nullopt);  // reads "ni,hao3": no alternative
    service().fixTestCharScores(QStringLiteral("ni3,hao3"), untouched, QStringLiteral("你好"),
                                true);
    EXPECT_EQ(untouched[0].score, 40.0);
    EXPECT_EQ(untouched[0].toneScore, std::nullopt);

    // Characters with no recognised parts match nothing, and their scores stay unset instead of
    // becoming 0 or 100.
    std::vector<TestChar> unrecognised(2);
    service().fixTestCharScores(QStringLiteral("ni3,hao3"), unrecognised, QStringLiteral("你好"),
                                true);
    EXPECT_EQ(unrecognised[0].score, std::nullopt);
}

}  // namespace
