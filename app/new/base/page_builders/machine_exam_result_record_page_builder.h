#pragma once

#include "lib_base/route/registered_page_builder.h"

// What the record page is opened with: the tab shown first, 0 mock exams, 1 basic and 2
// intensive trainings (a training result passes its train type).
struct MachineExamResultRecordPageArgs {
    int initialTabIndex = 0;
};

using MachineExamResultRecordPageBuilder = RegisteredPageBuilder<MachineExamResultRecordPageArgs>;
