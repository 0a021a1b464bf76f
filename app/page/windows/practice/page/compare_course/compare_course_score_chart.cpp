#include "page/windows/practice/page/compare_course/compare_course_score_chart.h"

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
#include <QVBoxLayout>
#include <QValueAxis>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "utils/dart_number.h"

namespace {

using SizeExtension::sw;

constexpr QRgb kScoreChartGridColor = 0xFFF0F3F5;
constexpr QRgb kScoreChartOrange = 0xFFFFA501;
constexpr QRgb kScoreChartRed = 0xFFFF5259;
constexpr int kScoreChartAnimationMs = 150;
constexpr qreal kScoreChartHeight = 160;
constexpr qreal kScoreChartRightMargin = 14;
constexpr qreal kScoreChartLeftBand = 50;
// Room above the plot for the value label of a full bar.
constexpr qreal kScoreChartTopBand = 16;
constexpr qreal kScoreChartBarWidth = 20;
// The line's sizes and the bottom band are pixels, unscaled.
constexpr qreal kScoreChartBottomBandPx = 50;
constexpr qreal kScoreChartLineWidthPx = 2;
constexpr qreal kScoreChartDotRadiusPx = 3;
constexpr qreal kScoreChartTooltipFontPx = 12;
// The line's range when it has fewer than two points, and where a single point sits.
constexpr qreal kScoreChartSingleRange = 10;
constexpr qreal kScoreChartSinglePosition = 5;

QFont scoreChartFont(int weight, qreal designSize) {
    const qreal pixels =
        font_config::textStyle(weight, designSize).value(font_config::kFontSizeKey).toReal();
    return font_config::font(QString(), pixels, weight);
}

QChart* scoreChartFrame() {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins());
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationDuration(kScoreChartAnimationMs);
    chart->setAnimationEasingCurve(QEasingCurve::Linear);
    return chart;
}

// The vertical axis both charts share: labels every 20, each the tick cut to a whole number.
QValueAxis* scoreChartScoreAxis() {
    auto* axis = new QValueAxis;
    axis->setRange(-0.1, 100.1);
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setTickInterval(20);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setLabelsFont(scoreChartFont(font_config::kNormalWeight, 10));
    axis->setLabelsColor(KXTheme::ff203d40With50());
    axis->setGridLinePen(QPen(QColor::fromRgba(kScoreChartGridColor), 1));
    axis->setLineVisible(false);
    return axis;
}

QLinearGradient scoreChartBarGradient(double score) {
    const QColor color = CompareCourseScoreChart::barColorOf(score);
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, color);
    QColor faded = color;
    faded.setAlphaF(0.1f);
    gradient.setColorAt(1, faded);
    return gradient;
}

QString scoreChartValueLabel(double score) {
    return std::isfinite(score) ? QString::number(dart::roundHalfAwayFromZero(score)) : QString();
}

QStringList scoreChartLetters(const std::vector<CompareCourseLetterScore>& bars) {
    QStringList letters;
    for (const CompareCourseLetterScore& bar : bars) {
        letters << bar.letter;
    }
    return letters;
}

template <class Series>
Series* scoreChartSeries(const QChart* chart) {
    for (QAbstractSeries* series : chart->series()) {
        if (auto* found = qobject_cast<Series*>(series)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

CompareCourseScoreChart::CompareCourseScoreChart(QWidget* parent) : QWidget(parent) {
    setFixedHeight(SizeExtension::setWidthPx(kScoreChartHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    view_ = new QChartView(this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setBackgroundBrush(Qt::NoBrush);
    view_->setStyleSheet(QStringLiteral("background: transparent"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, SizeExtension::setWidthPx(kScoreChartRightMargin), 0);
    layout->addWidget(view_);
    rebuild();
}

CompareCourseScoreChart::~CompareCourseScoreChart() = default;

QColor CompareCourseScoreChart::barColorOf(double score) {
    if (std::isnan(score) || score >= 80) {
        return QColor::fromRgba(KXTheme::kAccentColor);
    }
    return QColor::fromRgba(score >= 60 ? kScoreChartOrange : kScoreChartRed);
}

void CompareCourseScoreChart::setData(std::vector<double> recentScores,
                                      std::vector<CompareCourseLetterScore> bars) {
    const bool sameBarCount = shownTab_ == 0 && bars.size() == bars_.size();
    recentScores_ = std::move(recentScores);
    bars_ = std::move(bars);
    if (sameBarCount) {
        moveBars();
    } else {
        rebuild();
    }
}

void CompareCourseScoreChart::update(int tabIndex) {
    shownTab_ = tabIndex;
    rebuild();
}

QChart* CompareCourseScoreChart::chart() const {
    return view_->chart();
}

QStringList CompareCourseScoreChart::valueLabels() const {
    QStringList texts;
    for (const QGraphicsSimpleTextItem* label : valueLabels_) {
        texts << label->text();
    }
    return texts;
}

QString CompareCourseScoreChart::tooltipText() const {
    return tooltip_ && tooltip_->isVisible() ? tooltipText_->text() : QString();
}

void CompareCourseScoreChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeChart();
}

void CompareCourseScoreChart::rebuild() {
    QChart* previous = view_->chart();
    valueLabels_.clear();
    tooltip_ = nullptr;
    tooltipText_ = nullptr;
    QChart* next = shownTab_ == 0 ? buildBarChart() : buildLineChart();
    view_->setChart(next);
    delete previous;
    // The view sizes its chart; the plot area follows.
    connect(next, &QChart::geometryChanged, this, &CompareCourseScoreChart::placeChart);
    placeChart();
}

QChart* CompareCourseScoreChart::buildBarChart() {
    QChart* chart = scoreChartFrame();
    auto* series = new QStackedBarSeries;
    // One set per letter, holding its score at its own position only, so each bar has its
    // own colour.
    for (std::size_t own = 0; own < bars_.size(); ++own) {
        auto* set = new QBarSet(bars_[own].letter);
        for (std::size_t position = 0; position < bars_.size(); ++position) {
            set->append(position == own ? bars_[own].score : 0);
        }
        set->setPen(Qt::NoPen);
        set->setBrush(scoreChartBarGradient(bars_[own].score));
        series->append(set);
    }
    chart->addSeries(series);

    auto* letters = new QBarCategoryAxis;
    letters->setCategories(scoreChartLetters(bars_));
    letters->setLabelsFont(scoreChartFont(font_config::kNormalWeight, 10));
    letters->setLabelsColor(QColor::fromRgba(KXTheme::kBaseTextColor));
    letters->setGridLineVisible(false);
    letters->setLineVisible(false);
    chart->addAxis(letters, Qt::AlignBottom);
    QValueAxis* scores = scoreChartScoreAxis();
    chart->addAxis(scores, Qt::AlignLeft);
    series->attachAxis(letters);
    series->attachAxis(scores);

    const QFont labelFont = scoreChartFont(font_config::kBoldWeight, 10);
    for (const CompareCourseLetterScore& bar : bars_) {
        auto* label = new QGraphicsSimpleTextItem(scoreChartValueLabel(bar.score), chart);
        label->setFont(labelFont);
        label->setBrush(KXTheme::ff203d40With75());
        valueLabels_.push_back(label);
    }
    return chart;
}

QChart* CompareCourseScoreChart::buildLineChart() {
    QChart* chart = scoreChartFrame();
    chart->setAnimationOptions(QChart::SeriesAnimations);
    const std::size_t count = recentScores_.size();
    QList<QPointF> points;
    if (count == 1) {
        points << QPointF(kScoreChartSinglePosition, recentScores_.front());
    } else {
        // Oldest on the left.
        for (std::size_t i = 0; i < count; ++i) {
            points << QPointF(static_cast<qreal>(i), recentScores_[count - 1 - i]);
        }
    }
    const QColor accent = QColor::fromRgba(KXTheme::kAccentColor);
    std::vector<QXYSeries*> drawn;
    if (count == 1) {
        auto* level = new QLineSeries;
        level->append(0, recentScores_.front());
        level->append(kScoreChartSingleRange, recentScores_.front());
        level->setPen(
            QPen(KXTheme::withOpacity(KXTheme::kAccentColor, 0.5), kScoreChartLineWidthPx));
        drawn.push_back(level);
    }
    auto* line = new QLineSeries;
    line->append(points);
    QPen linePen(accent, kScoreChartLineWidthPx);
    linePen.setCapStyle(Qt::RoundCap);
    linePen.setJoinStyle(Qt::RoundJoin);
    line->setPen(linePen);
    drawn.push_back(line);
    auto* dots = new QScatterSeries;
    dots->append(points);
    dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    dots->setMarkerSize(2 * kScoreChartDotRadiusPx);
    dots->setBrush(QColor(Qt::white));
    dots->setPen(QPen(accent, kScoreChartLineWidthPx));
    connect(dots, &QScatterSeries::hovered, this, &CompareCourseScoreChart::showTooltip);
    connect(dots, &QScatterSeries::pressed, this,
            [this](const QPointF& point) { showTooltip(point, true); });
    drawn.push_back(dots);

    auto* positions = new QValueAxis;
    positions->setRange(0, count > 1 ? static_cast<qreal>(count - 1) : kScoreChartSingleRange);
    positions->setLabelsVisible(false);
    positions->setGridLineVisible(false);
    positions->setLineVisible(false);
    chart->addAxis(positions, Qt::AlignBottom);
    QValueAxis* scores = scoreChartScoreAxis();
    chart->addAxis(scores, Qt::AlignLeft);
    for (QXYSeries* series : drawn) {
        chart->addSeries(series);
        series->attachAxis(positions);
        series->attachAxis(scores);
    }
    return chart;
}

void CompareCourseScoreChart::moveBars() {
    QChart* shown = chart();
    auto* series = scoreChartSeries<QStackedBarSeries>(shown);
    auto* letters = qobject_cast<QBarCategoryAxis*>(shown->axes(Qt::Horizontal).value(0, nullptr));
    if (!series || !letters) {
        rebuild();
        return;
    }
    shown->setAnimationOptions(QChart::SeriesAnimations);
    letters->setCategories(scoreChartLetters(bars_));
    const QList<QBarSet*> sets = series->barSets();
    for (qsizetype own = 0; own < sets.size(); ++own) {
        const CompareCourseLetterScore& bar = bars_[static_cast<std::size_t>(own)];
        sets[own]->setLabel(bar.letter);
        sets[own]->replace(own, bar.score);
        sets[own]->setBrush(scoreChartBarGradient(bar.score));
        valueLabels_[static_cast<std::size_t>(own)]->setText(scoreChartValueLabel(bar.score));
    }
    placeValueLabels();
}

void CompareCourseScoreChart::placeChart() {
    QChart* shown = chart();
    const QSizeF size = shown->size();
    const qreal left = sw(kScoreChartLeftBand);
    const qreal top = sw(kScoreChartTopBand);
    const QRectF plot(left, top, std::max<qreal>(0, size.width() - left),
                      std::max<qreal>(0, size.height() - top - kScoreChartBottomBandPx));
    if (shown->plotArea() != plot) {
        shown->setPlotArea(plot);
    }
    if (auto* series = scoreChartSeries<QStackedBarSeries>(shown); series && !bars_.empty()) {
        const qreal slot = plot.width() / static_cast<qreal>(bars_.size());
        series->setBarWidth(slot > 0 ? std::min<qreal>(1, sw(kScoreChartBarWidth) / slot) : 1);
    }
    placeValueLabels();
}

void CompareCourseScoreChart::placeValueLabels() {
    QChart* shown = chart();
    auto* series = scoreChartSeries<QStackedBarSeries>(shown);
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

void CompareCourseScoreChart::showTooltip(const QPointF& point, bool shown) {
    if (!tooltip_) {
        tooltip_ = new QGraphicsRectItem(chart());
        tooltip_->setPen(Qt::NoPen);
        tooltip_->setBrush(QColor(0xEC, 0xEF, 0xF1));
        tooltip_->setZValue(10);
        tooltipText_ = new QGraphicsSimpleTextItem(tooltip_);
        QFont font = scoreChartFont(font_config::kNormalWeight, 10);
        font.setPixelSize(static_cast<int>(kScoreChartTooltipFontPx));
        tooltipText_->setFont(font);
        tooltipText_->setBrush(QColor(Qt::black));
    }
    tooltip_->setVisible(shown);
    if (!shown) {
        return;
    }
    tooltipText_->setText(dart::doubleToString(point.y()));
    const QRectF text = tooltipText_->boundingRect();
    const qreal padding = 6;
    const QPointF at = chart()->mapToPosition(point);
    tooltip_->setRect(0, 0, text.width() + 2 * padding, text.height() + 2 * padding);
    tooltipText_->setPos(padding, padding);
    tooltip_->setPos(at.x() - tooltip_->rect().width() / 2,
                     at.y() - tooltip_->rect().height() - 2 * kScoreChartDotRadiusPx);
}
