#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "generated/json/base/json_value.h"

struct MachineExamModel;

// What a test page is opened with: per part what is shown, the engine's reference text and the
// marks (three entries: the topic has none).
struct MachineExamTestLists {
    std::vector<JsonValue> testContent;
    std::vector<JsonValue> testData;
    std::vector<DyeWordPinList> dyeWordPinData;
};

// The parts of one paper the lists are cut from.
struct MachineExamTestParts {
    DyeWordPinList wordPins;
    QString testWordString;
    DyeWordPinList termPins;
    QString testTermString;
    DyeWordPinList articlePins;
    QString article;
    QString testingArticle;
    QStringList topic;
};

// The parts of the paper loaded on the exam home.
MachineExamTestParts machineExamTestParts(const MachineExamModel& state);

// A full test: all four parts. A fast test: the first 50 characters, the first 25 words and the
// passage, no topic.
MachineExamTestLists machineExamTestLists(const MachineExamTestParts& parts, bool isFastExam);

// Readers of the lists' items: a part's lines (none when the item is no list), the topic titles
// (the texts of the list) and item `index` of a list as text (empty when it is none).
std::vector<LineContentEntity> machineExamTestLines(const JsonValue& content);
QStringList machineExamTestTopics(const JsonValue& content);
QString machineExamTestText(const std::vector<JsonValue>& list, int index);
