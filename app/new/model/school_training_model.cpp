/*
 * Builds a school's training item from JSON, taking every key as text first; contentNum is then
 * turned from that text into a whole number.
 */
#include "new/model/school_training_model.h"

#include <nlohmann/json.hpp>

#include "entity/json_text_form.h"

SchoolTrainingItem SchoolTrainingItem::fromJson(const nlohmann::ordered_json& json) {
    SchoolTrainingItem item;
    item.courseId = textFormOf(json, "courseId");
    item.title = textFormOf(json, "title");
    item.subTitle = textFormOf(json, "subTitle");
    item.description = textFormOf(json, "description");
    item.contentNum = wholeNumberOf(textFormOf(json, "contentNum"));
    return item;
}
