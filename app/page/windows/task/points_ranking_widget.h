#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "new/base/base_refresh_load_page.h"
#include "page/windows/task/points_ranking_logic.h"

// The points ranking as a paged list: place, avatar, name, points and class of each student,
// the learner's own row tinted. It registers its logic while it exists.
class PointsRankingWidget
    : public BaseRefreshLoadLess<PointsRankingLogic, DuXuePointsDataRankStudentList> {
public:
    using RankAndPoint = std::function<void(int64_t rank, int64_t point)>;

    // `onRankAndPoint` hears the learner's rank and points of every reply; the loads run in
    // `tasks`.
    PointsRankingWidget(TaskSet& tasks, RankAndPoint onRankAndPoint, QWidget* parent = nullptr);
    ~PointsRankingWidget() override;

protected:
    QWidget* onItem(int index, const DuXuePointsDataRankStudentList& item) override;

private:
    std::shared_ptr<PointsRankingLogic> registered_;
};
