/*
 * Converts a paper's result file between JSON and structs. Both records list their JSON keys with
 * member pointers in one table, which serves reading and writing alike, so a key is spelled once.
 * Each table stands ahead of its record's functions because a specialization must be declared
 * before the first use that would instantiate it.
 */
#include "new/model/test_word_result_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<TestWordResultArticleResult> {
    // The short keys belong to the stored format, the full names only to the code: "sc": 92.5
    // lands in score and "to": 80 in toneScore. A member can be renamed by changing its pointer
    // here, but a changed key no longer matches files already written.
    static constexpr auto fields = std::tuple{
        field("w", &TestWordResultArticleResult::word),
        field("p", &TestWordResultArticleResult::pinyin),
        field("d", &TestWordResultArticleResult::dye),
        field("sc", &TestWordResultArticleResult::score),
        field("co", &TestWordResultArticleResult::consonantScore),
        field("rh", &TestWordResultArticleResult::rhymeScore),
        field("to", &TestWordResultArticleResult::toneScore),
    };
};

TestWordResultArticleResult TestWordResultArticleResult::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<TestWordResultArticleResult>(json);
}

nlohmann::ordered_json TestWordResultArticleResult::toJson() const {
    return records::write(*this);
}

QString TestWordResultArticleResult::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<TestWordResultModel> {
    static constexpr auto fields = std::tuple{
        field("wordResult", &TestWordResultModel::wordResult),
        field("termResult", &TestWordResultModel::termResult),
        field("articleResult", &TestWordResultModel::articleResult),
        field("topicResult", &TestWordResultModel::topicResult),
    };
};

TestWordResultModel TestWordResultModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TestWordResultModel>(json);
}

nlohmann::ordered_json TestWordResultModel::toJson() const {
    return records::write(*this);
}

QString TestWordResultModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
