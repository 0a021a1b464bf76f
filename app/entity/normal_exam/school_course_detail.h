#pragma once

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

// The detail of a school course, made from its answer object rather than the record reader:
// chapters are numbered by position and each content's id is its "contentIndex" as text.
// Throws JsonConvertError when "chapters" or "contents" is not a list or holds a non-object.
NormalExamCourseDetailEntity makeSchoolCourseDetail(const nlohmann::ordered_json& course,
                                                    const QString& courseId);
