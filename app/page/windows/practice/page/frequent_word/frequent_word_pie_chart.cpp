/*
 * Turns a list of slices into a ring and a matching legend, placed side by side and centred in a
 * row of fixed height. The two factories choose caption, colours and shares from the word model
 * and hand them to one constructor, which feeds the same slice order to both the ring and the
 * legend. The chart holds no reference to the model: a changed model needs a new chart.
 */
#include "page/windows/practice/page/frequent_word/frequent_word_pie_chart.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "new/model/frequent_word_model.h"
#include "theme/kx_theme.h"
#include "widget/chart/frequent_word_ring_chart.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kRingWidth = 20;
constexpr qreal kLegendGap = 28;
constexpr qreal kLegendWidth = 150;
constexpr qreal kSwatch = 8;

// An empty whole gives 0 instead of dividing by zero, which would yield NaN. For example 3 of 12
// gives 0.25, and 0 of 0 gives 0.0.
double shareOf(size_t part, size_t whole) {
    return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole);
}

int sizeOf(const std::vector<TestWord>& words) {
    return static_cast<int>(words.size());
}

}  // namespace

FrequentWordPieChart::FrequentWordPieChart(MediaScheduler& clock, const QString& caption, int count,
                                           const std::vector<PieSlice>& slices, QWidget* parent)
    : QWidget(parent) {
    // Colours and shares go to the ring as two parallel lists, so both are filled in the same
    // pass; entry i of one belongs to entry i of the other.
    FrequentWordRingChart::Look look;
    FrequentWordRingChart::Shares shares;
    for (const PieSlice& slice : slices) {
        look.colors.push_back(slice.color);
        shares.push_back(slice.share);
    }
    look.caption = caption;
    // The radius runs to the middle of the stroke: (100 - 20) / 2 = 40, and half the stroke adds
    // 10, so the outer edge lies at 50, half the ring's height. Being functions, radius and stroke
    // width are scaled when they are called, not once here.
    look.radius = [] { return setWidth((kRingHeight - kRingWidth) / 2); };
    look.strokeWidth = [] { return setWidth(kRingWidth); };
    look.countFontSize = 18;
    look.captionFontSize = 10;
    look.emptyColor = kEmptyColor;
    ring_ = new FrequentWordRingChart(clock, std::move(look));
    ring_->setFixedWidth(setWidthPx(kRingHeight));
    ring_->setCount(count);
    ring_->setShares(shares);

    auto* legend = new QWidget;
    legend->setFixedWidth(setWidthPx(kLegendWidth));
    auto* rows = new QVBoxLayout(legend);
    rows->setContentsMargins(0, 0, 0, 0);
    // Five rows fit beside the ring without squeezing their letters.
    rows->setSpacing(setWidthPx(2));
    // This stretch and its twin after the loop centre the rows vertically, so two slices sit in
    // the middle of the ring's height just as five do.
    rows->addStretch(1);
    for (const PieSlice& slice : slices) {
        // pieLegend returns the whole row and hands back its count label through the pointer; the
        // label is kept so that legendCounts can read it later.
        CustomText* shown = nullptr;
        rows->addWidget(pieLegend(slice, &shown));
        counts_.append(shown);
    }
    rows->addStretch(1);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kLegendGap));
    row->addStretch(1);
    row->addWidget(ring_, 0, Qt::AlignVCenter);
    row->addWidget(legend, 0, Qt::AlignVCenter);
    row->addStretch(1);
    setFixedHeight(setWidthPx(kRingHeight));
}

FrequentWordPieChart* FrequentWordPieChart::pieChartFrequent(MediaScheduler& clock,
                                                             const FrequentWordModel& words) {
    // The ratios are taken from the model as they stand, while the counts are list sizes. The
    // number in the hole is the size of testWords, not a sum over the five groups.
    return new FrequentWordPieChart(
        clock, QStringLiteral("常错字词"), sizeOf(words.testWords),
        {{QStringLiteral("平翘舌"), 0xFF87CBFF, words.flatTongueRatio,
          sizeOf(words.flatTongueWords)},
         {QStringLiteral("前后鼻音"), 0xFF87A8FF, words.noseWordsRatio, sizeOf(words.noseWords)},
         {QStringLiteral("nl/hf"), 0xFFBC88FF, words.nlhfWordsRatio, sizeOf(words.nlhfWords)},
         {QStringLiteral("jqx"), 0xFFFF9DCE, words.jqxWordsRatio, sizeOf(words.jqxWords)},
         {QStringLiteral("其他"), 0xFF85EDFF, words.otherWordsRatio, sizeOf(words.otherWords)}});
}

FrequentWordPieChart* FrequentWordPieChart::pieChartCollect(MediaScheduler& clock,
                                                            const FrequentWordModel& words) {
    // The shares are worked out here from the list sizes: 30 single words among 40 collected give
    // 0.75.
    const size_t all = words.collectAll.size();
    return new FrequentWordPieChart(
        clock, QStringLiteral("收藏字词"), sizeOf(words.collectAll),
        {{QStringLiteral("单音节"), 0xFFFFCA6B, shareOf(words.collectWords.size(), all),
          sizeOf(words.collectWords)},
         {QStringLiteral("多音节"), 0xFFADA8FF, shareOf(words.collectTerms.size(), all),
          sizeOf(words.collectTerms)}});
}

QStringList FrequentWordPieChart::legendCounts() const {
    QStringList shown;
    for (const CustomText* count : counts_) {
        // Reads the text on show, so an entry carries its unit, as in "12个", and is not a bare
        // number.
        shown << count->span().text;
    }
    return shown;
}

// `count` is written without a check and must point to a variable of the caller. The label it
// receives belongs to the returned row and goes with it.
QWidget* FrequentWordPieChart::pieLegend(const PieSlice& slice, CustomText** count) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(setWidthPx(6));
    BoxDecoration swatch;
    swatch.color = QColor::fromRgba(slice.color);
    swatch.borderRadius = BorderRadius::circular(setWidth(2));
    auto* mark = new DecoratedBox(swatch);
    mark->setFixedSize(setWidthPx(kSwatch), setWidthPx(kSwatch));
    line->addWidget(mark, 0, Qt::AlignVCenter);
    line->addWidget(CustomText::styled(slice.label, font_config::kNormalWeight, 12,
                                       KXTheme::ff203d40With75().rgba()),
                    0, Qt::AlignVCenter);
    // Takes up the spare width, so the counts line up at the right edge whatever the length of the
    // labels.
    line->addStretch(1);
    *count = CustomText::styled(QString::number(slice.count) + QStringLiteral("个"),
                                font_config::kNormalWeight, 12, KXTheme::kBaseTextColor);
    line->addWidget(*count, 0, Qt::AlignVCenter);
    return row;
}
