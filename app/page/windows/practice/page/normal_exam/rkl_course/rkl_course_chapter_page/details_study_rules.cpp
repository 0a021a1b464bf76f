/*
 * Answers the study page's questions from the arguments alone and keeps no state. Speeds go
 * through one step table, loop and font modes through fixed choices with a fallback, and the line
 * list through small calculations on times, offsets and text length.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/details_study_rules.h"

#include <cmath>

namespace details_study {

namespace {

struct RklSpeedStep {
    double speed;
    double next;
    const char* label;
    const char* icon;
};

constexpr RklSpeedStep kRklSpeedSteps[] = {
    {1.0, 1.5, "语速:正常", "assets/image/rkl/hearset_ic_speed_1_0_black.png"},
    {1.5, 2.0, "语速:偏快", "assets/image/rkl/hearset_ic_speed1_5_black.png"},
    {2.0, 0.75, "语速:特快", "assets/image/rkl/hearset_ic_speed2_0_black.png"},
    {0.75, 1.0, "语速:偏慢", "assets/image/rkl/hearset_ic_speed0_7_5_black.png"},
};

const RklSpeedStep* rklSpeedStepOf(double speed) {
    for (const RklSpeedStep& step : kRklSpeedSteps) {
        // Exact comparison works because 0.75, 1.0, 1.5 and 2.0 have exact binary forms; 1.25
        // matches no step and gives null.
        if (step.speed == speed) {
            return &step;
        }
    }
    return nullptr;
}

}  // namespace

double nextSpeed(double speed) {
    const RklSpeedStep* step = rklSpeedStepOf(speed);
    return step ? step->next : speed;
}

std::optional<SettingFace> speedFace(double speed) {
    const RklSpeedStep* step = rklSpeedStepOf(speed);
    if (!step) {
        return std::nullopt;
    }
    return SettingFace{QString::fromUtf8(step->label), QString::fromLatin1(step->icon)};
}

SettingFace loopFace(int64_t repeatMode) {
    if (repeatMode == 0) {
        return {QStringLiteral("列表循环"),
                QStringLiteral("assets/image/rkl/hearset_ic_loop_list_black.png")};
    }
    return {QStringLiteral("单篇循环"),
            QStringLiteral("assets/image/rkl/hearset_ic_loop_single_black.png")};
}

FontSizes fontSizesOf(int64_t fontMode) {
    switch (fontMode) {
        case 1:
            return {20, 12};
        case 2:
            return {24, 16};
        default:
            return {16, 12};
    }
}

int64_t sentenceIndexAt(const rkl::LineContentList& lines, int64_t positionMs) {
    int64_t found = -1;
    // The scan goes on past a later line, so times 0, 5000, 3000 at position 4000 give index 2,
    // not 0.
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].time.value_or(0) <= positionMs) {
            found = static_cast<int64_t>(i);
        }
    }
    return found;
}

std::optional<double> scrollOffsetFor(int64_t index, double offset, double viewport) {
    // Rows partly in view count as visible. Offset 250 over a viewport of 400 gives first 2 and
    // last 7, so rows 2 to 6 need no scroll and row 7 gives 400. The result is not limited to the
    // scroll range: row 1 gives -200.
    const auto first = static_cast<int64_t>(std::floor(offset / kRowExtent));
    const auto last = static_cast<int64_t>(std::ceil((offset + viewport) / kRowExtent));
    if (index >= first && index <= last - 1) {
        return std::nullopt;
    }
    return static_cast<double>(index) * kRowExtent - 3 * kRowExtent;
}

std::vector<rkl::LineContentEntity> shownParts(const rkl::LineContentEntity& line) {
    // The text is measured in characters but cut by words, so both lengths are checked; without
    // the second check the cut could lie past the end of words.
    if (line.lineText().size() <= kLineSplitLength ||
        line.words.size() < static_cast<size_t>(kLineSplitLength)) {
        return {line};
    }
    rkl::LineContentEntity first;
    rkl::LineContentEntity second;
    // The parts carry words but not the line's time or light state, which is why DetailsLineItem
    // reads isLight from the whole line.
    first.words.assign(line.words.begin(), line.words.begin() + kLineSplitLength);
    second.words.assign(line.words.begin() + kLineSplitLength, line.words.end());
    return {first, second};
}

}  // namespace details_study
