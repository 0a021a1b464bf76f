/*
 * Flattens the four lists of a result file into one vector, part after part and in file order
 * within a part.
 */
#include "entity/exam_result_file_marks.h"

#include <stdexcept>
#include <string>

std::vector<DyeWordPin> examResultFileMarks(const nlohmann::ordered_json& file,
                                            const QString& paperId) {
    if (!file.is_object()) {
        throw std::runtime_error("the result file is no JSON object");
    }
    std::vector<DyeWordPin> pins;
    const char* parts[] = {"wordResult", "termResult", "articleResult", "topicResult"};
    for (int64_t sub = 0; sub < 4; ++sub) {
        const auto part = file.find(parts[sub]);
        // A skipped part does not shift the others: with "termResult" absent, the marks of
        // "articleResult" still get sub 2.
        if (part == file.end() || part->is_null()) {
            continue;
        }
        if (!part->is_array()) {
            throw std::runtime_error(std::string(parts[sub]) + " is no list");
        }
        for (const nlohmann::ordered_json& element : *part) {
            DyeWordPin pin = DyeWordPin::fromJsonOss(element);
            // Set after the parse, so that these two replace whatever the element itself carried.
            pin.sub = sub;
            pin.paperId = paperId;
            pins.push_back(std::move(pin));
        }
    }
    return pins;
}
