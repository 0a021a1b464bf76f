/*
 * Runs pointAwardFor over a table of papers and kinds and compares whether an award is given and,
 * if so, its points, source type and text. The cases share no state, so rows can be added in any
 * order.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "entity/ai_paper.h"
#include "new/pages/main/point_award.h"

namespace {

// By default the paper has part 0 and a content id that is present but empty; std::nullopt stands
// for a missing one, which the table tests separately.
AiPaper finishedPaper(double score, std::optional<int64_t> subIndex = 0,
                      std::optional<QString> contentId = QString()) {
    AiPaper paper;
    paper.score = score;
    paper.subIndex = subIndex;
    paper.contentId = contentId;
    return paper;
}

TEST(PointAwardTable, EachKindAndPaperEarnsItsRow) {
    struct Case {
        const char* name;
        AiPaper paper;
        int kind;
        // No value means that no award is expected; the row's source type and text are then not
        // looked at.
        std::optional<int> points;
        int sourceType;
        QString text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first rows fix the limit for a machine exam: 30 earns nothing and 30.5 earns two points.
    // A score that isn't a number earns nothing either. In the tone row the content id decides, as
    // the award comes despite part 7, while part 4 without such an id gets none.
    const Case cases[] = {
        {"machine exam at 30", finishedPaper(30), 0, std::nullopt, 0, {}},
        {"machine exam at 30.5", finishedPaper(30.5), 0, 2, 4,
         "完成一次模拟考场测试，获得积分奖励"},
        {"score not a number", finishedPaper(nan), 0, std::nullopt, 0, {}},
        {"tone test, any part", finishedPaper(80, 7, QStringLiteral("PCFYB0918-3")), 1, 1, 5,
         "完成一次声韵调测试，获得积分奖励"},
        {"characters", finishedPaper(80, 0), 1, 1, 5, "完成一次字词训练测试，获得积分奖励"},
        {"words", finishedPaper(80, 1), 1, 1, 5, "完成一次字词训练测试，获得积分奖励"},
        {"passage", finishedPaper(80, 2), 1, 1, 5, "完成一次短文朗读测试，获得积分奖励"},
        {"topic", finishedPaper(80, 3), 1, 1, 5, "完成一次命题说话测试，获得积分奖励"},
        {"part 4", finishedPaper(80, 4), 1, std::nullopt, 0, {}},
        {"no part", finishedPaper(80, std::nullopt), 1, std::nullopt, 0, {}},
        {"no content id", finishedPaper(80, 2, std::nullopt), 1, 1, 5,
         "完成一次短文朗读测试，获得积分奖励"},
        {"compare course", finishedPaper(31), 2, 1, 6, "完成一次对比音测试，获得积分奖励"},
        {"tongue twister", finishedPaper(31), 3, 1, 7, "完成一次绕口令测试，获得积分奖励"},
        {"kind 5", finishedPaper(99), 5, std::nullopt, 0, {}},
        {"kind -1", finishedPaper(99), -1, std::nullopt, 0, {}},
    };
    for (const Case& c : cases) {
        const std::optional<PointAward> award = pointAwardFor(c.paper, c.kind);
        // Compares presence in both directions and stops on a mismatch, so c.points surely holds a
        // value when it is read below.
        ASSERT_EQ(award.has_value(), c.points.has_value()) << c.name;
        if (award) {
            EXPECT_EQ(award->points, *c.points) << c.name;
            EXPECT_EQ(award->sourceType, c.sourceType) << c.name;
            EXPECT_EQ(award->text, c.text) << c.name;
        }
    }
}

}  // namespace
