#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

#include "entity/ai_paper_up.h"

// What one course test sends up: its recording, its result file and its score record.
struct CourseTestUpload {
    QString recordingPath;
    // The part the recording's object key is named after (0 to 3).
    int recordingPart = 0;
    nlohmann::ordered_json resultFile;
    AiPaperUpCourse course;
    std::optional<int64_t> taskId;
    // A recording that does not go up ends the upload: nothing else is sent.
    bool requireRecording = false;
};
