/*
 * Draws a sentence character by character with pinyin above, wrapping it to the widget's width.
 * setSentence() stores the inputs, derives the fonts and row heights, and has buildCells() pair
 * each character with its syllable and colour and measure it. arrange() then turns those cell
 * widths into boxes for a given width. heightForWidth() and sizeHint() call it for trial widths,
 * while painting goes through cellRects(), which keeps the boxes of the current width. New cells
 * therefore have to reset that cache.
 */
#include "page/sentence_800/widgets/sentence_display.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include "config/size_extension.h"
#include "network/sentence_800/sentence_models.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

constexpr qreal kDisplayPinyinRowFactor = 1.4;
constexpr qreal kDisplayDefaultPinyinSize = 16;
// Absorbs the rounding of a width that was computed to hold a line exactly.
constexpr qreal kDisplayFitTolerance = 1e-6;

QFont displayFontOf(const QVariantMap& style) {
    return CustomText::commonStyleOf(QString(), style, CustomText::Options()).font();
}

// Rounds up, so that a size reported in whole pixels is never smaller than the content.
int displayCeil(qreal value) {
    return static_cast<int>(std::ceil(value));
}

}  // namespace

SentenceDisplay::SentenceDisplay(const QString& pinyin, const QString& sentence, bool showPinyin,
                                 bool alignStart, SentenceDisplayOptions options, QWidget* parent)
    : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setSentence(pinyin, sentence, showPinyin, alignStart, std::move(options));
}

// The order matters: the fonts come from the stored options, and buildCells() measures with those
// fonts, so both must be set before it runs.
void SentenceDisplay::setSentence(const QString& pinyin, const QString& sentence, bool showPinyin,
                                  bool alignStart, SentenceDisplayOptions options) {
    options_ = std::move(options);
    showPinyin_ = showPinyin;
    alignStart_ = alignStart;
    characterFont_ = displayFontOf(options_.characterStyle);
    pinyinFont_ = displayFontOf(options_.pinyinStyle);
    // A font size of 16 gives a row 22.4 high; a style that names no size counts as 16.
    pinyinRowHeight_ =
        kDisplayPinyinRowFactor *
        options_.pinyinStyle.value(font_config::kFontSizeKey, kDisplayDefaultPinyinSize).toReal();
    characterRowHeight_ = QFontMetricsF(characterFont_).height();
    buildCells(pinyin, sentence);
    // No widget has a negative width, so this forces a new layout. Without it, paintEvent() could
    // index the old sentence's boxes with the new sentence's cells.
    laidOutWidth_ = -1;
    updateGeometry();
    update();
}

// Tokens without a letter are dropped so that punctuation doesn't shift the count: "nǐ hǎo , ma"
// gives three tokens, with "ma" at index 2.
QStringList SentenceDisplay::_pinyinTokens(const QString& pinyin) {
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    QStringList tokens;
    for (const QString& piece : pinyin.split(kBlanks)) {
        const QString token = piece.trimmed();
        if (!token.isEmpty() && _isPinyinToken(token)) {
            tokens.append(token);
        }
    }
    return tokens;
}

// One letter is enough, so a syllable with a mark attached, such as "hǎo,", is kept whole.
bool SentenceDisplay::_isPinyinToken(const QString& piece) {
    return std::any_of(piece.begin(), piece.end(), [](QChar unit) {
        const char16_t code = unit.unicode();
        return (code >= u'A' && code <= u'Z') || (code >= u'a' && code <= u'z') ||
               (code >= 0x00C0 && code <= 0x024F);
    });
}

// Pairs by position among the Chinese characters only. For "你好,吗" with "nǐ hǎo , ma", 吗 takes
// token 2 although it is unit 3, and the comma is its own syllable. White space gets a cell with
// an empty pinyin row.
void SentenceDisplay::buildCells(const QString& pinyin, const QString& sentence) {
    const QStringList tokens = _pinyinTokens(pinyin);
    const QFontMetricsF characterMetrics(characterFont_);
    const QFontMetricsF pinyinMetrics(pinyinFont_);
    const QColor ink = QColor::fromRgba(KXTheme::kBaseTextColor);
    const qreal minWidth = SizeExtension::setWidth(options_.minCellWidth);
    const qreal extraWidth = SizeExtension::setWidth(options_.extraCellWidth);
    cells_.clear();
    cells_.reserve(sentence.size());
    // Counts the Chinese characters: it indexes both the syllables and the colours.
    qsizetype chinese = 0;
    for (const QChar unit : sentence) {
        Cell cell;
        cell.unit = QString(unit);
        cell.color = ink;
        cell.pinyinColor = KXTheme::ff203d40With50();
        if (sentence800::isSentenceChineseUnit(unit)) {
            if (chinese < options_.characterColors.size()) {
                cell.color = options_.characterColors[chinese];
                // A character in the base text colour keeps the default pinyin colour; any other
                // colour is carried over to its syllable.
                if (cell.color.rgba() != KXTheme::kBaseTextColor) {
                    cell.pinyinColor = cell.color;
                }
            }
            if (chinese < tokens.size()) {
                cell.syllable = tokens[chinese];
            }
            // Counts even when the colour or syllable list has run out; such a character just
            // keeps the default colour or an empty pinyin row.
            ++chinese;
        } else if (!cell.unit.trimmed().isEmpty()) {
            // Punctuation shows in both rows.
            cell.syllable = cell.unit;
        }
        cell.unitWidth = characterMetrics.horizontalAdvance(cell.unit);
        // Measured also while the pinyin is hidden, so that hiding it keeps the line breaks.
        cell.syllableWidth = pinyinMetrics.horizontalAdvance(cell.syllable);
        // The widest of the three decides: a character of 28, a syllable of 34 and a minimum of 24
        // with 6 extra give 40.
        cell.width = std::max({cell.unitWidth, cell.syllableWidth, minWidth}) + extraWidth;
        cells_.push_back(cell);
    }
}

qreal SentenceDisplay::cellHeight() const {
    return (showPinyin_ ? pinyinRowHeight_ : 0) + characterRowHeight_;
}

// Leaves the cached boxes alone, so a layout can ask for the height at other widths without
// disturbing what is painted. The result holds one box per cell, in the same order.
std::vector<QRectF> SentenceDisplay::arrange(qreal width, qreal* height) const {
    const qreal inset = SizeExtension::setWidth(options_.sideInset);
    const qreal spacing = SizeExtension::setWidth(options_.spacing);
    const qreal runSpacing = SizeExtension::setWidth(options_.runSpacing);
    const qreal available = std::max<qreal>(0, width - 2 * inset);
    // Every cell has the same height, so the cells of a line share their bottom edge.
    const qreal rowHeight = cellHeight();
    std::vector<QRectF> rects;
    rects.reserve(cells_.size());
    std::size_t lineStart = 0;
    qreal x = 0;
    qreal y = 0;
    // Boxes are first placed from x = 0, because a line's width is known only once it is full;
    // this then moves the finished line into place.
    const auto placeLine = [&] {
        if (lineStart == rects.size()) {
            return;
        }
        const qreal used = rects.back().right();
        // With an inset of 24, 300 available and 200 used, a centred line moves by 24 + 50 = 74.
        const qreal shift = alignStart_ ? inset : inset + (available - used) / 2;
        for (std::size_t i = lineStart; i < rects.size(); ++i) {
            rects[i].translate(shift, 0);
        }
    };
    for (const Cell& cell : cells_) {
        // The first cell of a line is placed even if it is too wide, which avoids empty lines and
        // guarantees progress.
        if (rects.size() > lineStart && x + cell.width > available + kDisplayFitTolerance) {
            placeLine();
            lineStart = rects.size();
            x = 0;
            y += rowHeight + runSpacing;
        }
        rects.emplace_back(x, y, cell.width, rowHeight);
        // x already includes the gap before the next cell. placeLine() reads the last box's right
        // edge instead, so the trailing gap doesn't push a centred line off.
        x += cell.width + spacing;
    }
    // The last line has no break after it, so it is moved here.
    placeLine();
    *height = rects.empty() ? 0 : y + rowHeight;
    return rects;
}

const std::vector<QRectF>& SentenceDisplay::cellRects() const {
    if (laidOutWidth_ != width()) {
        laidOutWidth_ = width();
        qreal height = 0;
        cellRects_ = arrange(width(), &height);
    }
    return cellRects_;
}

int SentenceDisplay::heightForWidth(int width) const {
    qreal height = 0;
    arrange(width, &height);
    return displayCeil(height);
}

// Prefers the whole sentence on one line. Three cells of 30 with gaps of 2 and insets of 24 ask
// for 90 + 4 + 48 = 142.
QSize SentenceDisplay::sizeHint() const {
    qreal line = 0;
    for (const Cell& cell : cells_) {
        line += cell.width;
    }
    if (!cells_.empty()) {
        line += SizeExtension::setWidth(options_.spacing) * qreal(cells_.size() - 1);
    }
    const int width = displayCeil(line + 2 * SizeExtension::setWidth(options_.sideInset));
    return {width, heightForWidth(width)};
}

// Wide enough for the widest cell, since a line can break between any two, and one row high.
QSize SentenceDisplay::minimumSizeHint() const {
    qreal widest = 0;
    for (const Cell& cell : cells_) {
        widest = std::max(widest, cell.width);
    }
    const qreal inset = 2 * SizeExtension::setWidth(options_.sideInset);
    return {displayCeil(widest + inset), cells_.empty() ? 0 : displayCeil(cellHeight())};
}

void SentenceDisplay::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const QFontMetricsF characterMetrics(characterFont_);
    const QFontMetricsF pinyinMetrics(pinyinFont_);
    // Centres the font's ascent plus descent in the row: a row of 22.4 with ascent 15 and descent
    // 4 puts the baseline at 1.7 + 15 = 16.7.
    const qreal pinyinBaseline =
        (pinyinRowHeight_ - pinyinMetrics.ascent() - pinyinMetrics.descent()) / 2 +
        pinyinMetrics.ascent();
    const std::vector<QRectF>& rects = cellRects();
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const Cell& cell = cells_[i];
        const QRectF& box = rects[i];
        qreal top = box.top();
        if (showPinyin_) {
            if (!cell.syllable.isEmpty()) {
                painter.setFont(pinyinFont_);
                painter.setPen(cell.pinyinColor);
                painter.drawText(QPointF(box.left() + (box.width() - cell.syllableWidth) / 2,
                                         top + pinyinBaseline),
                                 cell.syllable);
            }
            // Moves down even when the syllable is empty, so that all the characters of a line
            // stay level.
            top += pinyinRowHeight_;
        }
        painter.setFont(characterFont_);
        painter.setPen(cell.color);
        painter.drawText(QPointF(box.left() + (box.width() - cell.unitWidth) / 2,
                                 top + characterMetrics.ascent()),
                         cell.unit);
    }
}
