#pragma once

#include <map>

#include <QString>
#include <QtGlobal>

#include <nlohmann/json_fwd.hpp>

#include "new/pages/study/course/course_detail/course_detail_state.h"

// How far a course video has been watched, in percent.
namespace course_detail_progress {

// A watched value as the server sends it: a number as it is, a text read as a decimal number
// (0 when it is none), anything else 0; a result above 0 and at most 1 is a fraction.
double readPercent(const nlohmann::ordered_json& value);

// The player's position over its duration times 100, not clamped; 0 without a duration.
double livePercent(qint64 positionMs, qint64 durationMs);

// The greatest of the live percent (clamped to 0 to 100), the saved fraction and the server's
// progress of `content`, rounded; 0 without a content.
int currentTaskProgressPercent(const CourseDetailContent* content, qint64 positionMs,
                               qint64 durationMs, const std::map<QString, double>& watched);

}  // namespace course_detail_progress
