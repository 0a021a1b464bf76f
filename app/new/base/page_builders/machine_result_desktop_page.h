#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_subject.h"
#include "generated/json/base/json_value.h"

// What the result page of a finished fast or full test is opened with. `marks` is set when the
// local save failed, so the page shows the paper's marks from memory instead of its rows.
struct MachineResultPageArgs {
    std::shared_ptr<AiPaper> aiPaper;
    bool isFromTest = true;
    std::optional<int64_t> taskId;
    std::optional<std::array<DyeWordPinList, 4>> marks;
};

// What the result page of a single test's part is opened with.
struct MachinePartResultArgs {
    std::shared_ptr<AiPaper> aiPaper;
    std::shared_ptr<TestSubject> testSubject;
    QStringList tips;
    bool byTask = false;
    std::optional<int> machineChapterIndex;
    bool machineIsFastExam = false;
    std::vector<JsonValue> machineTestContent;
    std::optional<std::vector<JsonValue>> machineTestData;
    std::vector<DyeWordPinList> machineDyeWordPinData;
    int machineSingleTestIndex = 0;
    std::optional<QString> machineArticleTitle;
    std::optional<std::array<DyeWordPinList, 4>> marks;
};

class QWidget;

// Builds the desktop result page of a finished mock test; the result screens register theirs.
class MachineResultDesktopPage {
public:
    virtual ~MachineResultDesktopPage() = default;
    virtual QWidget* build(const MachineResultPageArgs& args) = 0;
    // The result of one part; index 3 is the proposition-speaking result.
    virtual QWidget* buildPart(const MachinePartResultArgs& args) = 0;
};

// The registered builder; none until the result screens register theirs.
void setMachineResultDesktopPage(std::shared_ptr<MachineResultDesktopPage> page);
std::shared_ptr<MachineResultDesktopPage> machineResultDesktopPage();
