/*
 * Cuts one exam paper into the three parallel lists a test page runs on, and reads items back out
 * of them. machineExamTestParts copies the model's fields, machineExamTestLists wraps them as JSON
 * values for a full or a fast test, and the readers at the end unwrap them. Position ties the
 * lists together: 0 is the words, 1 the terms, 2 the article and, in a full test only, 3 the
 * topic. The readers check the JSON kind first and answer an unexpected one with an empty result.
 */
#include "page/exam/machine_exam/machine_exam_test_lists.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "entity/line_content_entity.h"
#include "new/model/machine_exam_model.h"

namespace {

using TestListsJson = nlohmann::ordered_json;

constexpr qsizetype kFastTestWordCount = 50;
constexpr qsizetype kFastTestTermCount = 25;

// What a part shows: one line over its marks.
JsonValue testListsLine(const DyeWordPinList& pins) {
    TestListsJson lines = TestListsJson::array();
    lines.push_back(LineContentEntity::wordPins(pins).toJson());
    return JsonValue(std::move(lines));
}

JsonValue testListsText(const QString& text) {
    return JsonValue(TestListsJson(text.toStdString()));
}

JsonValue testListsTexts(const QStringList& texts) {
    // An explicit array, so that no titles give [] rather than the null of a default-made JSON
    // value.
    TestListsJson list = TestListsJson::array();
    for (const QString& text : texts) {
        list.push_back(text.toStdString());
    }
    return JsonValue(std::move(list));
}

DyeWordPinList testListsFirst(const DyeWordPinList& pins, qsizetype count) {
    // Clamped because an iterator past the end is undefined: 30 pins with a count of 50 give all
    // 30.
    const auto end = pins.begin() + std::min<qsizetype>(count, static_cast<qsizetype>(pins.size()));
    return DyeWordPinList(pins.begin(), end);
}

// The first `count` blank-separated entries, joined by single blanks.
QString testListsFirstEntries(const QString& text, qsizetype count) {
    // Empty entries count too: two blanks in a row use up one of the `count` places.
    return text.split(u' ').mid(0, count).join(u' ');
}

}  // namespace

MachineExamTestParts machineExamTestParts(const MachineExamModel& state) {
    // Filled by position, so the order must follow the fields of MachineExamTestParts. Swapping
    // two neighbouring strings would still compile.
    return {state.dyeWordPins,    state.testWordString, state.dyeTermPins,    state.testTermString,
            state.dyeArticlePins, state.article,        state.testingArticle, state.topic};
}

MachineExamTestLists machineExamTestLists(const MachineExamTestParts& parts, bool isFastExam) {
    MachineExamTestLists lists;
    if (isFastExam) {
        // The same two limits cut the pins and the reference strings below, so both must change
        // together.
        const DyeWordPinList words = testListsFirst(parts.wordPins, kFastTestWordCount);
        const DyeWordPinList terms = testListsFirst(parts.termPins, kFastTestTermCount);
        lists.testContent = {testListsLine(words), testListsLine(terms),
                             testListsText(parts.article)};
        lists.testData = {
            testListsText(testListsFirstEntries(parts.testWordString, kFastTestWordCount)),
            testListsText(testListsFirstEntries(parts.testTermString, kFastTestTermCount)),
            testListsText(parts.testingArticle)};
        lists.dyeWordPinData = {words, terms, parts.articlePins};
        return lists;
    }
    lists.testContent = {testListsLine(parts.wordPins), testListsLine(parts.termPins),
                         testListsText(parts.article), testListsTexts(parts.topic)};
    lists.testData = {testListsText(parts.testWordString), testListsText(parts.testTermString),
                      testListsText(parts.testingArticle), testListsTexts(parts.topic)};
    lists.dyeWordPinData = {parts.wordPins, parts.termPins, parts.articlePins};
    return lists;
}

std::vector<LineContentEntity> machineExamTestLines(const JsonValue& content) {
    std::vector<LineContentEntity> lines;
    if (!content.json().is_array()) {
        return lines;
    }
    for (const auto& line : content.json()) {
        lines.push_back(LineContentEntity::fromJson(line));
    }
    return lines;
}

QStringList machineExamTestTopics(const JsonValue& content) {
    QStringList topics;
    if (!content.json().is_array()) {
        return topics;
    }
    for (const auto& title : content.json()) {
        // Items that are no text are dropped, so a title's index may differ from its place in the
        // JSON.
        if (title.is_string()) {
            topics.append(QString::fromStdString(title.get<std::string>()));
        }
    }
    return topics;
}

QString machineExamTestText(const std::vector<JsonValue>& list, int index) {
    // The range is tested before the item is touched: index 3 on a fast test's three items gives
    // an empty text.
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index].json().is_string()) {
        return {};
    }
    return QString::fromStdString(list[index].json().get<std::string>());
}
