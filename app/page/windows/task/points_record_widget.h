#pragma once

#include <memory>

#include "new/base/base_refresh_load_page.h"
#include "page/windows/task/points_record_logic.h"

// The points history as a paged list: source, time and points of each entry. It registers its
// logic while it exists.
class PointsRecordWidget : public BaseRefreshLoadLess<PointsRecordLogic, PointDetailsDataList> {
public:
    // The loads run in `tasks`.
    explicit PointsRecordWidget(TaskSet& tasks, QWidget* parent = nullptr);
    ~PointsRecordWidget() override;

protected:
    QString onNoMoreText() const override { return QStringLiteral("没有更多了"); }
    QWidget* onItem(int index, const PointDetailsDataList& item) override;

private:
    std::shared_ptr<PointsRecordLogic> registered_;
};
