#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "lib_base/route/registered_page_builder.h"
#include "page/exam/machine_exam/machine_exam_test_lists.h"

// What the desktop exam-room test page is opened with.
struct RealModeTestDesktopPageArgs {
    int chapterIndex = 0;
    bool isFastExam = false;
    MachineExamTestLists lists;
    QString articleTitle;
    std::optional<int64_t> taskId;
};

// The desktop exam-room test page; the desktop exam pages register its builder.
using RealModeTestDesktopPageBuilder = RegisteredPageBuilder<RealModeTestDesktopPageArgs>;
