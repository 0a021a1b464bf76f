#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/ai_paper.h"
#include "entity/train_ai_paper.h"
#include "generated/json/base/record_api.h"

// One teacher comment with the result it comments: a training run, a passage or topic test, or
// a mock exam. Fields the server always sends are optional here, unset until read.
struct DuxueCommentsEntity {
    RECORD_JSON_API(DuxueCommentsEntity)

    std::optional<int64_t> createTime;
    std::optional<QString> adminName;
    std::optional<QString> commentTitle;
    std::optional<QString> commentContent;
    std::optional<QString> commentAudio;  // empty: no voice comment
    std::optional<TrainAiPaper> wordsScore;
    std::optional<AiPaper> bcscore;
    std::optional<AiPaper> score;
    std::optional<QString> commentPosition;
    std::optional<int64_t> commentPositionType;  // -1: no link line
};
