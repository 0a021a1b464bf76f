/*
 * Drives the score chart widget through its two tabs, one bar per letter (tab 0) and the line of
 * test scores (tab 1), and reads back the Qt Charts objects behind them: series, bar sets, axes
 * and pens. Scores go in through setData, the tab is chosen with update, and the current QChart is
 * taken from chart.chart(), because new data can replace it. Values held by the series are read at
 * once, whereas drawn label texts and saved images first need the event loop to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QCoreApplication>
#include <QEasingCurve>
#include <QGradient>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTest>
#include <QValueAxis>

#include "page/windows/practice/page/compare_course/compare_course_score_chart.h"
#include "support/controls_grab.h"

namespace {

const QColor kChartTeal(0x2B, 0xC5, 0xD6);
const QColor kChartOrange(0xFF, 0xA5, 0x01);
const QColor kChartRed(0xFF, 0x52, 0x59);

// Keeps the order of chart->series(), which the tests rely on when they take front() or back().
// The result is empty when the chart has no series of that type.
template <class Series>
std::vector<Series*> chartSeries(const QChart* chart) {
    std::vector<Series*> found;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* typed = qobject_cast<Series*>(series)) {
            found.push_back(typed);
        }
    }
    return found;
}

// Gives null when there is no axis in that direction and also when the axis is of another type, so
// it finds the horizontal axis on the line tab but not the letter axis under the bars.
QValueAxis* chartAxis(const QChart* chart, Qt::Orientation orientation) {
    return qobject_cast<QValueAxis*>(chart->axes(orientation).value(0, nullptr));
}

// The chart as the score section holds it: shown at the width of the course column.
class CompareCourseScoreChartTest : public testing::Test {
protected:
    void SetUp() override {
        chart.resize(600, chart.height());
        chart.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    }

    // Several rounds, so that work posted while one round runs is handled by a later one.
    void settle() {
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
    }

    // The texts the axes draw.
    QStringList axisLabels() {
        settle();
        QStringList texts;
        for (QGraphicsItem* item : chart.chart()->scene()->items(Qt::AscendingOrder)) {
            // Graphics items are not QObjects, so only dynamic_cast can tell a text item. Hidden
            // texts are left out, since only what the user sees counts as a label.
            if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible()) {
                texts << text->toPlainText();
            }
        }
        return texts;
    }

    CompareCourseScoreChart chart;
};

// The scores sit on the band limits: 80 is already teal, 60 already orange and 59.9 still red.
// That last bar is labelled "60" all the same, so the colour must come from the unrounded score.
TEST_F(CompareCourseScoreChartTest, BarsTakeTheColourOfTheirBandAndARoundedLabel) {
    const struct {
        const char* letter;
        double score;
        QColor color;
        const char* label;
    } cases[] = {
        {"a", 80, kChartTeal, "80"},  {"b", 60, kChartOrange, "60"},
        {"c", 59.9, kChartRed, "60"}, {"d", 74.5, kChartOrange, "75"},
        {"e", 95, kChartTeal, "95"},  {"f", 0, kChartRed, "0"},
    };
    std::vector<CompareCourseLetterScore> bars;
    for (const auto& c : cases) {
        bars.push_back({QString::fromLatin1(c.letter), c.score});
    }
    chart.setData({}, bars);
    settle();
    saveControlGrab(chart, QStringLiteral("compare_course_score_chart_bars"));

    const auto stacks = chartSeries<QStackedBarSeries>(chart.chart());
    ASSERT_EQ(stacks.size(), 1u);
    const QList<QBarSet*> sets = stacks[0]->barSets();
    ASSERT_EQ(sets.size(), static_cast<qsizetype>(std::size(cases)));
    QStringList labels;
    // Every letter has a bar set of its own, which lets each bar have its own brush. The set is
    // padded with zeros to stay in its column: "c" holds 0, 0, 59.9, 0, 0, 0.
    for (qsizetype i = 0; i < sets.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.letter);
        // Each bar stands at its own position only.
        for (qsizetype position = 0; position < sets.size(); ++position) {
            EXPECT_EQ(sets[i]->at(position), position == i ? c.score : 0);
        }
        const QGradient* gradient = sets[i]->brush().gradient();
        // A brush without a gradient returns null here, so the test must stop before reading the
        // stops.
        ASSERT_NE(gradient, nullptr);
        ASSERT_EQ(gradient->stops().size(), 2);
        EXPECT_EQ(gradient->stops()[0].second, c.color) << "full colour at the top";
        QColor faded = c.color;
        faded.setAlphaF(0.1f);
        EXPECT_EQ(gradient->stops()[1].second, faded) << "a tenth at the bottom";
        labels << QString::fromLatin1(c.label);
    }
    EXPECT_EQ(chart.valueLabels(), labels);
    auto* letters = qobject_cast<QBarCategoryAxis*>(chart.chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->categories(), QStringList({"a", "b", "c", "d", "e", "f"}));
    // NaN fails every ordered comparison with a band limit, so its colour depends on how the
    // checks are arranged; this pins it to teal.
    EXPECT_EQ(CompareCourseScoreChart::barColorOf(std::numeric_limits<double>::quiet_NaN()),
              kChartTeal);
}

TEST_F(CompareCourseScoreChartTest, BothChartsShareTheScoreAxisAndItsGrid) {
    for (int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        chart.update(tab);
        chart.setData({70, 80}, {{"n", 75}, {"l", 95}});
        // Fetched again on each pass, because the chart may have been rebuilt for the new tab or
        // data.
        QValueAxis* scores = chartAxis(chart.chart(), Qt::Vertical);
        ASSERT_NE(scores, nullptr);
        // The range reaches a tenth past 0 and 100 at both ends, yet the labels below must still
        // be the round steps from 0 to 100.
        EXPECT_DOUBLE_EQ(scores->min(), -0.1);
        EXPECT_DOUBLE_EQ(scores->max(), 100.1);
        EXPECT_TRUE(scores->isGridLineVisible());
        EXPECT_EQ(scores->gridLinePen().color(), QColor(0xF0, 0xF3, 0xF5));
        EXPECT_FALSE(scores->isLineVisible()) << "no border";
        EXPECT_FALSE(chart.chart()->axes(Qt::Horizontal).value(0)->isGridLineVisible());
        std::vector<QString> numbers;
        for (const QString& label : axisLabels()) {
            // Drops the letters under the bars. A leading minus is let through so that a label
            // made from the lower limit, -0.1, would spoil the comparison instead of being
            // filtered away.
            if (!label.isEmpty() && (label[0].isDigit() || label[0] == u'-')) {
                numbers.push_back(label);
            }
        }
        // Scene order is not axis order, and sorting as text would put "100" before "20".
        std::sort(numbers.begin(), numbers.end(),
                  [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
        EXPECT_EQ(QStringList(numbers.begin(), numbers.end()),
                  QStringList({"0", "20", "40", "60", "80", "100"}));
    }
}

// Scores arrive newest first and are drawn oldest first: 90, 80, 70 becomes (0, 70), (1, 80), (2,
// 90), and the axis ends at count minus one, here 2. A single score has no span, so it sits at 5
// in the middle of 0 to 10; without scores that same range remains.
TEST_F(CompareCourseScoreChartTest, TheLineRunsFromTheOldestScore) {
    const struct {
        const char* name;
        std::vector<double> newestFirst;
        QList<QPointF> points;
        double rangeEnd;
    } cases[] = {
        {"three tests", {90, 80, 70}, {{0, 70}, {1, 80}, {2, 90}}, 2},
        {"five tests", {50, 60, 70, 80, 90}, {{0, 90}, {1, 80}, {2, 70}, {3, 60}, {4, 50}}, 4},
        {"one test", {86}, {{5, 86}}, 10},
        {"no test", {}, {}, 10},
    };
    chart.update(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chart.setData(c.newestFirst, {});
        const auto lines = chartSeries<QLineSeries>(chart.chart());
        const auto dots = chartSeries<QScatterSeries>(chart.chart());
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(dots[0]->points(), c.points);
        EXPECT_EQ(dots[0]->brush().color(), QColor(Qt::white));
        EXPECT_EQ(dots[0]->pen().color(), kChartTeal);
        // The scatter series derives from the line series: the lines are the others.
        std::vector<QLineSeries*> drawn;
        for (QLineSeries* line : lines) {
            if (!qobject_cast<QScatterSeries*>(line)) {
                drawn.push_back(line);
            }
        }
        // A lone score adds a level line across the whole range. It comes before the data line in
        // the series order, so front() is the level line and back() the data line.
        ASSERT_EQ(drawn.size(), c.points.size() == 1 ? 2u : 1u);
        EXPECT_EQ(drawn.back()->points(), c.points);
        EXPECT_EQ(drawn.back()->pen().color(), kChartTeal);
        EXPECT_EQ(drawn.back()->pen().widthF(), 2);
        if (c.points.size() == 1) {
            EXPECT_EQ(drawn.front()->points(), QList<QPointF>({{0, 86}, {10, 86}}));
            EXPECT_EQ(drawn.front()->pen().color().alpha(), 128) << "the pale level line";
        }
        QValueAxis* positions = chartAxis(chart.chart(), Qt::Horizontal);
        ASSERT_NE(positions, nullptr);
        EXPECT_EQ(positions->min(), 0);
        EXPECT_EQ(positions->max(), c.rangeEnd);
        // The value labels belong to the bars; the line tab must leave none behind.
        EXPECT_TRUE(chart.valueLabels().isEmpty());
    }
}

TEST_F(CompareCourseScoreChartTest, TouchingAPointShowsItsScore) {
    chart.update(1);
    chart.setData({86}, {});
    settle();
    saveControlGrab(chart, QStringLiteral("compare_course_score_chart_single"));
    EXPECT_TRUE(chart.tooltipText().isEmpty());
    QScatterSeries* dots = chartSeries<QScatterSeries>(chart.chart()).front();
    // The signal is emitted directly, so the test needs no pixel position for the point.
    emit dots->hovered(QPointF(5, 86), true);
    EXPECT_EQ(chart.tooltipText(), QStringLiteral("86.0"));
    settle();
    saveControlGrab(chart, QStringLiteral("compare_course_score_chart_tooltip"));
    emit dots->hovered(QPointF(5, 86), false);
    EXPECT_TRUE(chart.tooltipText().isEmpty());
    // A press shows the score without a hover before it. The emitted 86.5 differs from the stored
    // 86, which proves that the text is made from the point in the signal, with one decimal.
    emit dots->pressed(QPointF(5, 86.5));
    EXPECT_EQ(chart.tooltipText(), QStringLiteral("86.5"));
}

TEST_F(CompareCourseScoreChartTest, SameBarCountAnimatesAndAnotherCountBuildsAnew) {
    chart.setData({}, {{"n", 75}, {"l", 95}});
    QChart* first = chart.chart();
    EXPECT_EQ(first->animationOptions(), QChart::NoAnimation) << "a new chart shows its bars";

    chart.setData({}, {{"z", 40}, {"zh", 85}});
    // The same number of bars keeps the QChart object, which is what lets Qt animate the old bars
    // into the new heights.
    ASSERT_EQ(chart.chart(), first);
    EXPECT_EQ(first->animationOptions(), QChart::SeriesAnimations);
    EXPECT_EQ(first->animationDuration(), 150);
    EXPECT_EQ(first->animationEasingCurve().type(), QEasingCurve::Linear);
    const QList<QBarSet*> sets = chartSeries<QStackedBarSeries>(first).front()->barSets();
    // The sets hold the new scores at once; the 150 ms animation only affects what is drawn.
    EXPECT_EQ(sets[0]->at(0), 40);
    EXPECT_EQ(sets[1]->at(1), 85);
    EXPECT_EQ(chart.valueLabels(), QStringList({"40", "85"}));
    EXPECT_EQ(qobject_cast<QBarCategoryAxis*>(first->axes(Qt::Horizontal).value(0))->categories(),
              QStringList({"z", "zh"}));

    chart.setData({}, {{"j", 70}, {"q", 80}, {"x", 90}});
    EXPECT_NE(chart.chart(), first);
    EXPECT_EQ(chartSeries<QStackedBarSeries>(chart.chart()).front()->barSets().size(), 3);
    settle();
    saveControlGrab(chart, QStringLiteral("compare_course_score_chart_three"));
}

TEST_F(CompareCourseScoreChartTest, TheTabSurvivesNewDataAndTheBarsComeBack) {
    chart.setData({90}, {{"n", 75}, {"l", 95}});
    chart.update(1);
    chart.setData({90, 80}, {{"n", 75}, {"l", 95}});
    EXPECT_EQ(chart.shownTab(), 1);
    // The bar series is really gone on the line tab, not just hidden, so update(0) has to build it
    // again from the data kept by the widget.
    EXPECT_TRUE(chartSeries<QStackedBarSeries>(chart.chart()).empty());
    chart.update(0);
    const auto stacks = chartSeries<QStackedBarSeries>(chart.chart());
    ASSERT_EQ(stacks.size(), 1u);
    EXPECT_EQ(stacks[0]->barSets()[1]->at(1), 95);
    EXPECT_EQ(chart.valueLabels(), QStringList({"75", "95"}));

    chart.setData({}, {});
    // Without bars the stacked series still exists, only with no sets in it, so front() is valid
    // here.
    EXPECT_TRUE(chartSeries<QStackedBarSeries>(chart.chart()).front()->barSets().isEmpty());
    EXPECT_NE(chartAxis(chart.chart(), Qt::Vertical), nullptr) << "the axes without bars";
}

}  // namespace
