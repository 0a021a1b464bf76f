/*
 * Converts the per-sound averages reply, which nests three levels: the reply, its data, and the
 * optional totalInfo inside that. The field table of the innermost type is in
 * words_total_info_model.cpp, so a new key for the totals is added there and not here.
 */
#include "new/model/words_sub_avg_score_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<WordsSubAvgScoreData> {
    // totalInfo is optional, so data can be present and still carry no totals; test it before
    // reading an average.
    static constexpr auto fields = std::tuple{
        field("totalInfo", &WordsSubAvgScoreData::totalInfo),
    };
};

WordsSubAvgScoreData WordsSubAvgScoreData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<WordsSubAvgScoreData>(json);
}

nlohmann::ordered_json WordsSubAvgScoreData::toJson() const {
    return records::write(*this);
}

QString WordsSubAvgScoreData::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<WordsSubAvgScoreModel> {
    // Of these four, data alone is a Required member; success, code and msg have ordinary starting
    // values of false, 0 and empty.
    static constexpr auto fields = std::tuple{
        field("success", &WordsSubAvgScoreModel::success),
        field("code", &WordsSubAvgScoreModel::code),
        field("msg", &WordsSubAvgScoreModel::msg),
        field("data", &WordsSubAvgScoreModel::data),
    };
};

WordsSubAvgScoreModel WordsSubAvgScoreModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<WordsSubAvgScoreModel>(json);
}

nlohmann::ordered_json WordsSubAvgScoreModel::toJson() const {
    return records::write(*this);
}

QString WordsSubAvgScoreModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
