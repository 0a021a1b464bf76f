#include "page/windows/task/points_record_logic.h"

PointsRecordLogic::PointsRecordLogic(TaskSet& tasks, std::shared_ptr<PointsRecordState> state,
                                     QVHttpManager& http)
    : BaseRefreshLoadController(tasks, http), state_(std::move(state)) {}

void PointsRecordLogic::onResult(const PointDetailsModel& result) {
    const PointDetailsData& data = result.data.value();
    addData(data.list);
    // Once the whole history is held, the end shows without asking for an empty page.
    if (data.total > 0 && dataList().size() >= std::size_t(data.total)) {
        setNoMore(true);
    }
}
