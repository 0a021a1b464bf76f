#include "page/windows/task/points_ranking_logic.h"

PointsRankingLogic::PointsRankingLogic(TaskSet& tasks, std::shared_ptr<PointsRankingState> state,
                                       QVHttpManager& http)
    : BaseRefreshLoadController(tasks, http), state_(std::move(state)) {}

void PointsRankingLogic::onResult(const DuXuePointsModel& result) {
    const DuXuePointsData& data = result.data.value();
    if (state_->onData) {
        state_->onData(data.rank, data.point);
    }
    const std::size_t received = data.rankStudentList.size();
    addData(data.rankStudentList);
    // More rows than a page means the whole ranking came at once; asking for the next page
    // would only repeat it.
    if (received > std::size_t(onPageSize())) {
        setNoMore(true);
    }
}
