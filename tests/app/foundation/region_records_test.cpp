/*
 * Checks how two record models are read from JSON and written back, both directly with fromJson
 * and by type name through jsonConvert. The converter answers with a std::any, which is empty when
 * the record cannot be read, while SecretBookModel::fromJson throws JsonConvertError for a bad
 * line. Missing fields fall back to defaults, but a list of the wrong shape fails the whole
 * answer.
 */
#include <gtest/gtest.h>

#include <any>
#include <vector>

#include <QString>
#include <nlohmann/json.hpp>

#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "new/model/region_test_machine_model.h"
#include "new/model/secret_book_model.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(RegionRecords, EntriesReadThroughTheConverterAndWriteAllTenKeys) {
    const std::any converted = jsonConvert.fromJsonAsT(
        "RegionTestMachineModel",
        Json{{"success", true},
             {"code", 200},
             {"data", {{{"province", "浙江"}, {"region", "zhejiang"}, {"itemCount", "4"}}}}});
    // Stops the test on an empty result, since the any_cast below would throw std::bad_any_cast.
    ASSERT_TRUE(converted.has_value());
    const auto& model = std::any_cast<const RegionTestMachineModel&>(converted);
    ASSERT_EQ(model.data.size(), 1);
    EXPECT_EQ(model.data[0].itemCount, 4);
    // ordered_json keeps its keys in insertion order and compares them in that order, so this
    // fixes the order of the keys as well as the values. The fields missing from the input come
    // out as 0 or "".
    EXPECT_EQ(model.data[0].toJson(), (Json{{"version", 0},
                                            {"id", 0},
                                            {"region", "zhejiang"},
                                            {"itemCount", 4},
                                            {"province", "浙江"},
                                            {"keyPoint1", ""},
                                            {"keyPoint2", ""},
                                            {"keyPoint3", ""},
                                            {"audioCount", 0},
                                            {"showApp", ""}}));
}

TEST(RegionRecords, AnEmptyOrAbsentListGivesNoRegions) {
    // The list may be absent, empty or null; each gives an empty vector, not an error.
    for (const Json& answer :
         {Json{{"success", true}}, Json{{"data", Json::array()}}, Json{{"data", nullptr}}}) {
        EXPECT_TRUE(RegionTestMachineModel::fromJson(answer).data.empty()) << answer.dump();
    }
}

TEST(RegionRecords, ABadRegionListFailsTheAnswer) {
    JsonConvertDebugCapture capture;
    // An object in place of the list, then a list whose entry is a bare string.
    for (const Json& data : {Json({{"province", "a"}}), Json::array({"浙江"})}) {
        EXPECT_FALSE(
            jsonConvert.fromJsonAsT("RegionTestMachineModel", {{"data", data}}).has_value())
            << data.dump();
    }
}

TEST(SecretBookRecords, ReadsLinesAsTexts) {
    const auto book = SecretBookModel::fromJson(
        {{"tg", "https://img/tg.png"}, {"sltz", {1, "拓展", 2.5}}, {"title", "秘籍"}});
    EXPECT_TRUE(book.zyyd.empty());
    // Numbers among the lines are turned into their text, so 1 becomes "1" and 2.5 becomes "2.5".
    EXPECT_EQ(book.sltz, (std::vector<QString>{"1", "拓展", "2.5"}));
    EXPECT_EQ(book.toJson(), (Json{{"tg", "https://img/tg.png"},
                                   {"tg1", ""},
                                   {"zyyd", Json::array()},
                                   {"sltz", {"1", "拓展", "2.5"}},
                                   {"title", "秘籍"}}));
}

TEST(SecretBookRecords, ANullLineFailsTheDocument) {
    JsonConvertDebugCapture capture;
    // A null between good lines is not skipped, and a single text is not taken as a list of one
    // line.
    EXPECT_THROW(SecretBookModel::fromJson({{"zyyd", {"a", nullptr}}}), JsonConvertError);
    EXPECT_THROW(SecretBookModel::fromJson({{"sltz", "one line"}}), JsonConvertError);
    EXPECT_FALSE(jsonConvert.fromJsonAsT("SecretBookModel", {{"zyyd", {nullptr}}}).has_value());
}

}  // namespace
