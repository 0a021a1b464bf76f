/*
 * Checks small records for how they are read from JSON, written back and copied, and that two of
 * them are registered by class name with jsonConvert.
 */
#include <gtest/gtest.h>

#include <any>

#include <nlohmann/json.hpp>

#include "entity/online_parameters_model.h"
#include "entity/test_entity.h"
#include "generated/json/base/json_convert.h"
#include "new/model/app_info_model.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(TestEntityTest, ReadsTheIdAsTextAndIsReachableByName) {
    // An id is text whatever was delivered: 12 becomes "12", and null or no id at all gives empty
    // text.
    const std::vector<std::pair<Json, QString>> cases = {{Json{{"id", "a1"}}, "a1"},
                                                         {Json{{"id", 12}}, "12"},
                                                         {Json{{"id", nullptr}}, ""},
                                                         {Json::object(), ""}};
    for (const auto& [json, id] : cases) {
        EXPECT_EQ(TestEntity::fromJson(json).id, id) << json.dump();
    }
    // The number does not come back as it was delivered: 5 is written as the text "5".
    EXPECT_EQ(TestEntity::fromJson(Json{{"id", 5}}).toString(), u"{\"id\":\"5\"}");
    // The result is type-erased, and the cast throws unless it holds exactly a TestEntity.
    const std::any read = jsonConvert.convert(QStringLiteral("TestEntity"), Json{{"id", "x"}});
    EXPECT_EQ(std::any_cast<TestEntity>(read).id, u"x");
}

TEST(AppInfoModelTest, CopyWithReplacesOnlyWhatIsGiven) {
    const AppInfoModel initial;
    EXPECT_EQ(initial.versionName, u"0");
    EXPECT_EQ(initial.versionCode, 0);
    // An argument of nullopt, or one left out, keeps the current value.
    const AppInfoModel coded = initial.copyWith(std::nullopt, 3);
    EXPECT_EQ(coded.versionName, u"0");
    EXPECT_EQ(coded.versionCode, 3);
    const AppInfoModel named = coded.copyWith(QStringLiteral("2.1.0"));
    EXPECT_EQ(named.versionName, u"2.1.0");
    EXPECT_EQ(named.versionCode, 3);
}

TEST(OnlineParametersDialogNyHomeStatementModelTest, KeepsItsValuesAsTheyCame) {
    const Json json = Json::parse(R"({"open": 1, "content": {"text": "声明"}})");
    const auto model = OnlineParametersDialogNyHomeStatementModel::fromJson(json);
    EXPECT_EQ(model.toJson(), json);
    // Members without a value are written as null, not left out.
    EXPECT_EQ(OnlineParametersDialogNyHomeStatementModel().toJson(),
              Json({{"open", nullptr}, {"content", nullptr}}));
    EXPECT_TRUE(jsonConvert.classCollection().containsKey(
        QStringLiteral("OnlineParametersDialogNyHomeStatementModel")));
}

}  // namespace
