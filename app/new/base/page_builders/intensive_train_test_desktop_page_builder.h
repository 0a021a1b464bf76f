#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "database/train_types.h"
#include "entity/test_word.h"
#include "lib_base/route/registered_page_builder.h"

// What the desktop intensive training page is opened with. The word list is the run's own: a
// word the run queues again lengthens it for the page too.
struct IntensiveTrainTestDesktopPageArgs {
    IntensiveTrainType intensiveTrainType = IntensiveTrainType::frequent;
    QString title;
    std::shared_ptr<std::vector<TestWord>> wordsList;
    bool showPinyin = true;
    bool autoPlay = true;
    bool vsResult = true;
    double resultShowTime = 4.0;  // seconds
    std::optional<int64_t> taskId;
};

// The desktop intensive training page; it registers its builder.
using IntensiveTrainTestDesktopPageBuilder =
    RegisteredPageBuilder<IntensiveTrainTestDesktopPageArgs>;
