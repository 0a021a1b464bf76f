#pragma once

#include <cstdint>
#include <vector>

#include "entity/ai_paper.h"
#include "entity/count_task_status_entity.h"
#include "entity/daily_max_scores_entity.h"
#include "entity/duxue_comments_entity.h"
#include "entity/point_Details_entity.h"
#include "entity/rank_student_entity.h"
#include "entity/tone_avg_scores_entity.h"
#include "new/enums/desktop_load_status.h"

// Everything the personal centre shows about the signed-in learner, each card with its own
// load state.
struct MineDesktopModel {
    DesktopLoadStatus overviewLoadStatus = DesktopLoadStatus::loading;
    DesktopLoadStatus pointLoadStatus = DesktopLoadStatus::loading;
    DesktopLoadStatus commentLoadStatus = DesktopLoadStatus::loading;
    DesktopLoadStatus taskLoadStatus = DesktopLoadStatus::loading;
    DesktopLoadStatus weekScoreLoadStatus = DesktopLoadStatus::loading;
    DesktopLoadStatus toneLoadStatus = DesktopLoadStatus::loading;
    DesktopLoadStatus basicRecordLoadStatus = DesktopLoadStatus::loading;
    int64_t pointTabIndex = 0;  // 0 ranking, 1 history
    int64_t rank = 0;
    int64_t point = 0;
    std::vector<RankStudentEntity> rankStudentList{};
    std::vector<PointDetailsEntity> pointDetailList{};
    int64_t pointDetailTotal = 0;
    int64_t pointDetailPageNum = 1;
    int64_t pointDetailPageSize = 10;
    // The first three records of the last load, for the page.
    std::vector<AiPaper> basicResultList{};
    // Every base-course record of the last load, newest first.
    std::vector<AiPaper> basicResultAllList{};
    int64_t messageTabIndex = 0;  // 0 all, 1 read, 2 unread
    std::vector<DuxueCommentsEntity> duxueComments{};
    int64_t commentsNum = 0;
    int64_t pageSize = 10;
    int64_t pageNum = 1;
    int64_t unread = 0;
    // Every count set; a count the server left out reads 0.
    CountTaskStatusEntity countTaskStatusEntity{0, 0, 0, 0};
    std::vector<DailyMaxScoresEntity> weekDailyMaxScores = emptyWeek();
    ToneAvgScoresEntity toneAvgScoresEntity{};

    static std::vector<DailyMaxScoresEntity> emptyWeek();
};
