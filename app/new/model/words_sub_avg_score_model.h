#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/required_field.h"
#include "new/model/words_total_info_model.h"

// The per-sound averages reply's payload.
struct WordsSubAvgScoreData {
    static constexpr std::string_view typeName = "WordsSubAvgScoreData";

    std::optional<WordsSubAvgScoreDataTotalInfo> totalInfo;

    static WordsSubAvgScoreData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The per-sound averages reply; its data must be given.
struct WordsSubAvgScoreModel {
    static constexpr std::string_view typeName = "WordsSubAvgScoreModel";

    bool success = false;
    int64_t code = 0;
    QString msg;
    records::Required<WordsSubAvgScoreData, "data"> data;

    static WordsSubAvgScoreModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
