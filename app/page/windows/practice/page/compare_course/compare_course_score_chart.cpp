/*
 * Draws a course's scores as letter bars on tab 0, or as a line of recent test scores on another
 * tab. The widget keeps the data and the tab index, while a canvas obtained from the late-loaded
 * module does the drawing. setData and update(int) store their input first, then either move the
 * existing bars or go through rebuild, which picks the drawing for the current tab. With no
 * canvas, both still store their values and the getters return null or empty results.
 */
#include "page/windows/practice/page/compare_course/compare_course_score_chart.h"

#include <cmath>
#include <utility>

#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "lib_late/late_modules.h"
#include "lib_late/score_chart_canvas.h"
#include "theme/kx_theme.h"

namespace {

using SizeExtension::sw;

constexpr QRgb kScoreChartGridColor = 0xFFF0F3F5;
constexpr QRgb kScoreChartOrange = 0xFFFFA501;
constexpr QRgb kScoreChartRed = 0xFFFF5259;
constexpr qreal kScoreChartHeight = 160;
constexpr qreal kScoreChartRightMargin = 14;
constexpr qreal kScoreChartLeftBand = 50;
// Room above the plot for the value label of a full bar.
constexpr qreal kScoreChartTopBand = 16;
constexpr qreal kScoreChartBarWidth = 20;
constexpr int kScoreChartTooltipFontPx = 12;

QFont scoreChartFont(int weight, qreal designSize) {
    const qreal pixels =
        font_config::textStyle(weight, designSize).value(font_config::kFontSizeKey).toReal();
    return font_config::font(QString(), pixels, weight);
}

ScoreChartLook scoreChartLook() {
    ScoreChartLook look;
    look.axisFont = scoreChartFont(font_config::kNormalWeight, 10);
    look.valueFont = scoreChartFont(font_config::kBoldWeight, 10);
    look.tooltipFont = look.axisFont;
    // A fixed pixel size, unlike the axis and value fonts, whose size comes from the text style
    // for their design size.
    look.tooltipFont.setPixelSize(kScoreChartTooltipFontPx);
    look.axisColor = KXTheme::ff203d40With50();
    look.letterColor = QColor::fromRgba(KXTheme::kBaseTextColor);
    look.valueColor = KXTheme::ff203d40With75();
    look.gridColor = QColor::fromRgba(kScoreChartGridColor);
    look.accent = QColor::fromRgba(KXTheme::kAccentColor);
    look.levelColor = KXTheme::withOpacity(KXTheme::kAccentColor, 0.5);
    look.leftBand = sw(kScoreChartLeftBand);
    look.topBand = sw(kScoreChartTopBand);
    look.barWidth = sw(kScoreChartBarWidth);
    look.scoreText = [](double score) { return dart::doubleToString(score); };
    return look;
}

// Rounds for display only, while barColorOf gets the raw score: 79.6 is labelled 80 but still
// drawn orange. An infinite or NaN score gets an empty label.
QString scoreChartValueLabel(double score) {
    return std::isfinite(score) ? QString::number(dart::roundHalfAwayFromZero(score)) : QString();
}

std::vector<ScoreChartBar> scoreChartBars(const std::vector<CompareCourseLetterScore>& bars) {
    std::vector<ScoreChartBar> drawn;
    for (const CompareCourseLetterScore& bar : bars) {
        drawn.push_back({bar.letter, bar.score, scoreChartValueLabel(bar.score),
                         CompareCourseScoreChart::barColorOf(bar.score)});
    }
    return drawn;
}

}  // namespace

CompareCourseScoreChart::CompareCourseScoreChart(QWidget* parent) : QWidget(parent) {
    setFixedHeight(SizeExtension::setWidthPx(kScoreChartHeight));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, SizeExtension::setWidthPx(kScoreChartRightMargin), 0);
    // Without an entry for the module canvas_ stays null, which the later calls check before
    // drawing.
    if (const auto createCanvas = lateEntry<ScoreChartEntry>(LateEntry::scoreChart)) {
        canvas_ = createCanvas(scoreChartLook(), this);
        layout->addWidget(canvas_->widget());
    }
    rebuild();
}

CompareCourseScoreChart::~CompareCourseScoreChart() = default;

QColor CompareCourseScoreChart::barColorOf(double score) {
    // NaN needs its own test because every comparison with it is false; without the test it would
    // fall through to red.
    if (std::isnan(score) || score >= 80) {
        return QColor::fromRgba(KXTheme::kAccentColor);
    }
    return QColor::fromRgba(score >= 60 ? kScoreChartOrange : kScoreChartRed);
}

void CompareCourseScoreChart::setData(std::vector<double> recentScores,
                                      std::vector<CompareCourseLetterScore> bars) {
    // Must be worked out before bars_ is overwritten below, since it compares the old count with
    // the new one. Five bars replaced by five on tab 0 are moved; five replaced by four, or new
    // data on the line tab, take the full rebuild. The letters themselves are not compared.
    const bool sameBarCount = shownTab_ == 0 && bars.size() == bars_.size();
    recentScores_ = std::move(recentScores);
    bars_ = std::move(bars);
    if (sameBarCount && canvas_) {
        canvas_->moveBars(scoreChartBars(bars_));
    } else {
        rebuild();
    }
}

// Takes a tab index and redraws, even for the tab already shown; the inherited update() overloads
// that request a repaint remain available beside it.
void CompareCourseScoreChart::update(int tabIndex) {
    shownTab_ = tabIndex;
    rebuild();
}

QChart* CompareCourseScoreChart::chart() const {
    return canvas_ ? canvas_->chart() : nullptr;
}

QStringList CompareCourseScoreChart::valueLabels() const {
    return canvas_ ? canvas_->valueLabels() : QStringList();
}

QString CompareCourseScoreChart::tooltipText() const {
    return canvas_ ? canvas_->tooltipText() : QString();
}

void CompareCourseScoreChart::rebuild() {
    if (!canvas_) {
        return;
    }
    if (shownTab_ == 0) {
        canvas_->drawBars(scoreChartBars(bars_));
    } else {
        // Oldest on the left.
        canvas_->drawLine(std::vector<double>(recentScores_.rbegin(), recentScores_.rend()));
    }
}
