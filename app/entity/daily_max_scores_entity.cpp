/*
 * Moves one day's best score between JSON and the record through a single field table. Both
 * members are required fields, so a record must be filled before it is written.
 */
#include "entity/daily_max_scores_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<DailyMaxScoresEntity> {
    static constexpr auto fields = std::tuple{
        field("dateStr", &DailyMaxScoresEntity::dateStr),
        field("maxScore", &DailyMaxScoresEntity::maxScore),
    };
};

DailyMaxScoresEntity DailyMaxScoresEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<DailyMaxScoresEntity>(json);
}

nlohmann::ordered_json DailyMaxScoresEntity::toJson() const {
    return records::write(*this);
}

// Writes the record first, so it has the same need for both fields to be set as toJson.
QString DailyMaxScoresEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
