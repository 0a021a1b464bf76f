/*
 * Lays out and paints a read passage by hand, without child widgets. The constructor cuts the
 * article's items into lines, and arrange turns those lines into rectangles for a given width.
 * Both heightForWidth and paintEvent go through arrange, so the height reported to the layout and
 * the painted rows agree for the same width and pinyin setting.
 */
#include "new/widgets/word_widget.h"

#include <QFontMetricsF>
#include <QPainter>

#include "config/font_config.h"
#include "widget/text/common_text_style.h"
#include "widget/text/term_colors.h"

namespace new_widgets {
namespace {

constexpr qreal kIndent = 40;
constexpr qreal kRowGap = 2;
constexpr qreal kItemSpacing = 8;
constexpr qreal kInset = 10;
constexpr qreal kBelowItem = 2;


QFont pinyinFont() {
    return CommonTextStyle::fontOf(font_config::normal12());
}

QFont wordFont() {
    return CommonTextStyle::fontOf(font_config::normal16());
}

}  // namespace

WordWidget::WordWidget(TestWordResultModel result, QWidget* parent) : QWidget(parent) {
    const bool any = !result.wordResult.empty() || !result.termResult.empty() ||
                     !result.articleResult.empty() || !result.topicResult.empty();
    if (any) {
        lines_ = splitArticleIntoLines(result.articleResult);
    }
}

std::vector<WordWidget::Line> WordWidget::splitArticleIntoLines(const std::vector<Item>& items) {
    // Starting with one empty line keeps back() valid when the first item is not a "#".
    std::vector<Line> lines(1);
    for (const Item& item : items) {
        if (item.word == u"#") {
            Item indent;
            indent.word = QStringLiteral("*");
            lines.push_back({indent});
        } else {
            lines.back().push_back(item);
        }
    }
    // A passage that opens with "#" leaves the starting line empty, as does an empty passage;
    // without this it would take up a blank row.
    std::erase_if(lines, [](const Line& line) { return line.empty(); });
    return lines;
}

// 0 is the plain text colour and 1 the flawed one; other values, negative ones too, fall to the
// wrong colour.
QColor WordWidget::colorOf(int64_t mark) {
    if (mark == 0) {
        return term_colors::kText;
    }
    return mark == 1 ? term_colors::kFlawed : term_colors::kWrong;
}

bool WordWidget::isIndent(const Item& item) {
    // The pinyin test tells the indent item from a "*" that comes with a reading.
    return item.word == u"*" && item.pinyin.isEmpty();
}

void WordWidget::showPinyin(bool value) {
    showPinyin_ = value;
    // The item height depends on the pinyin, so the layout has to ask for the height again; a
    // repaint alone would keep the old one.
    updateGeometry();
    update();
}

// The results point into lines_, which is set in the constructor and not changed later, so the
// pointers hold while the widget lives.
std::vector<WordWidget::Placed> WordWidget::arrange(int width, int* height) const {
    const QFontMetricsF pinyin(pinyinFont());
    const QFontMetricsF word(wordFont());
    const qreal itemHeight = (showPinyin_ ? pinyin.height() : 0) + word.height() + kBelowItem;
    const qreal right = width - kInset;
    std::vector<Placed> placed;
    qreal y = 0;
    for (const Line& line : lines_) {
        qreal x = kInset;
        for (const Item& item : line) {
            const qreal itemWidth =
                isIndent(item) ? kIndent
                               : std::max(showPinyin_ ? pinyin.horizontalAdvance(item.pinyin) : 0,
                                          word.horizontalAdvance(item.word));
            // The first test keeps an item wider than the row where it is instead of leaving an
            // empty row above it. At width 100 the limit is 90: items 20 wide start at 10, 38 and
            // 66, and the fourth, due at 94, wraps.
            if (x > kInset && x + itemWidth > right) {
                x = kInset;
                y += itemHeight + kRowGap;
            }
            placed.push_back({&item, QRectF(x, y, itemWidth, itemHeight)});
            x += itemWidth + kItemSpacing;
        }
        // Wrapped rows get kRowGap between them, separate lines do not. With items 30 high, a line
        // of two rows ends at 62 and a following one-row line at 92.
        y += itemHeight;
    }
    *height = int(std::ceil(y));
    return placed;
}

int WordWidget::heightForWidth(int width) const {
    int height = 0;
    arrange(width, &height);
    return height;
}

QSize WordWidget::sizeHint() const {
    return {360, heightForWidth(360)};
}

void WordWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int height = 0;
    const QFontMetricsF pinyin(pinyinFont());
    for (const Placed& placed : arrange(width(), &height)) {
        if (isIndent(*placed.item)) {
            continue;
        }
        painter.setPen(colorOf(placed.item->dye));
        qreal top = placed.area.top();
        if (showPinyin_) {
            painter.setFont(pinyinFont());
            painter.drawText(QRectF(placed.area.left(), top, placed.area.width(), pinyin.height()),
                             Qt::AlignHCenter | Qt::TextDontClip, placed.item->pinyin);
            top += pinyin.height();
        }
        painter.setFont(wordFont());
        painter.drawText(
            QRectF(placed.area.left(), top, placed.area.width(), placed.area.bottom() - top),
            Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, placed.item->word);
    }
}

}  // namespace new_widgets
