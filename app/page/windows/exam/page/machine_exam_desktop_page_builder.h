#pragma once

#include <cstdint>
#include <optional>

#include "new/route/registered_page_builder.h"

// What the paper view is opened with; the exam and practice tabs pass none of the optionals.
struct MachineExamDesktopPageArgs {
    std::optional<int64_t> taskId;
    std::optional<int> chapterIndex;
    std::optional<int> praPaperType;
    bool fromTaskPage = false;
};

// The desktop paper view; it registers its builder.
using MachineExamDesktopPageBuilder = RegisteredPageBuilder<MachineExamDesktopPageArgs>;
