#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"

// The rules of the tongue-twister study page that need no view: the settings' steps and faces,
// the lit line of a playing position and where the line list scrolls.
namespace details_study {

// A setting's label and icon.
struct SettingFace {
    QString label;
    QString icon;
};

// Text and pinyin sizes of a font mode, in design units.
struct FontSizes {
    qreal text = 16;
    qreal pinyin = 12;
};

// The rows of the line list, in scroll units.
inline constexpr double kRowExtent = 100;
// Lines of more characters are shown as two pairs of rows.
inline constexpr int kLineSplitLength = 14;

// 1.0 → 1.5 → 2.0 → 0.75 → 1.0; any other speed stays.
double nextSpeed(double speed);
// None for a speed outside the four steps.
std::optional<SettingFace> speedFace(double speed);
// 0 is the list loop; any other value the single loop.
SettingFace loopFace(int64_t repeatMode);
// 0 standard, 1 large, 2 extra large; any other value the standard sizes.
FontSizes fontSizesOf(int64_t fontMode);

// The index of the last line, in list order, whose time has been reached at `positionMs`; a line
// without a time counts as starting at 0. -1 when none has.
int64_t sentenceIndexAt(const rkl::LineContentList& lines, int64_t positionMs);
// The offset that brings line `index` three rows below the top when it lies outside the rows
// from `offset` over `viewport`; none while it is inside them.
std::optional<double> scrollOffsetFor(int64_t index, double offset, double viewport);
// The line as it is shown: one part, or two when its text is longer than the split length and
// it has the pins to split after (the first part its first pins, the second the rest).
std::vector<rkl::LineContentEntity> shownParts(const rkl::LineContentEntity& line);

}  // namespace details_study
