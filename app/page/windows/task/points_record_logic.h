#pragma once

#include <memory>

#include "new/base/base_refresh_load_controller.h"
#include "new/model/point_details_model.h"

// The points record page holds nothing of its own.
struct PointsRecordState {};

// The learner's points history, newest first, a page at a time.
class PointsRecordLogic
    : public BaseRefreshLoadController<PointDetailsDataList, PointDetailsModel> {
public:
    PointsRecordLogic(TaskSet& tasks, std::shared_ptr<PointsRecordState> state,
                      QVHttpManager& http = HttpManager::instance());

    const PointsRecordState& state() const { return *state_; }

protected:
    QString onApi() const override { return QStringLiteral("zelTestDuxue/student/pointDetails"); }
    void onResult(const PointDetailsModel& result) override;

private:
    std::shared_ptr<PointsRecordState> state_;
};
