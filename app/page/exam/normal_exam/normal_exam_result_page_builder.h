#pragma once

#include <memory>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "new/route/registered_page_builder.h"

// What the result page of a normal-exam item is opened with; `byTask` when the paper was sat for
// a teacher's task.
struct NormalExamResultPageArgs {
    std::shared_ptr<AiPaper> aiPaper;
    std::shared_ptr<TestSubject> testSubject;
    bool byTask = false;
};

// The normal-exam result page; it registers its builder.
using NormalExamResultPageBuilder = RegisteredPageBuilder<NormalExamResultPageArgs>;
