#include "entity/ranking_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<RankingEntity> {
    static constexpr auto fields = std::tuple{
        field("userId", &RankingEntity::userId),
        field("socialId", &RankingEntity::socialId),
        field("count", &RankingEntity::count),
        field("score", &RankingEntity::score),
        field("multiScore", &RankingEntity::multiScore),
        field("nickName", &RankingEntity::nickName),
        field("portrait", &RankingEntity::portrait),
        field("onlineAvatar", &RankingEntity::onlineAvatar),
        field("headwearId", &RankingEntity::headwearId),
        field("rankUpStatus", &RankingEntity::rankUpStatus),
    };
};

RankingEntity RankingEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<RankingEntity>(json);
}

nlohmann::ordered_json RankingEntity::toJson() const {
    return records::write(*this);
}

QString RankingEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
