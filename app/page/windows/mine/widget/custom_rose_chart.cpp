/*
 * Turns three task counts into a rose of sectors with a legend beside it. The constructor feeds
 * the same counts to sections() for the chart and to legendValue() for each legend row, so both
 * sides show one snapshot. The position in the counts array ties everything together: it selects
 * the sector's colour, and each legend row names the position it reads. The widget has no way to
 * change its counts later; new counts need a new widget.
 */
#include "page/windows/mine/widget/custom_rose_chart.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Thicknesses in logical pixels; the middle one serves equal counts and the empty ring.
constexpr qreal kRoseMinRadius = 18;
constexpr qreal kRoseMaxRadius = 24;
// (18 + 24) / 2 = 21.
constexpr qreal kRoseMidRadius = (kRoseMinRadius + kRoseMaxRadius) / 2;
constexpr QRgb kRoseEmptyColor = 0xFFF0F3F5;
constexpr QRgb kRoseLegendBackground = 0xFFF8FAFB;

// Indexed like the counts, so a change in their order must be made here as well.
const std::array<QColor, 3>& roseSectorColors() {
    static const std::array<QColor, 3> colors{QColor(0xC682E0), QColor(0x2E2E2E), QColor(0x9DE298)};
    return colors;
}

// An empty total becomes 1 because shareText() divides by it; with three zero counts the share is
// then 0 / 1, which gives 0.0%.
int64_t roseTotal(const CustomRoseChart::Counts& counts) {
    const int64_t sum = counts[0] + counts[1] + counts[2];
    return sum == 0 ? 1 : sum;
}

QWidget* roseLegendRow(const CustomRoseChart::LegendRow& row, const QString& value) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("roseLegendRow"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector matches the object name, which keeps the background off the labels inside the
    // row. Renaming the widget without changing the selector would lose the colour.
    // WA_StyledBackground makes a plain QWidget paint its style sheet background.
    box->setStyleSheet(QStringLiteral("#roseLegendRow { background: %1; }")
                           .arg(QColor::fromRgba(kRoseLegendBackground).name()));
    box->setFixedSize(setWidthPx(131), setWidthPx(34));
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(setWidthPx(9), 0, setWidthPx(9), 0);
    layout->setSpacing(0);
    auto* square = new QWidget;
    square->setObjectName(QStringLiteral("roseLegendSquare"));
    square->setAttribute(Qt::WA_StyledBackground);
    square->setFixedSize(setWidthPx(6), setWidthPx(6));
    square->setStyleSheet(
        QStringLiteral("#roseLegendSquare { background: %1; border-radius: %2px; }")
            .arg(row.color.name())
            .arg(setWidth(1)));
    layout->addWidget(square, 0, Qt::AlignVCenter);
    layout->addSpacing(setWidthPx(3));
    layout->addWidget(
        CustomText::styled(row.label, font_config::kNormalWeight, 11, KXTheme::kBaseTextColor), 0,
        Qt::AlignVCenter);
    layout->addStretch(1);
    layout->addWidget(
        CustomText::styled(value, font_config::kBoldWeight, 11, KXTheme::kBaseTextColor), 0,
        Qt::AlignVCenter);
    return box;
}

}  // namespace

const std::array<CustomRoseChart::LegendRow, 3>& CustomRoseChart::legendRows() {
    // The in-progress square is a shade apart from its sector.
    static const std::array<LegendRow, 3> rows{
        LegendRow{QStringLiteral("进行中"), 0, QColor(0xC68CE0)},
        LegendRow{QStringLiteral("已完成"), 2, QColor(0x9DE298)},
        LegendRow{QStringLiteral("已逾期"), 1, QColor(0x2E2E2E)}};
    return rows;
}

// The order of these values sets the meaning of each index, so it must agree with
// roseSectorColors() and legendRows().
CustomRoseChart::Counts CustomRoseChart::countsOf(const CountTaskStatusEntity& status) {
    return {status.startingCount.value_or(0), status.incompleteCount.value_or(0),
            status.completeCount.value_or(0)};
}

// The first pass finds the smallest and largest positive count, the second scales each thickness
// between them. For {4, 2, 6} the limits are 2 and 6: 4 gives 18 + 2 / 4 * 6 = 21, 2 gives 18 and
// 6 gives 24.
std::vector<RingChartSection> CustomRoseChart::sections(const Counts& counts) {
    int64_t lo = 0;
    int64_t hi = 0;
    bool anyPositive = false;
    for (const int64_t count : counts) {
        if (count <= 0) {
            continue;
        }
        // The first positive count sets both limits; starting from the initial 0 would hold lo at
        // 0.
        lo = anyPositive ? std::min(lo, count) : count;
        hi = anyPositive ? std::max(hi, count) : count;
        anyPositive = true;
    }
    if (!anyPositive) {
        return {{1, QColor::fromRgba(kRoseEmptyColor), kRoseMidRadius}};
    }
    std::vector<RingChartSection> result;
    for (size_t i = 0; i < counts.size(); ++i) {
        if (counts[i] == 0) {
            continue;
        }
        // Equal limits, which a single state with tasks also produces, would divide by zero below.
        // The cast keeps the division fractional; in integers, 2 / 4 would be 0.
        const qreal radius = lo == hi
                                 ? kRoseMidRadius
                                 : kRoseMinRadius + static_cast<qreal>(counts[i] - lo) / (hi - lo) *
                                                        (kRoseMaxRadius - kRoseMinRadius);
        // The value is 1 for each sector, so the count shows in the thickness and not in the
        // angle.
        result.push_back({1, roseSectorColors()[i], radius});
    }
    return result;
}

// `index` must be 0 to 2, as it is not checked. Each share is rounded by itself: {1, 1, 1} shows
// 33.3% three times, 99.9% in sum.
QString CustomRoseChart::shareText(const Counts& counts, int index) {
    const double share = static_cast<double>(counts[index]) / roseTotal(counts) * 100;
    return QString::number(share, 'f', 1) + QLatin1Char('%');
}

QString CustomRoseChart::legendValue(const Counts& counts, int index) {
    if (counts[index] == 0) {
        return QStringLiteral("-");
    }
    return QString::number(counts[index]) + QStringLiteral(" / ") + shareText(counts, index);
}

CustomRoseChart::CustomRoseChart(Counts counts, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(setWidthPx(20));
    chart_ = new SectorRingChart(sections(counts), setWidth(44));
    chart_->setFixedSize(setWidthPx(140), setWidthPx(210));
    layout->addWidget(chart_);
    auto* legend = new QVBoxLayout;
    legend->setSpacing(setWidthPx(11));
    legend->addStretch(1);
    // The legend lists completed before overdue, unlike the counts, so the value is looked up by
    // row.index and not by the loop position.
    for (const LegendRow& row : legendRows()) {
        legend->addWidget(roseLegendRow(row, legendValue(counts, row.index)));
    }
    legend->addStretch(1);
    layout->addLayout(legend);
    layout->addStretch(1);
}
