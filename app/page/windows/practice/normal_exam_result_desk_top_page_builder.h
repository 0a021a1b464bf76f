#pragma once

#include <memory>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "new/route/registered_page_builder.h"

// What the desktop result page of a normal-exam test is opened with.
struct NormalExamResultDeskTopPageArgs {
    std::shared_ptr<AiPaper> aiPaper;
    std::shared_ptr<TestSubject> testSubject;
};

// The desktop normal-exam result page; it registers its builder.
using NormalExamResultDeskTopPageBuilder = RegisteredPageBuilder<NormalExamResultDeskTopPageArgs>;
