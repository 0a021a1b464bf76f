#pragma once

#include <cstdint>
#include <memory>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/ai_paper_up.h"
#include "entity/course_test_upload.h"
#include "entity/dye_word_pin.h"

inline const QString kCourseTestScoreRecordPath =
    QStringLiteral("nuvoPay/scores/baseCourse/modifyScore.do");

// The result file of a course test: the four part keys in their order, the marks under the
// part of `resultPart` (0 words, 1 terms, 2 passage, 3 topic) and the others null.
nlohmann::ordered_json courseTestResultFile(const DyeWordPinList& marks, int64_t resultPart);

// Recording, result file and score record, in that order. A failed upload is toasted; the
// paper's `wordResult` names the result file only once it went up. True when the score post was
// answered.
QCoro::Task<bool> uploadCourseTestResult(std::shared_ptr<AiPaper> paper, CourseTestUpload upload);
