#pragma once

#include <QString>
#include <QWidget>

#include "entity/point_Details_entity.h"
#include "entity/rank_student_entity.h"

class DesktopLoadStateView;
class DesktopTabBar;
class MineDesktopProvider;
struct MineDesktopModel;

// The "积分统计" card: the ranking of the learner's group or the learner's points history, by
// its tabs; the history grows page by page through "查看更多".
class MinePointsCard : public QWidget {
    Q_OBJECT
public:
    MinePointsCard(MineDesktopProvider& provider, const MineDesktopModel& model,
                   QWidget* parent = nullptr);

    DesktopTabBar* tabBar() const { return tabBar_; }
    DesktopLoadStateView* loadStateView() const { return loadView_; }

    // "+5" for an amount of 1 or more, else the plain amount.
    static QString amountText(int64_t amount);
    // "学院：" and the academy when there is one, else "学校：" and the school.
    static QString schoolText(const RankStudentEntity& student);

private:
    QWidget* rankingList(const MineDesktopModel& model);
    QWidget* historyList(const MineDesktopModel& model);
    static QWidget* rankingRow(int index, const RankStudentEntity& student);
    static QWidget* historyRow(int index, const PointDetailsEntity& detail);

    MineDesktopProvider& provider_;
    DesktopTabBar* tabBar_ = nullptr;
    DesktopLoadStateView* loadView_ = nullptr;
};
