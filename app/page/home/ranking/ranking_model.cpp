/*
 * Writes a RankingModel out as JSON. Rows serialise themselves, typed optionals pass through
 * rankingValue(), and fields already held as JSON are copied in as they are.
 */
#include "page/home/ranking/ranking_model.h"

namespace {

template <class T>
nlohmann::ordered_json rankingValue(const std::optional<T>& value) {
    // A default-constructed JSON value is null: a score of 87.5 gives 87.5, an empty one gives
    // null, so the key stays.
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

}  // namespace

nlohmann::ordered_json RankingModel::toJson() const {
    // Made an array explicitly, so an empty ranking is written as [] and not as null.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const RankingEntity& row : rankingList) {
        rows.push_back(row.toJson());
    }
    // ordered_json keeps insertion order, so reordering these assignments reorders the output.
    nlohmann::ordered_json json;
    json["rankingList"] = std::move(rows);
    json["count"] = count;
    json["total"] = total;
    json["code"] = code;
    json["score"] = rankingValue(score);
    json["rank"] = rankingValue(rank);
    json["periodId"] = rankingValue(periodId);
    json["aheadOf"] = aheadOf;
    json["multiScore"] = multiScore;
    json["todayCount"] = todayCount;
    json["awardSlogan"] = awardSlogan;
    json["isShowRankTip"] = isShowRankTip;
    json["isShowTopTip"] = isShowTopTip;
    json["lastAwarded"] = lastAwarded;
    json["notReadLastAwardList"] = notReadLastAwardList;
    json["awardTimes"] = awardTimes;
    json["dayOfWeek"] = dayOfWeek;
    json["weekdayList"] = weekdayList;
    json["weekCountList"] = weekCountList;
    json["weekAvgScoreList"] = weekAvgScoreList;
    return json;
}
