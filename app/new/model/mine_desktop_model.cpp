/*
 * Builds seven equal placeholder days, each with an empty date and score 0.
 */
#include "new/model/mine_desktop_model.h"

std::vector<DailyMaxScoresEntity> MineDesktopModel::emptyWeek() {
    DailyMaxScoresEntity day;
    day.dateStr = QString();
    day.maxScore = 0.0;
    return std::vector<DailyMaxScoresEntity>(7, day);
}
