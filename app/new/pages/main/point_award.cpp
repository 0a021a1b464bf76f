/*
 * Decides which points a finished test earns and sets off the reload of the figures on show.
 * pointAwardFor applies the score gate first, then chooses by test kind, and leaves normal-course
 * papers to a second choice by content id and sub-index. The two public functions share no state:
 * working out an award starts no reload.
 */
#include "new/pages/main/point_award.h"

#include "entity/ai_paper.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/shell_services.h"

namespace {

constexpr double kPointScoreGate = 30;
const QString kToneTestPrefix = QStringLiteral("PCFYB0918");

// The prefix is tested before the sub-index, so a paper that carries it gets its award even
// without a sub-index. A missing content id counts as empty text.
std::optional<PointAward> normalCourseAward(const AiPaper& paper) {
    if (paper.contentId.value_or(QString()).startsWith(kToneTestPrefix)) {
        return PointAward{1, 5, QStringLiteral("完成一次声韵调测试，获得积分奖励")};
    }
    if (!paper.subIndex) {
        return std::nullopt;
    }
    switch (*paper.subIndex) {
        case 0:
        case 1:
            return PointAward{1, 5, QStringLiteral("完成一次字词训练测试，获得积分奖励")};
        case 2:
            return PointAward{1, 5, QStringLiteral("完成一次短文朗读测试，获得积分奖励")};
        case 3:
            return PointAward{1, 5, QStringLiteral("完成一次命题说话测试，获得积分奖励")};
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<PointAward> pointAwardFor(const AiPaper& paper, int kind) {
    // NaN fails this test too.
    if (!(paper.score > kPointScoreGate)) {
        return std::nullopt;
    }
    // A kind that matches no case drops out of the switch to the last return and earns nothing.
    switch (static_cast<PointTestKind>(kind)) {
        case PointTestKind::machineExam:
            return PointAward{2, 4, QStringLiteral("完成一次模拟考场测试，获得积分奖励")};
        case PointTestKind::normalCourse:
            return normalCourseAward(paper);
        case PointTestKind::compareCourse:
            return PointAward{1, 6, QStringLiteral("完成一次对比音测试，获得积分奖励")};
        case PointTestKind::tongueTwister:
            return PointAward{1, 7, QStringLiteral("完成一次绕口令测试，获得积分奖励")};
    }
    return std::nullopt;
}

void refreshPointFigures() {
    MineDesktopProvider& mine = globalProvider().readNotifier(mineDesktopProvider);
    mine.services().tasks.start(mine.refreshPointAfterAward());
}
