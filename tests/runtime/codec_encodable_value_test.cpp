#include <gtest/gtest.h>

#include <limits>

#include "codec/encodable_value.h"

namespace runtime {
namespace {

TEST(EncodableValueTest, IntegerUsesInt32WhenItFitsAndInt64Otherwise) {
    constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
    constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
    const struct {
        int64_t number;
        bool narrow;
    } cases[] = {
        {0, true},
        {-1, true},
        {kInt32Max, true},
        {kInt32Min, true},
        {kInt32Max + 1, false},
        {kInt32Min - 1, false},
        {std::numeric_limits<int64_t>::max(), false},
        {std::numeric_limits<int64_t>::min(), false},
    };
    for (const auto& c : cases) {
        const EncodableValue value = EncodableValue::integer(c.number);
        EXPECT_EQ(value.getIf<int32_t>() != nullptr, c.narrow) << c.number;
        EXPECT_EQ(value.asInteger(), c.number);
    }
}

TEST(EncodableValueTest, AsIntegerRefusesEveryNonIntegerType) {
    const EncodableValue others[] = {EncodableValue(), true, 1.0, "1", std::vector<int32_t>{1},
                                     EncodableList{1}};
    for (const auto& value : others) {
        EXPECT_EQ(value.asInteger(), std::nullopt) << value.index();
    }
}

TEST(EncodableValueTest, FindLooksUpTextKeysOfMapsOnly) {
    const EncodableValue map = EncodableMap{{"data", 7}, {1, "number key"}, {"empty", {}}};

    ASSERT_NE(map.find("data"), nullptr);
    EXPECT_EQ(*map.find("data"), EncodableValue(7));
    ASSERT_NE(map.find("empty"), nullptr);
    EXPECT_TRUE(map.find("empty")->isNull());
    EXPECT_EQ(map.find("missing"), nullptr);
    EXPECT_EQ(map.find("1"), nullptr);
    EXPECT_EQ(EncodableValue(EncodableList{"data"}).find("data"), nullptr);
    EXPECT_EQ(EncodableValue("data").find("data"), nullptr);
}

TEST(EncodableValueTest, TextLiteralsHoldTextNotBool) {
    EncodableValue value = "text";
    EXPECT_NE(value.getIf<std::string>(), nullptr);
    value = "other";
    EXPECT_EQ(value, EncodableValue(std::string("other")));
}

}  // namespace
}  // namespace runtime
