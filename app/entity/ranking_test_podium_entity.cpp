#include "entity/ranking_test_podium_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<RankingTestPodiumTestBas> {
    static constexpr auto fields = std::tuple{
        field("userId", &RankingTestPodiumTestBas::userId),
        field("socialId", &RankingTestPodiumTestBas::socialId),
        field("count", &RankingTestPodiumTestBas::count),
        field("score", &RankingTestPodiumTestBas::score),
        field("multiScore", &RankingTestPodiumTestBas::multiScore),
        field("received", &RankingTestPodiumTestBas::received),
        field("feedId", &RankingTestPodiumTestBas::feedId),
        field("nickName", &RankingTestPodiumTestBas::nickName),
        field("portrait", &RankingTestPodiumTestBas::portrait),
        field("awardTimes", &RankingTestPodiumTestBas::awardTimes),
        field("onlineAvatar", &RankingTestPodiumTestBas::onlineAvatar),
    };
};

RankingTestPodiumTestBas RankingTestPodiumTestBas::fromJson(const nlohmann::ordered_json& json) {
    return records::read<RankingTestPodiumTestBas>(json);
}

nlohmann::ordered_json RankingTestPodiumTestBas::toJson() const {
    return records::write(*this);
}

QString RankingTestPodiumTestBas::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<RankingTestPodiumEntity> {
    static constexpr auto fields = std::tuple{
        field("endTime", &RankingTestPodiumEntity::endTime),
        field("startTime", &RankingTestPodiumEntity::startTime),
        field("createTime", &RankingTestPodiumEntity::createTime),
        field("periodId", &RankingTestPodiumEntity::periodId),
        field("expanded", &RankingTestPodiumEntity::expanded),
        field("title", &RankingTestPodiumEntity::title),
        field("testBas", &RankingTestPodiumEntity::testBas),
    };
};

RankingTestPodiumEntity RankingTestPodiumEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<RankingTestPodiumEntity>(json);
}

nlohmann::ordered_json RankingTestPodiumEntity::toJson() const {
    return records::write(*this);
}

QString RankingTestPodiumEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
