#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QColor>
#include <QString>
#include <QWidget>

#include "entity/count_task_status_entity.h"
#include "page/windows/mine/widget/sector_ring_chart.h"

// How the learner's tasks split into in progress, overdue and completed: every state with tasks
// gets a sector of the same angle whose thickness grows with its count, and a legend gives each
// count with its share.
class CustomRoseChart : public QWidget {
    Q_OBJECT
public:
    // Index 0 in progress, 1 overdue, 2 completed.
    using Counts = std::array<int64_t, 3>;

    explicit CustomRoseChart(Counts counts, QWidget* parent = nullptr);

    // The task-count record's counts in chart order; a count left out reads 0.
    static Counts countsOf(const CountTaskStatusEntity& status);

    // The sectors drawn: one per state with tasks, or a grey ring when there are none.
    static std::vector<RingChartSection> sections(const Counts& counts);
    // "33.3%": the count's share of all tasks, one decimal.
    static QString shareText(const Counts& counts, int index);
    // "-" for no tasks, else "4 / 33.3%".
    static QString legendValue(const Counts& counts, int index);

    struct LegendRow {
        QString label;
        int index;  // into the counts
        QColor color;
    };
    static const std::array<LegendRow, 3>& legendRows();

    SectorRingChart* chart() const { return chart_; }

private:
    SectorRingChart* chart_ = nullptr;
};
