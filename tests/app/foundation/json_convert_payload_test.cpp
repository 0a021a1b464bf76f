/*
 * Checks how jsonConvert turns a whole payload into a requested type, asked for either as a
 * template argument or by a type name in text. The typed call gives an optional-like result and
 * the named call a std::any, and both should agree. Three outcomes are kept apart: a value, an
 * empty result with a debug line when no type fits, and a JsonConvertError when list elements are
 * not objects. The last test looks at the type table behind the names.
 */
#include <gtest/gtest.h>

#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/response_entity.h"
#include "new/model/base_model.h"

using Json = nlohmann::ordered_json;

namespace {

// The second code is text on purpose: it has to arrive as the number 500.
const Json kEnvelopes = Json::parse(R"([{"code":200,"msg":"a"},{"code":"500","msg":"b"}])");

TEST(JsonConvertPayloadTest, ListOfARecordTypeGivesTheRecordsInOrder) {
    const auto typed = jsonConvert.fromJsonAsT<std::vector<ResponseEntity>>(kEnvelopes);
    ASSERT_TRUE(typed);
    ASSERT_EQ(typed->size(), 2u);
    EXPECT_EQ((*typed)[0].msg, QStringLiteral("a"));
    EXPECT_EQ((*typed)[1].code, 500);

    // Question marks for nullable types, on the element or on the list, must not change which type
    // is found.
    for (const char* name :
         {"List<ResponseEntity>", "List<ResponseEntity?>", "List<ResponseEntity>?"}) {
        const std::any byName = jsonConvert.fromJsonAsT(QString::fromLatin1(name), kEnvelopes);
        // The pointer form of any_cast gives null for another type instead of throwing, so a
        // mismatch fails the assertion below with the name in its message.
        const auto* list = std::any_cast<std::vector<ResponseEntity>>(&byName);
        ASSERT_NE(list, nullptr) << name;
        ASSERT_EQ(list->size(), 2u);
        EXPECT_EQ((*list)[1].msg, QStringLiteral("b"));
    }

    // An empty list is a result of its own and must not be confused with the empty optional that
    // stands for "no match".
    const auto empty = jsonConvert.fromJsonAsT<std::vector<BaseModel>>(Json::array());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(JsonConvertPayloadTest, ListElementsThatAreNotObjectsFailTheCall) {
    // The first element is fine and the second is not. The call throws instead of returning the
    // one record it could read.
    const Json texts = Json::parse(R"([{"code":1},"x",2])");
    EXPECT_THROW(jsonConvert.fromJsonAsT<std::vector<ResponseEntity>>(texts), JsonConvertError);
    EXPECT_THROW(jsonConvert.fromJsonAsT(QStringLiteral("List<ResponseEntity>"), texts),
                 JsonConvertError);
    // The element type is unknown here too, but the number in the list makes the call throw. A
    // list of objects with an unknown type, as in the next test, only gives an empty result.
    EXPECT_THROW(jsonConvert.fromJsonAsT(QStringLiteral("List<Unknown>"), Json::parse("[1]")),
                 JsonConvertError);
}

TEST(JsonConvertPayloadTest, ListWithoutAMatchingRecordTypeGivesNullAndNotFound) {
    JsonConvertDebugCapture debug;

    EXPECT_FALSE(
        jsonConvert.fromJsonAsT(QStringLiteral("List<LineContentEntity>"), kEnvelopes).has_value());
    // A list payload is not unwrapped for a single-record type: the result is empty, although the
    // elements would fit.
    EXPECT_FALSE(jsonConvert.fromJsonAsT<ResponseEntity>(kEnvelopes));
    EXPECT_FALSE(jsonConvert.fromJsonAsT(QStringLiteral("ResponseEntity"), kEnvelopes).has_value());

    EXPECT_EQ(debug.lines(), QStringList({QStringLiteral("List<LineContentEntity> not found"),
                                          QStringLiteral("ResponseEntity not found"),
                                          QStringLiteral("ResponseEntity not found")}));
}

TEST(JsonConvertPayloadTest, ObjectAskedForAsAListGivesNull) {
    JsonConvertDebugCapture debug;
    const Json object = Json::parse(R"({"code":200})");

    EXPECT_FALSE(jsonConvert.fromJsonAsT<std::vector<ResponseEntity>>(object));
    EXPECT_FALSE(
        jsonConvert.fromJsonAsT(QStringLiteral("List<ResponseEntity>"), object).has_value());
    EXPECT_EQ(debug.lines().size(), 2);
    // A JSON null is treated as "no value", so the line count must stay at the two mismatches
    // above.
    EXPECT_FALSE(jsonConvert.fromJsonAsT<std::vector<ResponseEntity>>(Json()));
    EXPECT_EQ(debug.lines().size(), 2) << "null gives null silently";
}

TEST(JsonConvertPayloadTest, OtherPayloadsGoThroughConvert) {
    const Json object = Json::parse(R"({"code":"200","message":"ok"})");

    const auto model = jsonConvert.fromJsonAsT<BaseModel>(object);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->code, 200);
    // JsonMap keeps the object unchanged, so the code stays the text "200" here, while BaseModel
    // above converts it to a number.
    EXPECT_EQ(jsonConvert.fromJsonAsT<JsonMap>(object)->json(), object);
    EXPECT_EQ(jsonConvert.fromJsonAsT<JsonValue>(kEnvelopes)->json(), kEnvelopes)
        << "a payload of no particular type is taken as it is";
    const std::any byName = jsonConvert.fromJsonAsT(QStringLiteral("BaseModel"), object);
    ASSERT_NE(std::any_cast<BaseModel>(&byName), nullptr);
    EXPECT_EQ(std::any_cast<BaseModel>(byName).message, QStringLiteral("ok"));
}

TEST(JsonConvertPayloadTest, ClassCollectionIsTheInsertionOrderedTable) {
    const auto& collection = jsonConvert.classCollection();
    // The second converter is a temporary, so equal addresses show that the table does not belong
    // to one instance.
    EXPECT_EQ(&collection, &JsonConvert{}.classCollection()) << "one table for the process";

    QStringList names;
    for (const auto& entry : collection.entries()) {
        names << entry.name;
    }
    // Checked first because indexOf gives -1 for a missing name, and -1 would pass the order check
    // that follows.
    EXPECT_GE(names.indexOf(QStringLiteral("ResponseEntity")), 0);
    EXPECT_LT(names.indexOf(QStringLiteral("ResponseEntity")),
              names.indexOf(QStringLiteral("BaseModel")))
        << names.join(',').toStdString();
    // A name may be entered once only, or a lookup by name would have two candidates.
    EXPECT_EQ(names.count(QStringLiteral("ResponseEntity")), 1);
    EXPECT_TRUE(collection.containsKey(QStringLiteral("BaseModel")));
    EXPECT_FALSE(collection.containsKey(QStringLiteral("LineContentEntity")));
    // An unknown name gives a null pointer, so callers have to test the entry before using its
    // reader.
    EXPECT_EQ(collection[QStringLiteral("LineContentEntity")], nullptr);

    const auto* entry = collection[QStringLiteral("BaseModel")];
    ASSERT_NE(entry, nullptr);
    const std::any record = entry->read(Json::parse(R"({"code":7})"));
    EXPECT_EQ(std::any_cast<BaseModel>(record).code, 7);
}

}  // namespace
