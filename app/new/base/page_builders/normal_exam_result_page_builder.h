#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_subject.h"
#include "generated/json/base/json_value.h"
#include "lib_base/route/registered_page_builder.h"

// What the result page of a normal-exam item is opened with; `byTask` when the paper was sat for
// a teacher's task. The mock exam alone gives the machine fields, for sitting its part again.
struct NormalExamResultPageArgs {
    std::shared_ptr<AiPaper> aiPaper;
    std::shared_ptr<TestSubject> testSubject;
    bool byTask = false;
    std::optional<int> machineChapterIndex;
    bool machineIsFastExam = false;
    std::optional<std::vector<JsonValue>> machineTestContent;
    std::optional<std::vector<JsonValue>> machineTestData;
    std::optional<std::vector<DyeWordPinList>> machineDyeWordPinData;
    // The part taken: 0 characters, 1 words, 2 passage, 3 proposition speaking.
    std::optional<int> machineSingleTestIndex;
    std::optional<QString> machineArticleTitle;
};

// The normal-exam result page; it registers its builder.
using NormalExamResultPageBuilder = RegisteredPageBuilder<NormalExamResultPageArgs>;
