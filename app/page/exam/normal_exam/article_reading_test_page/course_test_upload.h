#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/ai_paper_up.h"
#include "entity/dye_word_pin.h"

inline const QString kCourseTestScoreRecordPath =
    QStringLiteral("nuvoPay/scores/baseCourse/modifyScore.do");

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

// The result file of a course test: the four part keys in their order, the marks under the
// part of `resultPart` (0 words, 1 terms, 2 passage, 3 topic) and the others null.
nlohmann::ordered_json courseTestResultFile(const DyeWordPinList& marks, int64_t resultPart);

// Recording, result file and score record, in that order. A failed upload is toasted; the
// paper's `wordResult` names the result file only once it went up. True when the score post was
// answered.
QCoro::Task<bool> uploadCourseTestResult(std::shared_ptr<AiPaper> paper, CourseTestUpload upload);
