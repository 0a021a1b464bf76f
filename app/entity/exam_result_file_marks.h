#pragma once

#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "entity/dye_word_pin.h"

// The marks of a mock exam's result file, part by part ("wordResult", "termResult",
// "articleResult", "topicResult" as parts 0 to 3), each with the paper's id. Throws
// std::runtime_error for a file that is no object or a part that is no list.
std::vector<DyeWordPin> examResultFileMarks(const nlohmann::ordered_json& file,
                                            const QString& paperId);
