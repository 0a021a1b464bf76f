/*
 * Draws one score as a small gauge: sections() splits 100 into the score and its remainder, the
 * constructor hands that pair to a SectorRingChart, lays centerText() over it and sets the label
 * underneath. The static helpers keep no state, so they work without a widget. toneRings() builds
 * four such gauges from one record of tone averages.
 */
#include "page/windows/mine/widget/custom_ring_chart.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "theme/kx_theme.h"
#include "utils/fix_number.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {
constexpr QRgb kRingChartRestColor = 0xFFF0F3F5;
}  // namespace

// A score of 85.5 gives the pair 85.5 and 14.5; a score of 0 gives 0 and 100, so the grey part
// takes the whole sum.
std::vector<RingChartSection> CustomRingChart::sections(double score, const QColor& color) {
    return {
        {FixNumber::fixNumber(score), color, setWidth(10)},
        {FixNumber::fixNumber(100 - score), QColor::fromRgba(kRingChartRestColor), setWidth(10)}};
}

QString CustomRingChart::centerText(double score) {
    // Exactly 0 counts as "no score"; the test looks at the raw value, before any rounding.
    if (score == 0) {
        return QStringLiteral("-分");
    }
    return dart::doubleToString(FixNumber::fixNumber(score)) + QStringLiteral("分");
}

// The rings have no parent, so the caller owns them until a layout adopts them. These colours
// carry no alpha byte: QColor's QRgb constructor ignores alpha and makes them opaque, while
// fromRgba() would make them transparent.
std::vector<CustomRingChart*> CustomRingChart::toneRings(const ToneAvgScoresEntity& tones) {
    return {new CustomRingChart(tones.tone1AvgScore, QStringLiteral("第一声"), QColor(0x64C4C6)),
            new CustomRingChart(tones.tone2AvgScore, QStringLiteral("第二声"), QColor(0x76A3F6)),
            new CustomRingChart(tones.tone3AvgScore, QStringLiteral("第三声"), QColor(0xE18CF6)),
            new CustomRingChart(tones.tone4AvgScore, QStringLiteral("第四声"), QColor(0xB38CF6))};
}

CustomRingChart::CustomRingChart(double score, const QString& label, const QColor& color,
                                 QWidget* parent)
    : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(20));
    // The chart has to exist before the side is worked out, since the side depends on its outer
    // radius.
    chart_ = new SectorRingChart(sections(score, color), setWidth(24));
    // The sectors reach past the 50 x 50 box; the widget holds all of them so none is clipped.
    const int side = qMax(setWidthPx(50), qCeil(2 * chart_->outerRadius()));
    chart_->setFixedSize(side, side);
    auto* stack = new QGridLayout;
    stack->setContentsMargins(0, 0, 0, 0);
    // Chart and text share cell (0, 0); the text is added second and so lies on top.
    stack->addWidget(chart_, 0, 0, Qt::AlignCenter);
    stack->addWidget(CustomText::styled(centerText(score), font_config::kBoldWeight, 11,
                                        KXTheme::kBaseTextColor),
                     0, 0, Qt::AlignCenter);
    column->addLayout(stack);
    column->addWidget(
        CustomText::styled(label, font_config::kNormalWeight, 11, KXTheme::kBaseTextColor), 0,
        Qt::AlignHCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}
