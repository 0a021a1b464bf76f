/*
 * Checks that subtitle lines of the form [start-end] text become millisecond ranges with trimmed
 * text, and that other lines are skipped.
 */
#include <gtest/gtest.h>

#include "entity/video_course/subtitle.h"

using namespace std::chrono_literals;

namespace {

// Fractions are read by place and cut to milliseconds: .9 is 900 ms, .12 is 120 ms and .0009 is 0.
// The time 1:02:03 gives 3600 + 120 + 3 seconds, so 3723000 ms. Empty text is still a valid
// subtitle.
TEST(Subtitle, ParsesTimedLines) {
    const struct {
        const char* line;
        std::chrono::milliseconds start;
        std::chrono::milliseconds end;
        const char* text;
    } cases[] = {
        {"[00:00:01.500-00:00:03.250] 四是四", 1500ms, 3250ms, "四是四"},
        {"[1:02:03.0009-1:02:04.9]  十是十  ", 3723000ms, 3724900ms, "十是十"},
        {"[00:00:05 - 00:00:06.12]x", 5000ms, 6120ms, "x"},
        {"[00:00:07.000-00:00:08.000]", 7000ms, 8000ms, ""},
    };
    for (const auto& c : cases) {
        const auto subtitle = Subtitle::parseLine(QString::fromUtf8(c.line));
        ASSERT_TRUE(subtitle) << c.line;
        EXPECT_EQ(subtitle->start, c.start) << c.line;
        EXPECT_EQ(subtitle->end, c.end) << c.line;
        EXPECT_EQ(subtitle->text, QString::fromUtf8(c.text)) << c.line;
    }
}

TEST(Subtitle, SkipsLinesWithoutAPairOfTimes) {
    for (const char* line : {"", "四是四", "[00:00:01.500] 只有开始",
                             "00:00:01.5-00:00:02.5 无括号", "[00:01.5-00:02.5] 缺小时"}) {
        EXPECT_FALSE(Subtitle::parseLine(QString::fromUtf8(line))) << line;
    }
    // The heading and the blank line yield no entry, and the carriage return before the newline
    // must not end up in the text.
    const auto lines = Subtitle::parse(QString::fromUtf8(
        "标题\n[00:00:00.000-00:00:01.000] 一\r\n\n[00:00:01.000-00:00:02.000] 二\n"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, QStringLiteral("一"));
    EXPECT_EQ(lines[1].start, 1000ms);
}

}  // namespace
