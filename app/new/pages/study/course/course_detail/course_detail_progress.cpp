/*
 * Merges three records of how far a video was watched, the player's position, the locally saved
 * fraction and the server's value, into one whole percent.
 */
#include "new/pages/study/course/course_detail/course_detail_progress.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "generated/json/base/dart_number.h"

namespace course_detail_progress {

double readPercent(const nlohmann::ordered_json& value) {
    double read = 0;
    if (value.is_number()) {
        read = value.get<double>();
    } else if (value.is_string()) {
        read = dart::tryParseDouble(QString::fromStdString(value.get<std::string>())).value_or(0);
    }
    // "NaN" and "Infinity" texts read as no progress.
    if (!std::isfinite(read)) {
        return 0;
    }
    // Fractions and percents share one scale afterwards: 0.45 gives 45, 1 gives 100, while 1.5
    // stays 1.5.
    return read > 0 && read <= 1 ? read * 100 : read;
}

double livePercent(qint64 positionMs, qint64 durationMs) {
    return durationMs > 0 ? static_cast<double>(positionMs) / static_cast<double>(durationMs) * 100
                          : 0;
}

int currentTaskProgressPercent(const CourseDetailContent* content, qint64 positionMs,
                               qint64 durationMs, const std::map<QString, double>& watched) {
    if (!content) {
        return 0;
    }
    // The position can run slightly past the duration, so the share is held within 0 to 100.
    const double live =
        durationMs < 1 ? 0 : std::clamp(livePercent(positionMs, durationMs), 0.0, 100.0);
    const auto saved = watched.find(QString::number(content->contentId));
    const double stored = saved == watched.end() ? 0 : saved->second * 100;
    const double server = readPercent(content->progressRate.json());
    // Taking the greatest keeps a rewind from lowering the result: 30 s of 100 s with 0.6 saved
    // and "45" from the server gives 60.
    return static_cast<int>(dart::roundHalfAwayFromZero(std::max({live, stored, server})));
}

}  // namespace course_detail_progress
