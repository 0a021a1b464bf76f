/*
 * Checks how TestSettingModel reads and writes JSON, and that jsonConvert can build it by name
 * from its registry entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include <nlohmann/json.hpp>

#include "generated/json/base/json_convert.h"
#include "new/model/test_setting_model.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(TestSettingModelTest, ReadsFontSizeAndKeepsTheDefaultOtherwise) {
    struct ReadCase {
        const char* json;
        int64_t fontSize;
    };
    // Text that parses as a number is converted, so "2" gives 2; null, a missing key and "big"
    // leave the default of 1.
    const ReadCase cases[] = {
        {R"({"fontSize": 3})", 3},    {R"({})", 1},
        {R"({"fontSize": null})", 1}, {R"({"fontSize": "big"})", 1},
        {R"({"fontSize": "2"})", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestSettingModel::fromJson(Json::parse(c.json)).fontSize, c.fontSize) << c.json;
    }
}

TEST(TestSettingModelTest, WritesOnlyFontSizeAndResetsToOne) {
    TestSettingModel model = TestSettingModel::fromJson(Json{{"fontSize", 2}, {"other", 1}});
    EXPECT_EQ(model.toJson(), Json({{"fontSize", 2}}));
    model.init();
    EXPECT_EQ(model.fontSize, 1);
}

TEST(TestSettingModelTest, IsRegisteredRightAfterTestResultData) {
    const auto& entries = jsonConvert.classCollection().entries();
    const auto at = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
        return entry.name == u"TestSettingModel";
    });
    // Both checks are fatal because the next step takes std::prev(at), which needs a match with at
    // least one entry before it.
    ASSERT_NE(at, entries.end());
    ASSERT_NE(at, entries.begin());
    EXPECT_EQ(std::prev(at)->name, QStringLiteral("TestResultData"));
    const std::any read =
        jsonConvert.convert(QStringLiteral("TestSettingModel"), Json{{"fontSize", 3}});
    ASSERT_TRUE(read.has_value());
    // any_cast throws std::bad_any_cast if the converter wrapped another type, so this checks the
    // type too.
    EXPECT_EQ(std::any_cast<TestSettingModel>(read).fontSize, 3);
}

}  // namespace
