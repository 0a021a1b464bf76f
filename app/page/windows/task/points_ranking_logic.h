#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "new/base/base_refresh_load_controller.h"
#include "new/model/du_xue_points_model.h"

struct PointsRankingState {
    // Hears the learner's own rank and points of every reply.
    std::function<void(int64_t rank, int64_t point)> onData;
};

// The points ranking of the learner's supervised-study group, 15 students a page, from the
// second API host.
class PointsRankingLogic
    : public BaseRefreshLoadController<DuXuePointsDataRankStudentList, DuXuePointsModel> {
public:
    PointsRankingLogic(TaskSet& tasks, std::shared_ptr<PointsRankingState> state,
                       QVHttpManager& http = HttpManager::instance());

    PointsRankingState& state() const { return *state_; }
    int onPageSize() const override { return 15; }

protected:
    QString onApi() const override { return QStringLiteral("zelTestSocial/Ranks/duxuePoints.do"); }
    bool onOtherUrl() const override { return true; }
    void onResult(const DuXuePointsModel& result) override;

private:
    std::shared_ptr<PointsRankingState> state_;
};
