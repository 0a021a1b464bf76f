/*
 * Reads and writes the four tone averages through one field table; the text form is the compact
 * dump of the written JSON.
 */
#include "entity/tone_avg_scores_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<ToneAvgScoresEntity> {
    // The entries name neither a column nor a short key, so this record has only the long form.
    static constexpr auto fields = std::tuple{
        field("tone1AvgScore", &ToneAvgScoresEntity::tone1AvgScore),
        field("tone2AvgScore", &ToneAvgScoresEntity::tone2AvgScore),
        field("tone3AvgScore", &ToneAvgScoresEntity::tone3AvgScore),
        field("tone4AvgScore", &ToneAvgScoresEntity::tone4AvgScore),
    };
};

ToneAvgScoresEntity ToneAvgScoresEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ToneAvgScoresEntity>(json);
}

nlohmann::ordered_json ToneAvgScoresEntity::toJson() const {
    return records::write(*this);
}

QString ToneAvgScoresEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
