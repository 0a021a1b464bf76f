#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "entity/dye_word_pin.h"
#include "generated/json/base/json_value.h"
#include "lib_base/route/registered_page_builder.h"

// What the test page is opened with, in the page's order.
struct MachineTestPageArgs {
    std::optional<QString> articleTitle;
    int machineChapterIndex = 0;
    // The marks of the character, word and passage parts.
    std::vector<DyeWordPinList> machineDyeWordPinData;
    bool machineIsFastExam = false;
    std::optional<int64_t> taskId;
    std::vector<JsonValue> machineTestContent;
    std::vector<JsonValue> machineTestData;
    bool isSingleTest = false;
    std::optional<int> singleTextIndex;
};

// The mock test page, which the exam starts open by its arguments.
using MachineTestPageBuilder = RegisteredPageBuilder<MachineTestPageArgs>;
