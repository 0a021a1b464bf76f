#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "database/train_types.h"
#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "entity/train_ai_paper.h"
#include "lib_base/route/registered_page_builder.h"

// What the phone-layout intensive page continues: a run stored unfinished, with its marks and
// its word queue. The queue becomes the run's own, so a word the run queues again lengthens it.
struct IntensiveTrainTestPageArgs {
    IntensiveTrainType intensiveTrainType = IntensiveTrainType::frequent;
    std::shared_ptr<std::vector<TestWord>> wordsList;
    bool showPinyin = true;
    std::optional<int64_t> taskId;
    // The practice tab always gives the stored paper; without one the words make a new run.
    std::optional<TrainAiPaper> resumeTrainAiPaper;
    std::vector<DyeWordPin> resumeDyeWordPins;
};

// The phone-layout intensive page that continues a run left unfinished, opened by the practice
// state; the app's composition registers it.
using IntensiveTrainTestPageBuilder = RegisteredPageBuilder<IntensiveTrainTestPageArgs>;
