#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/select_single_content.h"

// One training-type card handed to a training run: kind, word group, title, icon, advice and
// score. It is written, never read.
struct TrainTypeModelEntity {
    std::optional<int64_t> type;      // 1 regular, 2 intensive
    std::optional<int64_t> wordType;  // the word group of the kind
    std::optional<std::vector<QString>> subTypeList;
    std::optional<std::vector<SelectSingleContent>> selectSingleContentList;
    std::optional<QString> typeName;  // "常规训练" or "强化训练"
    std::optional<QString> wordTypeName;
    std::optional<QString> iconId;
    std::optional<QString> paperId;
    std::optional<QString> combinePy;
    std::optional<QString> content;
    std::optional<int64_t> wordCount;
    std::optional<double> score;
    std::optional<int64_t> tag;  // -1 weak group of the week, 1 strong
    std::optional<QString> tagStr;
    std::optional<bool> isCanChange;  // never set

    // Fills the kind name, advice, sub-types and icon from the kind, group and score.
    void initData();
    nlohmann::ordered_json toJson() const;
};
