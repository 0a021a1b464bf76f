/*
 * Gathers the marks of the test's parts into one JSON object and returns it as text. The ordered
 * JSON type keeps the keys in the order they are set here.
 */
#include "page/exam/machine_exam/machine_test/machine_test_marks.h"

#include <nlohmann/json.hpp>

#include "entity/list_to_json.h"
#include "page/exam/machine_exam/machine_test/machine_test_model.h"
#include "utils/essay_utils.h"

QString machineTestMarksJson(const MachineTestModel& state) {
    const ListToJson::Options shortForm{.isOss = true};
    const ListToJson::Options shortFormShownPinyin{.isOss = true, .useShowPinyin = true};
    nlohmann::ordered_json marks;
    marks["wordResult"] = ListToJson::json(state.wordTest->dyeWordPins, shortForm);
    marks["termResult"] = ListToJson::json(state.termTest->dyeWordPins, shortFormShownPinyin);
    // Only the article's marks pass through the erhua step before they are converted.
    marks["articleResult"] = ListToJson::json(
        essay_utils::buildArticleResultErhuaDyeWordPins(state.articleTest->dyeWordPins), shortForm);
    // A fast exam has no topic key at all, so readers must not expect one.
    if (!state.isFastExam) {
        marks["topicResult"] = ListToJson::json(state.topicTest->dyeWordPins, shortForm);
    }
    return QString::fromStdString(marks.dump());
}
