/*
 * Checks how reading time is derived from per-character timestamps and how display figures are
 * read from an engine's JSON result. Times go in as milliseconds and come out as seconds. Both
 * tests call the helpers directly and share no state, so they can run in either order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "entity/test_char.h"
#include "utils/test/topic_speech_figures.h"

namespace {

TestChar spokenAt(const char* text, std::optional<int64_t> start, std::optional<int64_t> end) {
    TestChar c;
    c.cn = QString::fromUtf8(text);
    c.start = start;
    c.end = end;
    c.score = 90;
    return c;
}

// In the first case the starts span 61200 - 1200 = 60 s, and the silence from 30000 to 34000 takes
// off 4 s, leaving 56. Shorter gaps stay in: the second case has 1.8 s between its characters and
// still yields the full 2 s.
TEST(TopicSpeakingTimeTest, TheTimeRunsFromTheFirstToTheLastSpokenStartLessLongPauses) {
    const struct {
        const char* name;
        std::vector<TestChar> chars;
        double seconds;
    } cases[] = {
        {"one pause of 4 s",
         {spokenAt("今", 1200, 30000), spokenAt("天", 34000, 61000),
          spokenAt("。", std::nullopt, std::nullopt), spokenAt("好", 61200, 61500)},
         56},
        {"punctuation at either end does not count",
         {spokenAt("，", 0, 10), spokenAt("今", 1000, 1200), spokenAt("天", 3000, 3200),
          spokenAt("！", 9000, 9100)},
         2},
        {"a missing first start counts as 0",
         {spokenAt("今", std::nullopt, 100), spokenAt("天", 1500, 1700)},
         1.5},
        {"a missing last start counts as the first's",
         {spokenAt("今", 800, 900), spokenAt("天", std::nullopt, std::nullopt)},
         0},
        {"nothing spoken keeps the item's own time", {spokenAt("。", 100, 200)}, 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(topicSpeakingSeconds(c.chars, 1), c.seconds) << c.name;
    }
}

// Halves round up, so 2.5 pauses give 3, while 61234 ms is kept to a tenth as 61.2 s. An absent
// snr or fluency stays unset instead of becoming 0.
TEST(EngineResultFiguresTest, TheFiguresAreRoundedAndAnEmptyResultHasNone) {
    const EngineResultFigures figures = EngineResultFigures::fromResult(QStringLiteral(
        R"({"audioInfo":{"volume":41.6,"snr":17.4},"fluency":{"pause":2.5,"overall":88.2},)"
        R"("hypothesis":"今天天气很好","waveTime":61234})"));
    EXPECT_EQ(figures.volume, 42);
    EXPECT_EQ(figures.snr, 17);
    EXPECT_EQ(figures.pauses, 3);
    EXPECT_EQ(figures.fluency, 88);
    EXPECT_EQ(figures.readCount, 6);
    EXPECT_DOUBLE_EQ(figures.readSeconds, 61.2);

    const EngineResultFigures empty = EngineResultFigures::fromResult(QString());
    EXPECT_EQ(empty.volume, 0);
    EXPECT_EQ(empty.pauses, 0);
    EXPECT_FALSE(empty.snr);
    EXPECT_FALSE(empty.fluency);
    EXPECT_EQ(empty.readCount, 0);

    for (const char* unusable : {"Error: engine stopped", "[1,2]", "{\"audioInfo\""}) {
        EXPECT_THROW(EngineResultFigures::fromResult(QString::fromUtf8(unusable)),
                     std::invalid_argument)
            << unusable;
    }
}

}  // namespace
