/*
 * Checks that the two response wrappers read each field on its own and convert loosely between
 * numbers and texts, so that one odd field does not spoil the others. An absent field stays an
 * empty optional and is written as null. Payloads are kept as the JSON they came as, and the
 * writers put the keys in a fixed order.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "generated/json/base/response_entity.h"
#include "new/model/base_model.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(ResponseEnvelopeTest, ReadsLenientlyFieldByField) {
    const auto envelope = ResponseEntity::fromJson(Json::parse(R"({"code":"200","msg":5})"));
    EXPECT_EQ(envelope.code, 200);
    EXPECT_EQ(envelope.msg, QStringLiteral("5"));
    // The field is an optional, so this asks for no value at all; the comparisons with false below
    // ask for a stored false.
    EXPECT_FALSE(envelope.success);

    EXPECT_EQ(ResponseEntity::fromJson(Json::parse(R"({"success":1})")).success, true);
    // A text that is not understood still gives a stored false, not an empty value.
    EXPECT_EQ(ResponseEntity::fromJson(Json::parse(R"({"success":"yes"})")).success, false);
    // The fraction is cut off, not rounded: 200.9 gives 200.
    EXPECT_EQ(ResponseEntity::fromJson(Json::parse(R"({"code":200.9})")).code, 200);
    EXPECT_EQ(ResponseEntity::fromJson(Json::parse(R"({"currentTime":1700000000})")).currentTime,
              QStringLiteral("1700000000"));
}

TEST(ResponseEnvelopeTest, OneBadFieldNeverFailsTheRead) {
    const auto envelope = ResponseEntity::fromJson(
        Json::parse(R"({"code":{"x":1},"msg":null,"success":[],"data":"plain","exStack":false})"));
    // An object cannot become a code, so the field stays empty, whereas the empty list given for
    // success is read as false.
    EXPECT_FALSE(envelope.code);
    EXPECT_FALSE(envelope.msg);
    EXPECT_EQ(envelope.success, false);
    EXPECT_EQ(envelope.data.json(), Json("plain"));
    EXPECT_EQ(envelope.exStack.json(), Json(false));
}

TEST(ResponseEnvelopeTest, WritesAllSixKeysInOrderWithThePayloadAsRead) {
    const auto envelope = ResponseEntity::fromJson(Json::parse(R"({"data":[1,2]})"));
    EXPECT_EQ(envelope.toString(),
              QStringLiteral(R"({"success":null,"code":null,"msg":null,"data":[1,2],)"
                             R"("currentTime":null,"exStack":null})"));

    // The nested 1.0 and the order of "b" before "a" must survive, because the comparison is on
    // the dumped text.
    const Json full =
        Json::parse(R"({"success":true,"code":500,"msg":"失败","data":{"b":{"c":[1.0]},"a":null},)"
                    R"("currentTime":"2024-01-02 03:04:05","exStack":["at x"]})");
    EXPECT_EQ(ResponseEntity::fromJson(full).toJson().dump(), full.dump());
    EXPECT_EQ(ResponseEntity{}.toJson().dump(),
              R"({"success":null,"code":null,"msg":null,"data":null,"currentTime":null,)"
              R"("exStack":null})");
}

TEST(ResponseEnvelopeTest, BaseModelWithMissingFieldsStillWrites) {
    const auto model = BaseModel::fromJson(Json::parse(R"({"code":200})"));
    EXPECT_EQ(model.code, 200);
    EXPECT_FALSE(model.message);
    EXPECT_EQ(model.toString(), QStringLiteral(R"({"code":200,"message":null,"data":null})"));

    // The keys are written as code, message, data whatever their order in the input, and the
    // unknown "msg" is dropped.
    const auto full = BaseModel::fromJson(
        Json::parse(R"({"message":"ok","code":"7","data":{"k":[1]},"msg":"ignored"})"));
    EXPECT_EQ(full.toJson().dump(), R"({"code":7,"message":"ok","data":{"k":[1]}})");
}

}  // namespace
