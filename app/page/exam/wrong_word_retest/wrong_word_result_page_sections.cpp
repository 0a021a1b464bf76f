/*
 * Builds the cards of the result screen as free functions that keep no state: counts and word
 * lists go in, a widget without a parent comes out, and the caller's layout takes it over. Three
 * functions work without widgets and settle what is shown, namely the heading, the share of the
 * gauge and the words that count as newly corrected. The card builders combine these with the
 * small helpers of the unnamed namespace, which set the common look.
 */
#include "page/exam/wrong_word_retest/wrong_word_result_page_sections.h"

#include <memory>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "theme/kx_theme.h"
#include "widget/dashed_line.h"
#include "widget/progress_bar/custom_arc_progress.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kWwrInk = KXTheme::kBaseTextColor;
constexpr QRgb kWwrInkLight = 0x80203D40;
// These two colour the legend dots. The word grid is given no colour from here, so changing them
// alone would leave legend and words out of step.
constexpr QRgb kWwrOrange = 0xFFFF9F1A;
constexpr QRgb kWwrRed = 0xFFFF5252;
constexpr qreal kWwrArcRadius = 80;
constexpr qreal kWwrArcStroke = 14;

// The card comes with a QVBoxLayout already installed. The section builders cast card->layout()
// back to that type without a check, so another layout type here would break them.
DecoratedBox* wwrCard() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(12));
    auto* card = new DecoratedBox(look);
    auto* column = new QVBoxLayout(card);
    const int pad = qRound(setWidth(16));
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(qRound(setWidth(12)));
    return card;
}

CustomText* wwrText(const QString& text, int weight, qreal size, QRgb color,
                    Qt::Alignment alignment = Qt::AlignLeft) {
    CustomText::Options options;
    // fromRgba keeps the alpha byte, which kWwrInkLight needs for its half transparency (0x80);
    // building a QColor directly from the number would make it opaque.
    options.color = QColor::fromRgba(color);
    options.alignment = alignment;
    // Long text wraps and is not cut off, so a label may grow in height.
    options.softWrap = true;
    options.ellipsis = false;
    return new CustomText(text, font_config::textStyle(weight, size), options);
}

QWidget* wwrEmptyView(const QString& text) {
    auto* view = new QWidget;
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, qRound(setWidth(8)), 0, qRound(setWidth(8)));
    column->setSpacing(qRound(setWidth(8)));
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png"),
                      setWidth(120), setWidth(90)),
        0, Qt::AlignHCenter);
    column->addWidget(wwrText(text, font_config::kNormalWeight, 13, kWwrInkLight, Qt::AlignHCenter),
                      0, Qt::AlignHCenter);
    return view;
}

QWidget* wwrWordGrid(const std::vector<DyeWordPin>& words) {
    ChartWord::Options options;
    for (const DyeWordPin& pin : WwrUtils::getParsedErDwpList(words)) {
        // The grid receives its own copies of the parsed pins, so it does not depend on the
        // caller's vector staying alive.
        options.dyeWordPins.push_back(std::make_shared<DyeWordPin>(pin));
    }
    options.type = QStringLiteral("错字重测");
    options.isShowDye = true;
    options.isShowWordDialog = false;
    return new ChartWord(std::move(options));
}

QWidget* _buildWordItemCount(int64_t count, const QString& label) {
    auto* item = new QWidget;
    auto* column = new QVBoxLayout(item);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(qRound(setWidth(2)));
    column->addWidget(
        wwrText(QString::number(count), font_config::kBoldWeight, 18, kWwrInk, Qt::AlignHCenter), 0,
        Qt::AlignHCenter);
    column->addWidget(
        wwrText(label, font_config::kNormalWeight, 12, kWwrInkLight, Qt::AlignHCenter), 0,
        Qt::AlignHCenter);
    return item;
}

QWidget* wwrLegendDot(QRgb color, const QString& label) {
    auto* legend = new QWidget;
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(4)));
    const qreal side = setWidth(8);
    BoxDecoration look;
    look.color = QColor::fromRgba(color);
    // A radius of half the side turns the square box into a round dot.
    look.borderRadius = BorderRadius::circular(side / 2);
    auto* dot = new DecoratedBox(look);
    dot->setFixedSize(qRound(side), qRound(side));
    row->addWidget(dot, 0, Qt::AlignVCenter);
    row->addWidget(wwrText(label, font_config::kNormalWeight, 12, kWwrInkLight), 0,
                   Qt::AlignVCenter);
    return legend;
}

// The gauge's upper half, with the remaining count and its label in its hollow.
QWidget* wwrGauge(int64_t remaining, double share) {
    const qreal radius = setWidth(kWwrArcRadius);
    const qreal stroke = setWidth(kWwrArcStroke);
    auto* gauge = new QWidget;
    // The widget is shorter than the arc inside it. Before scaling, radius 80 and stroke 14 make
    // it 160 wide and 94 high, while the arc is laid out at 160 by 160. Qt clips a child at its
    // parent's edge, so the lower 66 stay hidden.
    gauge->setFixedSize(qRound(radius * 2), qRound(radius + stroke));
    CustomArcProgress::Options arcOptions;
    arcOptions.progress = share;
    arcOptions.radius = radius;
    arcOptions.strokeWidth = stroke;
    auto* arc = new AnimatedCustomArcProgress(arcOptions, nullptr, gauge);
    arc->setObjectName(QStringLiteral("wrongWordResultArc"));
    arc->setGeometry(0, 0, qRound(radius * 2), qRound(radius * 2));
    // Created after the arc, so it is stacked above it and the figures are not painted over.
    auto* hollow = new QWidget(gauge);
    auto* column = new QVBoxLayout(hollow);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The stretch pushes the number and its label down to the open end of the half circle, where
    // the hollow is widest.
    column->addStretch(1);
    column->addWidget(wwrText(QString::number(remaining), font_config::kBoldWeight, 34, kWwrInk,
                              Qt::AlignHCenter),
                      0, Qt::AlignHCenter);
    column->addWidget(wwrText(QStringLiteral("剩余错字"), font_config::kNormalWeight, 12,
                              kWwrInkLight, Qt::AlignHCenter),
                      0, Qt::AlignHCenter);
    // In the same unscaled numbers this is x 14, y 14, width 132 and height 80, so it ends at 94,
    // exactly the bottom of the gauge. The gauge has a fixed size, which is why setting the
    // geometry once is enough.
    hollow->setGeometry(qRound(stroke), qRound(stroke), qRound(radius * 2 - 2 * stroke),
                        qRound(radius));
    return gauge;
}

}  // namespace

namespace wrong_word_result_sections {

QString cardHeading(int64_t remaining, int64_t corrected) {
    // This check has to come first: with nothing remaining the set is finished, even if this test
    // corrected 0 words. With 4 remaining, a corrected count of 0 gives the second text and 2
    // gives the last one with its number.
    if (remaining == 0) {
        return QStringLiteral("恭喜你，错字全部被消灭！");
    }
    if (corrected < 1) {
        return QStringLiteral("很遗憾，本次训练未能消灭错字");
    }
    return QStringLiteral("恭喜你，本次消灭错字") + QString::number(corrected) +
           QStringLiteral("个");
}

double correctedShare(int64_t remaining, int64_t corrected) {
    const int64_t all = remaining + corrected;
    // With 6 remaining and 2 corrected the share is 2 / 8 = 0.25; the casts prevent an integer
    // division, which would give 0. When both are 0 the gauge is full, in line with the heading,
    // and the division by zero is avoided.
    return all == 0 ? 1.0 : double(corrected) / double(all);
}

std::vector<DyeWordPin> shownCorrectWords(const std::vector<DyeWordPin>& correctList,
                                          int64_t currentCorrectCount) {
    // A count larger than the list yields no words instead of a partial list, and it keeps the
    // iterator below from moving in front of begin().
    if (currentCorrectCount <= 0 || correctList.empty() ||
        int64_t(correctList.size()) < currentCorrectCount) {
        return {};
    }
    // Takes the words from the end, which relies on the latest corrections standing last. For a
    // list of 5 and a count of 2 these are the fourth and fifth words, in their stored order.
    return {correctList.end() - currentCorrectCount, correctList.end()};
}

QWidget* _buildCardInfo(int64_t remaining, int64_t corrected) {
    DecoratedBox* card = wwrCard();
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addWidget(wwrText(cardHeading(remaining, corrected), font_config::kBoldWeight, 17,
                              kWwrInk, Qt::AlignHCenter),
                      0, Qt::AlignHCenter);
    column->addWidget(wwrGauge(remaining, correctedShare(remaining, corrected)), 0,
                      Qt::AlignHCenter);
    column->addWidget(new DashedLine(1));
    auto* counts = new QWidget;
    auto* row = new QHBoxLayout(counts);
    row->setContentsMargins(0, 0, 0, 0);
    // The total is the sum of the two arguments, so 6 remaining and 2 corrected show as 8, 2 and
    // 6. Words in the set's correct list beyond `corrected` are not part of it.
    row->addWidget(_buildWordItemCount(remaining + corrected, QStringLiteral("全部错字")), 1);
    row->addWidget(_buildWordItemCount(corrected, QStringLiteral("本次消灭")), 1);
    row->addWidget(_buildWordItemCount(remaining, QStringLiteral("剩余错字")), 1);
    column->addWidget(counts);
    return card;
}

QWidget* _buildCurrentCorrectWordView(const std::vector<DyeWordPin>& shownWords) {
    DecoratedBox* card = wwrCard();
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    // The heading counts the words passed in, so it agrees with the list behind the grid; an empty
    // list gives 0 and the empty view.
    column->addWidget(wwrText(QStringLiteral("消灭错字词数  ") +
                                  QString::number(shownWords.size()) + QStringLiteral("个"),
                              font_config::kBoldWeight, 15, kWwrInk));
    column->addWidget(shownWords.empty()
                          ? wwrEmptyView(QStringLiteral("很遗憾，本次训练没有消灭字词"))
                          : wwrWordGrid(shownWords));
    return card;
}

QWidget* _buildWrongWordView(int64_t remaining, const std::vector<DyeWordPin>& remainingWords) {
    DecoratedBox* card = wwrCard();
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    auto* heading = new QWidget;
    auto* row = new QHBoxLayout(heading);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(qRound(setWidth(12)));
    row->addWidget(
        wwrText(QStringLiteral("剩余错字  ") + QString::number(remaining) + QStringLiteral("个"),
                font_config::kBoldWeight, 15, kWwrInk),
        1);
    row->addWidget(wwrLegendDot(kWwrOrange, QStringLiteral("不准")));
    row->addWidget(wwrLegendDot(kWwrRed, QStringLiteral("错读/漏读")));
    column->addWidget(heading);
    // The count decides here, not the list. If 3 words remain but their list could not be read,
    // the card shows an empty grid and does not claim that all words are eliminated.
    column->addWidget(remaining < 1 ? wwrEmptyView(QStringLiteral("恭喜你，错字已全部被消灭"))
                                    : wwrWordGrid(remainingWords));
    return card;
}

QWidget* _buildBottomTips() {
    return wwrText(QStringLiteral("-再接再厉，持之以恒-"), font_config::kNormalWeight, 12,
                   kWwrInkLight, Qt::AlignHCenter);
}

}  // namespace wrong_word_result_sections
