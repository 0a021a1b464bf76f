/*
 * Writes one phoneme group as JSON with the keys in the order given here.
 */
#include "utils/score_result/ai_paper_phoneme_sub_class.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json AiPaperPhonemeSubClass::toJson() const {
    nlohmann::ordered_json marks = nlohmann::ordered_json::array();
    for (const auto& mark : dyes) {
        // A null mark becomes a JSON null, so the array keeps one element per entry of dyes.
        marks.push_back(mark ? mark->toJson() : nlohmann::ordered_json());
    }
    return {{"name", name.toStdString()},
            {"nameRep", nameRep.toStdString()},
            {"dyes", std::move(marks)},
            {"averageScore", averageScore}};
}
