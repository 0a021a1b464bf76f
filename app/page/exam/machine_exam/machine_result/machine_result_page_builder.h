#pragma once

#include "entity/ai_paper.h"
#include "lib_base/route/registered_page_builder.h"

// What the mobile result page is opened with: the finished paper.
struct MachineResultMobilePageArgs {
    AiPaper aiPaper;
};

// The mobile result page of a mock exam, opened by the comment and record views.
using MachineResultPageBuilder = RegisteredPageBuilder<MachineResultMobilePageArgs>;
