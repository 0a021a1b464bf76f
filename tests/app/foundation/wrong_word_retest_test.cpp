/*
 * Checks how two records behave between their JSON form and their typed accessors. WrongWord keeps
 * its word lists as JSON text in string fields, so its getters parse and its setters write that
 * text. WrongWordRetestModel fills absent parameters with defaults and converts values that arrive
 * in another type. The tests compare whole JSON forms, which also fixes the order of the fields.
 */
#include <gtest/gtest.h>

#include <iterator>

#include <nlohmann/json.hpp>

#include "entity/train_params_entity.h"
#include "entity/wrong_word.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/record_io.h"
#include "support/record_fields.h"

using Json = nlohmann::ordered_json;

namespace {

// The table columns among a record's declared fields.
DyeWordPin mark(const char* word, const char* pinyin, double score) {
    // Pins made here share one dye value and differ only in word, pinyin and score.
    DyeWordPin pin;
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    pin.score = score;
    pin.dye = QStringLiteral("2");
    return pin;
}

// init() writes the same text to the full list and the remaining list, and leaves the correct and
// last-remaining lists empty. The id stays unset.
TEST(WrongWordTest, NewSetStartsWithAllWordsStillWrong) {
    WrongWord::InitArgs args;
    args.aiPaperId = QStringLiteral("u7_1");
    args.allCount = 2;
    args.allWordList = {mark("花", "huā", 40), mark("你好", "nǐ,hǎo", 55)};
    args.auFormat = QStringLiteral("mp3");
    args.type = 1;
    args.range = 7;
    const WrongWord set = WrongWord::init(args);

    EXPECT_EQ(set.id, std::nullopt);
    EXPECT_EQ(set.hasShowedNoMoreTest, 0);
    EXPECT_EQ(set.auFormat1, QString());
    EXPECT_EQ(set.correctWordListStr, QString());
    EXPECT_EQ(set.remainingWordLastListStr, QString());
    EXPECT_EQ(set.allWordListStr, set.remainingWordListStr);

    const auto remaining = set.getRemainingWordList();
    ASSERT_EQ(remaining.size(), 2u);
    // Comparing the JSON forms covers the pin's written fields at once, after a trip through the
    // stored text.
    EXPECT_EQ(remaining[0].toJson(), args.allWordList[0].toJson());
    EXPECT_EQ(remaining[1].toJson(), args.allWordList[1].toJson());
    EXPECT_EQ(remaining[1].word, QStringLiteral("你好"));

    // A new set is stored without an id, so the table gives it one.
    EXPECT_FALSE(set.toRow().contains("id"));
}

// A getter parses the text anew on each call, so changing the returned vector leaves the record
// alone until a setter writes it back.
TEST(WrongWordTest, ListsAreIndependentCopies) {
    WrongWord set;
    EXPECT_TRUE(set.getCorrectWordList().empty());  // no text
    set.correctWordListStr = QString();
    EXPECT_TRUE(set.getCorrectWordList().empty());  // empty text

    // An empty list is stored as empty text, the same form the getter reads as no words.
    set.setCorrectWordList({});
    EXPECT_EQ(set.correctWordListStr, QString());  // not "[]"
    set.setCorrectWordList({mark("花", "huā", 90)});
    auto words = set.getCorrectWordList();
    words[0].score = 10;
    words.push_back(mark("草", "cǎo", 80));
    // The edits to `words` above did not reach the record: it still holds one word with score 90.
    EXPECT_EQ(set.getCorrectWordList().size(), 1u);
    EXPECT_EQ(set.getCorrectWordList()[0].score, 90.0);
    set.setRemainingWordLastList(words);
    EXPECT_EQ(set.getRemainingWordLastList()[1].word, QStringLiteral("草"));
    set.setAllWordList(words);
    EXPECT_EQ(set.getAllWordList().size(), 2u);
}

// The texts fail in different ways: not JSON, not an array, an element that is no object, and a
// null after a good element. One bad element fails the whole list, and the stored text stays as it
// was.
TEST(WrongWordTest, MalformedListTextFailsTheGetterOnly) {
    for (const char* text : {"abc", "{}", "[1]", "[{\"word\":\"花\"}, null]"}) {
        WrongWord set;
        set.remainingWordListStr = QString::fromUtf8(text);
        EXPECT_THROW(set.getRemainingWordList(), JsonConvertError) << text;
        EXPECT_EQ(set.remainingWordListStr, QString::fromUtf8(text));
    }
}

TEST(WrongWordTest, RecordFormAndColumns) {
    // Values are converted to the field's type: "12" becomes the number 12 and 5 becomes the text
    // "5". "x" is no number, so range is left unset and nothing is thrown.
    const WrongWord set =
        WrongWord::fromJson(Json{{"id", "12"}, {"testCount", 3}, {"courseId", 5}, {"range", "x"}});
    EXPECT_EQ(set.id, 12);
    EXPECT_EQ(set.testCount, 3);
    EXPECT_EQ(set.courseId, QStringLiteral("5"));
    EXPECT_EQ(set.range, std::nullopt);

    const Json written = set.toJson();
    // Unset fields are written as null, not left out, so the count stays at 22 though only a few
    // were given.
    ASSERT_EQ(written.size(), 22u);
    EXPECT_EQ(written.begin().key(), "id");
    EXPECT_EQ(std::prev(written.end()).key(), "updateTime");
    EXPECT_TRUE(written["urlPath"].is_null());
    EXPECT_EQ(WrongWord::fromJson(written).toJson(), written);

    const auto columns = namedColumns(WrongWord::declaredFields());
    ASSERT_EQ(columns.size(), 22u);
    EXPECT_TRUE(columns[0].primaryKey);
    EXPECT_EQ(columns[0].sqlType, "INTEGER");
    // Columns follow the order of declaration, so moving a field shifts the positions checked
    // here.
    EXPECT_EQ(columns[11].name, "allWordListStr");
}

TEST(WrongWordRetestModelTest, AbsentParameterGivesTheDefaults) {
    const WrongWordRetestModel model = WrongWordRetestModel::fromJson(Json::object());
    EXPECT_EQ(model.type, 3);
    EXPECT_EQ(model.range, 7);
    EXPECT_FALSE(model.switchBool());
    EXPECT_FALSE(model.uploadBool());
    EXPECT_EQ(model.maxWords, 100);
    EXPECT_EQ(model.tryTimes, 3);
    EXPECT_EQ(model.tips, QStringLiteral("仅收纳前三题错误字词，不包含命题说话错误字词。"));

    const Json written = model.toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) {
        keys.push_back(key);
    }
    // ordered_json keeps keys in the order they were written, so this fails on a reordered key as
    // well as on a missing one.
    EXPECT_EQ(keys, (std::vector<std::string>{"type", "range", "switchStr", "tryTimes", "maxWords",
                                              "upload", "tips", "bothEngineTimes", "noTestTimes",
                                              "noTestRemainingCount"}));
}

// The switches compare their text with case: "on" turns one on, while "On" leaves the other off.
// The text "50" is read as the number 50.
TEST(WrongWordRetestModelTest, ServedValuesAreConverted) {
    const auto model = WrongWordRetestModel::fromJson(
        Json{{"maxWords", "50"}, {"switchStr", "on"}, {"type", 5}, {"upload", "On"}});
    EXPECT_EQ(model.maxWords, 50);
    EXPECT_TRUE(model.switchBool());
    EXPECT_EQ(model.type, 5);
    EXPECT_FALSE(model.uploadBool());
}

}  // namespace
