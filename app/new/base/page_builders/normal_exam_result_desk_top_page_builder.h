#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "lib_base/route/registered_page_builder.h"

// What the desktop result page of a normal-exam test is opened with.
struct NormalExamResultDeskTopPageArgs {
    std::shared_ptr<AiPaper> aiPaper;
    std::shared_ptr<TestSubject> testSubject;
    std::optional<int64_t> taskId = std::nullopt;
    // Opened right after the test: without a task the page awards study points.
    bool afterTest = false;
};

// The desktop normal-exam result page; it registers its builder.
using NormalExamResultDeskTopPageBuilder = RegisteredPageBuilder<NormalExamResultDeskTopPageArgs>;
