/*
 * Builds score log entries from a title and optional parts, and compares the text of `toString()`
 * exactly, line breaks included.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "entity/score_log.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(ScoreLogTest, PrintsEachPartOnItsOwnLineAndClosesWithAnEmptyLine) {
    struct LogCase {
        ScoreLog log;
        QString text;
    };
    // The printed order differs from the argument order: the third argument, the body, comes last,
    // after the online parameter lines. The sign is a fixed "-" before the number, so -1.5 prints
    // as "--1.5". A list as body gives one line per item, while a list as parameter value stays in
    // brackets.
    const std::vector<LogCase> cases = {
        {ScoreLog("基准分"), "基准分\n\n"},
        {ScoreLog("60分上下扣分", 6), "60分上下扣分: 扣分 -6.0\n\n"},
        {ScoreLog("停顿", 0.25, JsonValue(Json::array({"第一行", "第二行"}))),
         "停顿: 扣分 -0.25\n第一行\n第二行\n\n"},
        {ScoreLog("语速", std::nullopt, JsonValue(Json("一行")), "score_sub_speed_list",
                  JsonValue(Json("0_0_0_0_0"))),
         "语速\n在线参数：score_sub_speed_list\n在线参数值：0_0_0_0_0\n一行\n\n"},
        {ScoreLog("机构用户地区扣分", -1.5, JsonValue(Json{{"ratio", 0.5}, {"range", {1, 2.0}}}),
                  std::nullopt, JsonValue(Json::array({"80_60", 5, 85.0}))),
         "机构用户地区扣分: 扣分 --1.5\n在线参数值：[80_60, 5, 85.0]\n"
         "{ratio: 0.5, range: [1, 2.0]}\n\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.log.toString(), c.text) << c.log.title.toStdString();
    }
}

TEST(ScoreLogTest, EntriesWrittenOneAfterAnotherAreSeparatedByABlankLine) {
    const QString log = ScoreLog("a", 1).toString() + ScoreLog("b").toString();
    EXPECT_EQ(log, u"a: 扣分 -1.0\n\nb\n\n");
}

}  // namespace
