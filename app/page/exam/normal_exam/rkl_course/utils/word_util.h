#pragma once

#include <cstdint>
#include <stdexcept>

#include <QString>

#include "page/exam/normal_exam/rkl_course/model/line_content_entity.h"

// A tongue-twister text whose word group or mark group is left open.
class RklTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the timed text of a tongue-twister content: "[mm:ss.cc]" tags starting lines, word
// groups with their pinyin ("标兵(biāo bīng)"), optional mark groups ("「1,2」") and marks.
class WordUtil {
public:
    // The lines of the text in order; a title line ("《...》") gives none. Throws RklTextError
    // when a word group has no ")" or a mark group no "」".
    static rkl::LineContentList itemRaw2words(const QString& text);
    // Milliseconds of "m:s.c" (c in hundredths; ":" may stand for "."); 0, logged, when it is
    // not three integers or its milliseconds do not fit 64 bits.
    static int64_t str2time(const QString& time);
};
