#pragma once

#include <cstdint>
#include <memory>

#include "new/base/base_tab_bar_page.h"

class IntegralStatisticsLogic;
class PointsRankingWidget;
class PointsRecordWidget;
class TextView;
struct IntegralStatisticsState;
struct ShellServices;
template <class T>
class Rx;

// The screen of "/task/integralStatistics": the learner's rank and points over two tabs, the
// points ranking and the points history, with the tab bar as its title.
class IntegralStatisticsPage : public BaseTabBarPage {
    Q_OBJECT
public:
    explicit IntegralStatisticsPage(const ShellServices& services, QWidget* parent = nullptr);
    ~IntegralStatisticsPage() override;

    IntegralStatisticsState& state() const;

    // Made with the page's view (ensureBuilt); none before.
    TextView* rankValue() const { return rankValue_; }
    TextView* pointValue() const { return pointValue_; }
    PointsRankingWidget* rankingList() const { return rankingList_; }
    PointsRecordWidget* recordList() const { return recordList_; }

protected:
    QStringList onTabs() override;
    QList<QWidget*> onTabWidgets() override;
    QWidget* onTitleWidget() override;
    QWidget* onBuild() override;
    // The page lies over whatever opened it; its back control closes it.
    bool onShowBack() override { return true; }
    void onClickBack() override;

private:
    QWidget* buildSummaryCard();
    QWidget* buildSummaryHalf(const QString& icon, const QString& title, const QString& unit,
                              Rx<int64_t>& value, TextView*& valueView);

    const ShellServices& services_;
    std::shared_ptr<IntegralStatisticsLogic> logic_;
    TextView* rankValue_ = nullptr;
    TextView* pointValue_ = nullptr;
    PointsRankingWidget* rankingList_ = nullptr;
    PointsRecordWidget* recordList_ = nullptr;
};
