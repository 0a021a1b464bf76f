/*
 * Draws scores with Qt Charts, either as one bar per letter or as a line with dots. Each new
 * drawing builds a whole QChart, which show swaps in for the previous one; only moveBars changes a
 * chart in place, so that its bars can animate. The plot area is set by hand in placeChart, and
 * the value labels and the tooltip are plain graphics items placed from chart coordinates, so they
 * must be positioned again whenever the geometry or the scores change. Those items belong to their
 * chart and die with it, and the canvas keeps bare pointers to them.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QBrush>
#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPen>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

#include "lib_late/score_chart_canvas.h"

namespace {

constexpr int kAnimationMs = 150;
// The line's sizes and the bottom band are pixels, unscaled.
constexpr qreal kBottomBandPx = 50;
constexpr qreal kLineWidthPx = 2;
constexpr qreal kDotRadiusPx = 3;
constexpr qreal kTooltipPaddingPx = 6;
// The line's range when it has fewer than two points, and where a single point sits.
constexpr qreal kSingleRange = 10;
constexpr qreal kSinglePosition = 5;

QChart* chartFrame() {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setBackgroundRoundness(0);
    // With margins at zero, the bands that placeChart leaves are measured from the chart's very
    // edge.
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationDuration(kAnimationMs);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    return chart;
}

QLinearGradient barGradient(const QColor& color) {
    QLinearGradient gradient(0, 0, 0, 1);
    // Coordinates from 0 to 1 are relative to each bar's own box, so the fade from full colour at
    // the top to a tenth of the opacity at the bottom fits a bar of any height.
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color);
    QColor faded = color;
    faded.setAlphaF(0.1f);
    gradient.setColorAt(1, faded);
    return gradient;
}

QStringList lettersOf(const std::vector<ScoreChartBar>& bars) {
    QStringList letters;
    for (const ScoreChartBar& bar : bars) {
        letters << bar.letter;
    }
    return letters;
}

// The first series of the given type, or null. The canvas also uses it to tell whether bars are
// shown, as a line chart has no stacked bar series.
template <class Series>
Series* seriesOf(const QChart* chart) {
    for (QAbstractSeries* series : chart->series()) {
        if (auto* found = qobject_cast<Series*>(series)) {
            return found;
        }
    }
    return nullptr;
}

class QtScoreChartCanvas : public QChartView, public ScoreChartCanvas {
public:
    QtScoreChartCanvas(ScoreChartLook look, QWidget* parent)
        : QChartView(parent), look_(std::move(look)) {
        setRenderHint(QPainter::Antialiasing);
        setFrameShape(QFrame::NoFrame);
        setBackgroundBrush(Qt::NoBrush);
        setStyleSheet(QStringLiteral("background: transparent"));
    }

    QWidget* widget() override { return this; }

    void drawBars(std::vector<ScoreChartBar> bars) override {
        bars_ = std::move(bars);
        show(buildBarChart());
    }

    void moveBars(std::vector<ScoreChartBar> bars) override {
        QChart* shown = chart();
        auto* series = seriesOf<QStackedBarSeries>(shown);
        auto* letters =
            qobject_cast<QBarCategoryAxis*>(shown->axes(Qt::Horizontal).value(0, nullptr));
        // Changing in place needs a bar chart with the same number of bars. After drawLine, or
        // when 3 bars become 4, the chart is built anew, without animation.
        if (!series || !letters || bars.size() != bars_.size()) {
            drawBars(std::move(bars));
            return;
        }
        bars_ = std::move(bars);
        // buildBarChart leaves animations off, so bars appear at once when drawn and move only
        // from here on.
        shown->setAnimationOptions(QChart::SeriesAnimations);
        letters->setCategories(lettersOf(bars_));
        const QList<QBarSet*> sets = series->barSets();
        for (qsizetype own = 0; own < sets.size(); ++own) {
            const ScoreChartBar& bar = bars_[static_cast<std::size_t>(own)];
            sets[own]->setLabel(bar.letter);
            // Set number own has its score at index own and zeros elsewhere, so one value changes:
            // with three bars, set 1 goes from 0, 70, 0 to 0, 85, 0.
            sets[own]->replace(own, bar.score);
            sets[own]->setBrush(barGradient(bar.color));
            valueLabels_[static_cast<std::size_t>(own)]->setText(bar.label);
        }
        // The labels jump straight to the new heights while the bars are still moving.
        placeValueLabels();
    }

    void drawLine(std::vector<double> scores) override {
        bars_.clear();
        show(buildLineChart(scores));
    }

    QChart* chart() const override { return QChartView::chart(); }

    QStringList valueLabels() const override {
        QStringList texts;
        for (const QGraphicsSimpleTextItem* label : valueLabels_) {
            texts << label->text();
        }
        return texts;
    }

    QString tooltipText() const override {
        return tooltip_ && tooltip_->isVisible() ? tooltipText_->text() : QString();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QChartView::resizeEvent(event);
        placeChart();
    }

private:
    // Swaps the charts. The tooltip items belong to the previous chart, so their pointers are
    // cleared before it is deleted; the value labels were already replaced while the next chart
    // was built. setChart does not delete the old chart, hence the explicit delete. Inside this
    // class the name hides QWidget::show().
    void show(QChart* next) {
        QChart* previous = chart();
        tooltip_ = nullptr;
        tooltipText_ = nullptr;
        setChart(next);
        delete previous;
        // The view sizes its chart; the plot area follows.
        connect(next, &QChart::geometryChanged, this, &QtScoreChartCanvas::placeChart);
        // setChart may already have sized the chart before the signal was connected, so the first
        // placing is done directly.
        placeChart();
    }

    // The vertical axis both charts share: labels every 20, each the tick cut to a whole number.
    QValueAxis* scoreAxis() const {
        auto* axis = new QValueAxis;
        // The extra 0.1 at both ends keeps the ticks at 0 and 100 inside the range; counted from
        // the anchor, they fall on 0, 20, 40, 60, 80 and 100.
        axis->setRange(-0.1, 100.1);
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setTickInterval(20);
        axis->setLabelFormat(QStringLiteral("%d"));
        axis->setLabelsFont(look_.axisFont);
        axis->setLabelsColor(look_.axisColor);
        axis->setGridLinePen(QPen(look_.gridColor, 1));
        axis->setLineVisible(false);
        return axis;
    }

    QChart* buildBarChart() {
        QChart* chart = chartFrame();
        // Drops the pointers only: the label items are children of the old chart and are deleted
        // with it in show.
        valueLabels_.clear();
        auto* series = new QStackedBarSeries;
        // One set per letter, holding its score at its own position only, so each bar has its
        // own colour.
        for (std::size_t own = 0; own < bars_.size(); ++own) {
            auto* set = new QBarSet(bars_[own].letter);
            for (std::size_t position = 0; position < bars_.size(); ++position) {
                // The zeros add no height to a stack. Scores 80 and 60 give the sets 80, 0 and 0,
                // 60, so the stacks are 80 and 60 high.
                set->append(position == own ? bars_[own].score : 0);
            }
            set->setPen(Qt::NoPen);
            set->setBrush(barGradient(bars_[own].color));
            series->append(set);
        }
        chart->addSeries(series);

        auto* letters = new QBarCategoryAxis;
        letters->setCategories(lettersOf(bars_));
        letters->setLabelsFont(look_.axisFont);
        letters->setLabelsColor(look_.letterColor);
        letters->setGridLineVisible(false);
        letters->setLineVisible(false);
        chart->addAxis(letters, Qt::AlignBottom);
        QValueAxis* scores = scoreAxis();
        chart->addAxis(scores, Qt::AlignLeft);
        // An axis can be attached only once both it and the series are in the chart.
        series->attachAxis(letters);
        series->attachAxis(scores);

        for (const ScoreChartBar& bar : bars_) {
            // The chart is the label's parent, so it owns the label and sets its coordinate
            // system. The position comes later, from placeValueLabels.
            auto* label = new QGraphicsSimpleTextItem(bar.label, chart);
            label->setFont(look_.valueFont);
            label->setBrush(look_.valueColor);
            valueLabels_.push_back(label);
        }
        return chart;
    }

    QChart* buildLineChart(const std::vector<double>& scores) {
        QChart* chart = chartFrame();
        valueLabels_.clear();
        chart->setAnimationOptions(QChart::SeriesAnimations);
        const std::size_t count = scores.size();
        QList<QPointF> points;
        if (count == 1) {
            // A single score sits at 5 in a range of 0 to 10, the middle of the plot, with a level
            // line running through it from edge to edge.
            points << QPointF(kSinglePosition, scores.front());
        } else {
            for (std::size_t i = 0; i < count; ++i) {
                points << QPointF(static_cast<qreal>(i), scores[i]);
            }
        }
        std::vector<QXYSeries*> drawn;
        if (count == 1) {
            auto* level = new QLineSeries;
            level->append(0, scores.front());
            level->append(kSingleRange, scores.front());
            level->setPen(QPen(look_.levelColor, kLineWidthPx));
            drawn.push_back(level);
        }
        auto* line = new QLineSeries;
        line->append(points);
        QPen linePen(look_.accent, kLineWidthPx);
        linePen.setCapStyle(Qt::RoundCap);
        linePen.setJoinStyle(Qt::RoundJoin);
        line->setPen(linePen);
        drawn.push_back(line);
        auto* dots = new QScatterSeries;
        dots->append(points);
        dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        dots->setMarkerSize(2 * kDotRadiusPx);
        dots->setBrush(QColor(Qt::white));
        dots->setPen(QPen(look_.accent, kLineWidthPx));
        connect(dots, &QScatterSeries::hovered, this, &QtScoreChartCanvas::showTooltip);
        // pressed reports no state, unlike hovered, so a press always shows the tooltip.
        connect(dots, &QScatterSeries::pressed, this,
                [this](const QPointF& point) { showTooltip(point, true); });
        drawn.push_back(dots);

        auto* positions = new QValueAxis;
        // Five scores give the range 0 to 4, which puts the first and last points on the plot's
        // edges. No scores give the single-point range, so the axis never has zero length.
        positions->setRange(0, count > 1 ? static_cast<qreal>(count - 1) : kSingleRange);
        positions->setLabelsVisible(false);
        positions->setGridLineVisible(false);
        positions->setLineVisible(false);
        chart->addAxis(positions, Qt::AlignBottom);
        QValueAxis* scoreAxisShown = scoreAxis();
        chart->addAxis(scoreAxisShown, Qt::AlignLeft);
        for (QXYSeries* series : drawn) {
            chart->addSeries(series);
            series->attachAxis(positions);
            series->attachAxis(scoreAxisShown);
        }
        return chart;
    }

    void placeChart() {
        QChart* shown = chart();
        const QSizeF size = shown->size();
        // A chart of 400 by 300 with a left band of 40 and a top band of 30 leaves a plot of 360
        // by 220. In a chart smaller than its bands the size stops at 0 instead of going negative.
        const QRectF plot(look_.leftBand, look_.topBand,
                          std::max<qreal>(0, size.width() - look_.leftBand),
                          std::max<qreal>(0, size.height() - look_.topBand - kBottomBandPx));
        if (shown->plotArea() != plot) {
            shown->setPlotArea(plot);
        }
        if (auto* series = seriesOf<QStackedBarSeries>(shown); series && !bars_.empty()) {
            const qreal slot = plot.width() / static_cast<qreal>(bars_.size());
            // Qt Charts takes the bar width as a share of the category's slot, so pixels are
            // converted: 6 bars on 360 pixels have slots of 60, and a 24 pixel bar becomes 0.4. A
            // slot of 0 would divide by zero and gets 1.
            series->setBarWidth(slot > 0 ? std::min<qreal>(1, look_.barWidth / slot) : 1);
        }
        placeValueLabels();
    }

    void placeValueLabels() {
        QChart* shown = chart();
        auto* series = seriesOf<QStackedBarSeries>(shown);
        if (!series) {
            return;
        }
        for (std::size_t i = 0; i < valueLabels_.size() && i < bars_.size(); ++i) {
            const QPointF top =
                shown->mapToPosition(QPointF(static_cast<qreal>(i), bars_[i].score), series);
            const QRectF box = valueLabels_[i]->boundingRect();
            valueLabels_[i]->setPos(top.x() - box.width() / 2, top.y() - box.height());
        }
    }

    void showTooltip(const QPointF& point, bool shown) {
        // Made at the first use in each chart, since show clears the pointer along with the old
        // chart.
        if (!tooltip_) {
            tooltip_ = new QGraphicsRectItem(chart());
            tooltip_->setPen(Qt::NoPen);
            tooltip_->setBrush(QColor(0xEC, 0xEF, 0xF1));
            tooltip_->setZValue(10);
            tooltipText_ = new QGraphicsSimpleTextItem(tooltip_);
            tooltipText_->setFont(look_.tooltipFont);
            tooltipText_->setBrush(QColor(Qt::black));
        }
        tooltip_->setVisible(shown);
        if (!shown) {
            return;
        }
        // scoreText must be set by then, as calling an empty std::function throws.
        tooltipText_->setText(look_.scoreText(point.y()));
        const QRectF text = tooltipText_->boundingRect();
        const QPointF at = chart()->mapToPosition(point);
        tooltip_->setRect(0, 0, text.width() + 2 * kTooltipPaddingPx,
                          text.height() + 2 * kTooltipPaddingPx);
        tooltipText_->setPos(kTooltipPaddingPx, kTooltipPaddingPx);
        // Centres the box over the dot, its lower edge 6 pixels above the dot's centre. A text of
        // 30 by 16 makes a box of 42 by 28, which starts 21 to the left and 34 above.
        tooltip_->setPos(at.x() - tooltip_->rect().width() / 2,
                         at.y() - tooltip_->rect().height() - 2 * kDotRadiusPx);
    }

    ScoreChartLook look_;
    std::vector<ScoreChartBar> bars_;
    std::vector<QGraphicsSimpleTextItem*> valueLabels_;
    QGraphicsRectItem* tooltip_ = nullptr;
    QGraphicsSimpleTextItem* tooltipText_ = nullptr;
};

}  // namespace

// The module's one entry, resolved through LateEntry::scoreChart.
extern "C" __attribute__((visibility("default"))) ScoreChartCanvas* create_score_chart_canvas(
    const ScoreChartLook& look, QWidget* parent) {
    // The look is copied into the canvas, so the caller's may go; the parent widget owns the
    // canvas.
    return new QtScoreChartCanvas(look, parent);
}
