/*
 * Checks how the ranking record is written to JSON and how the service locator hands it out. The
 * JSON tests leave a record blank or fill part of it, then compare the key order and values of
 * `toJson()` with one shared key table. The locator test compares addresses, so a second instance
 * would show even if its values matched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/home/ranking/ranking_history/ranking_history_model.h"
#include "page/home/ranking/ranking_model.h"
#include "support/record_fields.h"

namespace {

// Order counts here: `jsonKeys` is compared with the whole vector, so a moved key fails the tests
// just as a missing one does. Entry 0 has to stay "rankingList", the one key written as an empty
// list instead of null, because the null check starts at index 1.
const std::vector<std::string> kRankingKeys = {
    "rankingList", "count",         "total",        "code",          "score",
    "rank",        "periodId",      "aheadOf",      "multiScore",    "todayCount",
    "awardSlogan", "isShowRankTip", "isShowTopTip", "lastAwarded",   "notReadLastAwardList",
    "awardTimes",  "dayOfWeek",     "weekdayList",  "weekCountList", "weekAvgScoreList"};

TEST(RankingModelTest, AnEmptyRankingWritesAnEmptyListAndNineteenNullsInTableOrder) {
    const nlohmann::ordered_json json = RankingModel{}.toJson();
    EXPECT_EQ(jsonKeys(json), kRankingKeys);
    EXPECT_TRUE(json["rankingList"].is_array() && json["rankingList"].empty());
    for (size_t i = 1; i < kRankingKeys.size(); ++i) {
        EXPECT_TRUE(json[kRankingKeys[i]].is_null()) << kRankingKeys[i];
    }
}

TEST(RankingModelTest, RowsKeepTheirOrderAndUntypedFiguresAreWrittenAsGiven) {
    RankingEntity first;
    first.userId = QStringLiteral("u1");
    first.score = 91.5;
    RankingEntity second;
    second.userId = QStringLiteral("u2");
    RankingModel model{.rankingList = {first, second},
                       .aheadOf = "80%",
                       .weekCountList = nlohmann::ordered_json::array({1, 0, 3})};
    model.score = 88.5;
    model.rank = 4;
    model.periodId = 12;

    const nlohmann::ordered_json json = model.toJson();
    EXPECT_EQ(jsonKeys(json), kRankingKeys);
    ASSERT_EQ(json["rankingList"].size(), 2u);
    EXPECT_EQ(json["rankingList"][0], first.toJson());
    EXPECT_EQ(json["rankingList"][1], second.toJson());
    EXPECT_EQ(json["score"], 88.5);
    EXPECT_EQ(json["rank"], 4);
    EXPECT_EQ(json["periodId"], 12);
    EXPECT_EQ(json["aheadOf"], "80%");
    EXPECT_EQ(json["weekCountList"], nlohmann::ordered_json::array({1, 0, 3}));
    // `total` was left unset, so filling its neighbours must not turn its null into a 0.
    EXPECT_TRUE(json["total"].is_null());
}

TEST(RankingModelTest, TheLocatorBuildsEachRecordOnceAndSharesIt) {
    ServiceLocator locator;
    setupServiceLocator(locator);
    RankingModel& ranking = locator.get<RankingModel>();
    ranking.rank = 2;
    EXPECT_EQ(&locator.get<RankingModel>(), &ranking);
    EXPECT_EQ(locator.get<RankingModel>().rank, 2);
    EXPECT_TRUE(locator.get<RankingHistoryModel>().rankingHistory.empty());
    EXPECT_EQ(&locator.get<RankingHistoryModel>(), &locator.get<RankingHistoryModel>());
}

}  // namespace
