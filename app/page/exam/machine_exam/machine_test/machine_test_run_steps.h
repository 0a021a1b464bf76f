#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "generated/json/base/json_value.h"

// The stop of a part: `type` is the part index for an evaluated stop and -1 for the
// interruption stop, which ends the recording without evaluating it.
struct MachineTestStopOptions {
    int type = -1;
    bool resetTestIndex = false;
    bool skip = false;
};

// What `next` is handed by the test page.
struct MachineTestNextOptions {
    QStringList tips;
    std::vector<JsonValue> testContent;
    std::vector<DyeWordPinList> dyeWordPinData;
    std::optional<QString> articleTitle;
};

// Recording, evaluation, progression, scoring and upload of the parts of a running test, which
// the test provider calls at its interruption points and the test page after each part.
class MachineTestRunSteps {
public:
    virtual ~MachineTestRunSteps() = default;

    virtual QCoro::Task<std::vector<TestChar>> stopRecording(MachineTestStopOptions options) = 0;
    virtual QCoro::Task<bool> checkReadOk() = 0;
    // The tip texts of the part.
    virtual QCoro::Task<QStringList> updateSubject(std::vector<DyeWordPinList> marks,
                                                   int chapterIndex) = 0;
    virtual QCoro::Task<void> next(std::optional<int64_t> taskId,
                                   MachineTestNextOptions options) = 0;
};
