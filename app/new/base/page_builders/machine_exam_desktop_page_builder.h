#pragma once

#include <cstdint>
#include <optional>

#include "lib_base/route/registered_page_builder.h"

// What the desktop paper view is opened with: the exam home passes nothing; the teacher-task
// page passes its task, the task's paper and paper type.
struct MachineExamDesktopPageArgs {
    std::optional<int64_t> taskId;
    std::optional<int> chapterIndex;
    std::optional<int> praPaperType;
    bool fromTaskPage = false;
};

// The desktop paper view, for the pages that open it without knowing it.
using MachineExamDesktopPageBuilder = RegisteredPageBuilder<MachineExamDesktopPageArgs>;
