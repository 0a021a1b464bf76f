/*
 * Draws two fixed-size grids: a row of square cells holding one character each, and a pinyin row
 * on four guide lines with a speaker icon. The constructors turn design sizes into logical pixels
 * and store them. Small geometry methods then derive each rectangle on demand, and both sizeHint
 * and paintEvent read those methods, so the space a widget asks for and what it paints follow from
 * the same numbers. The cross and guide-line painters draw from their own origin, so callers move
 * the painter there first. Taps on the pinyin view go from press to release and then to the stored
 * callback.
 */
#include "widget/bottom_sheet/pinyin_speaker_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/vector_picture.h"

using SizeExtension::sw;

namespace {

constexpr QRgb kWritingGridLineColor = 0xFFE1E4E6;
constexpr QRgb kWritingGridPinyinInk = 0xFF203D40;
// Black at 87 % opacity.
constexpr QRgb kWritingGridCharacterInk = 0xDE000000;
// Used as plain logical pixels, like the room for the lowest line; the icon gap and row padding
// are design units and pass through sw where they are read.
constexpr qreal kWritingGridGuideLineWidth = 0.5;
constexpr qreal kWritingGridIconGap = 6;
constexpr qreal kWritingGridRowPadding = 4;
// Room under the area for the lowest guide line, which lies 3 below it.
constexpr qreal kWritingGridLowestLineRoom = 4;
const QString kWritingGridSpeakerIcon =
    QStringLiteral("assets/image/windows/xjstudy_ic_polyphone_n.png");

// Font sizes carry the extra kFontScale factor, which the cell and icon sizes converted by sw do
// not.
qreal writingGridFontPixels(qreal designSize) {
    return SizeExtension::setWidth(designSize * SizeExtension::kFontScale);
}

// Draws `text` on one line of `box`'s height (line height 1.0), centred and scaled down to
// the box's width when it is wider.
void drawWritingGridText(QPainter& painter, const QRectF& box, const QString& text,
                         const QFont& font, const QColor& color) {
    const QFontMetricsF metrics(font);
    const qreal width = metrics.horizontalAdvance(text);
    // Text 60 wide in a box 40 wide is drawn at two thirds of its size in both directions;
    // narrower text keeps its size and is never enlarged.
    const qreal scale = width > box.width() && width > 0 ? box.width() / width : 1.0;
    painter.save();
    painter.setFont(font);
    painter.setPen(color);
    // The origin moves to the box's centre before scaling, so the text shrinks around that centre
    // and the offsets below can use unscaled measures.
    painter.translate(box.center());
    painter.scale(scale, scale);
    // With ascent 16 and descent 4 the baseline lies 6 below the centre, so the glyph band runs
    // from -10 to 10.
    const qreal baseline = (metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(-width / 2, baseline), text);
    painter.restore();
}

// A plain speaker: the box and cone with two sound waves.
void paintWritingGridSpeaker(QPainter& painter, const QRectF& box) {
    painter.save();
    painter.translate(box.topLeft());
    // The symbol is laid out on a 24 by 24 field; a box that is not square stretches it.
    painter.scale(box.width() / 24, box.height() / 24);
    const QColor ink = QColor::fromRgba(kWritingGridPinyinInk);
    QPainterPath cone;
    cone.moveTo(4, 9.5);
    cone.lineTo(7.5, 9.5);
    cone.lineTo(12, 6);
    cone.lineTo(12, 18);
    cone.lineTo(7.5, 14.5);
    cone.lineTo(4, 14.5);
    cone.closeSubpath();
    painter.fillPath(cone, ink);
    QPen waves(ink, 1.6, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(waves);
    painter.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree from three o'clock, so -60 with a span of 120
    // opens each wave evenly to the right.
    painter.drawArc(QRectF(11, 9, 6, 6), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(10, 6.5, 10, 11), -60 * 16, 120 * 16);
    painter.restore();
}

}  // namespace

QColor resolveTextColor(const std::optional<std::vector<QColor>>& colors, int position,
                        const QColor& fallback) {
    // The optional is tested first because the size check dereferences it.
    if (colors && position >= 0 && static_cast<std::size_t>(position) < colors->size()) {
        return (*colors)[static_cast<std::size_t>(position)];
    }
    return fallback;
}

std::vector<QLineF> _DashCrossPainter::dashes(QPointF start, QPointF end) {
    const QLineF line(start, end);
    const qreal length = line.length();
    // Written as a negation so that a NaN length is caught too; it would otherwise reach the
    // conversion to int below.
    if (!(length > 0)) {
        return {};
    }
    // The periods stretch to fill the line: a length of 25 gives two of 12.5, drawn from 0 to 6.25
    // and from 12.5 to 18.75.
    const int periods = static_cast<int>(std::floor(length / 10));
    std::vector<QLineF> drawn;
    for (int k = 0; k < periods; ++k) {
        drawn.emplace_back(line.pointAt(qreal(k) / periods), line.pointAt((k + 0.5) / periods));
    }
    return drawn;
}

// The horizontal dashes come first, then the vertical ones; a 40 by 40 cell yields four of each.
std::vector<QLineF> _DashCrossPainter::dashes(QSizeF size) const {
    const qreal w = size.width();
    const qreal h = size.height();
    std::vector<QLineF> drawn = dashes(QPointF(0, h / 2), QPointF(w, h / 2));
    const std::vector<QLineF> down = dashes(QPointF(w / 2, 0), QPointF(w / 2, h));
    drawn.insert(drawn.end(), down.begin(), down.end());
    return drawn;
}

void _DashCrossPainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(kWritingGridLineColor), lineWidth_));
    for (const QLineF& dash : dashes(size)) {
        painter.drawLine(dash);
    }
    painter.restore();
}

std::vector<qreal> _LinePainter::lineYs(QSizeF size) {
    std::vector<qreal> ys;
    for (int k = 0; k < 4; ++k) {
        ys.push_back(k * (size.height() / 3 + 1));
    }
    return ys;
}

void _LinePainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(kWritingGridLineColor), kWritingGridGuideLineWidth));
    for (const qreal y : lineYs(size)) {
        painter.drawLine(QPointF(0, y), QPointF(size.width(), y));
    }
    painter.restore();
}

BorderTextView::BorderTextView(QString text, qreal cellSize, qreal cornerRadius, qreal lineWidth,
                               std::optional<std::vector<QColor>> textColors, qreal fontSize,
                               QWidget* parent)
    : QWidget(parent),
      text_(std::move(text)),
      cellSize_(sw(cellSize)),
      cornerRadius_(sw(cornerRadius)),
      lineWidth_(sw(lineWidth)),
      textColors_(std::move(textColors)),
      fontSize_(writingGridFontPixels(fontSize)) {
    // Cells are painted from the left edge at a fixed size, so layouts must hold the widget at its
    // sizeHint rather than stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QRectF BorderTextView::cellRect(int index) const {
    return {index * cellSize_, 0, cellSize_, cellSize_};
}

// In a word of three, cell 0 rounds its left corners, cell 2 its right ones, and cell 1 sets none,
// so neighbours meet along straight edges.
BorderRadius BorderTextView::cellCorners(int index) const {
    const qreal r = cornerRadius_;
    if (cellCount() == 1) {
        return BorderRadius::circular(r);
    }
    BorderRadius corners;
    if (index == 0) {
        corners.topLeft = r;
        corners.bottomLeft = r;
    }
    if (index == cellCount() - 1) {
        corners.topRight = r;
        corners.bottomRight = r;
    }
    return corners;
}

QColor BorderTextView::textColorAt(int index) const {
    return resolveTextColor(textColors_, index, QColor::fromRgba(kWritingGridCharacterInk));
}

QSize BorderTextView::sizeHint() const {
    // Without this an empty word would still ask for the height of one cell.
    if (text_.isEmpty()) {
        return {0, 0};
    }
    // Rounded up so that a fractional edge is not cut: three cells of 20.5 ask for 62.
    return {static_cast<int>(std::ceil(cellCount() * cellSize_)),
            static_cast<int>(std::ceil(cellSize_))};
}

void BorderTextView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont font = font_config::font({}, fontSize_, font_config::kNormalWeight);
    const _DashCrossPainter cross = crossPainter();
    for (int i = 0; i < cellCount(); ++i) {
        const QRectF cell = cellRect(i);
        BoxDecoration border;
        border.borderColor = QColor::fromRgba(kWritingGridLineColor);
        border.borderWidth = lineWidth_;
        border.borderRadius = cellCorners(i);
        border.paint(painter, cell);
        painter.save();
        // The cross is drawn from (0, 0), while the text below takes the cell in widget
        // coordinates, hence the restore between them. The character comes last and lies over the
        // lines.
        painter.translate(cell.topLeft());
        cross.paint(painter, cell.size());
        painter.restore();
        drawWritingGridText(painter, cell, QString(text_.at(i)), font, textColorAt(i));
    }
}

// Commas separate the syllables in `pinyin`: "ni,hao" makes two cells. The colour list is indexed
// by syllable, so a single one takes entry 0.
PinyinSpeakerView::PinyinSpeakerView(QString pinyin, qreal fontSize,
                                     std::optional<std::vector<QColor>> textColors, qreal iconSize,
                                     qreal cellWidth, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent),
      pinyin_(std::move(pinyin)),
      fontSize_(writingGridFontPixels(fontSize)),
      textColors_(std::move(textColors)),
      iconSize_(sw(iconSize)),
      cellWidth_(sw(cellWidth)),
      onTap_(std::move(onTap)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Measuring and painting share this font, so the width reserved for a single syllable matches the
// text drawn in it.
QFont PinyinSpeakerView::textFont() const {
    return font_config::font({}, fontSize_, font_config::kNormalWeight);
}

qreal PinyinSpeakerView::textWidth(const QString& text) const {
    return QFontMetricsF(textFont()).horizontalAdvance(text);
}

qreal PinyinSpeakerView::padX() const {
    return sw(kWritingGridRowPadding);
}

// Tied to the font size: a font of 24 gets 6 above and below, which makes a row of cells 36 high.
qreal PinyinSpeakerView::padY() const {
    return fontSize_ / 4;
}

// Equals the distance iconRect puts the icon beyond the row: an icon of 20 with a gap of 6 gives
// 13, so the icon's right edge meets the view's.
qreal PinyinSpeakerView::overhang() const {
    return inCells() ? (iconSize_ + sw(kWritingGridIconGap)) / 2 : 0;
}

QColor PinyinSpeakerView::textColorAt(int index) const {
    return resolveTextColor(textColors_, index, QColor::fromRgba(kWritingGridPinyinInk));
}

// Three cells of 40 with a padding of 4 make a row 128 wide, shifted right by the overhang. An
// empty pinyin splits into one empty syllable, so it takes the second branch and still leaves room
// for the icon.
QRectF PinyinSpeakerView::rowRect() const {
    if (inCells()) {
        const qreal width = syllables().size() * cellWidth_ + 2 * padX();
        return {overhang(), 0, width, fontSize_ + 2 * padY()};
    }
    const qreal width = textWidth(pinyin_) + sw(kWritingGridIconGap) + iconSize_ + 2 * padX();
    return {0, 0, width, std::max(fontSize_, iconSize_) + 2 * padY()};
}

QRectF PinyinSpeakerView::syllableRect(int index) const {
    const QRectF row = rowRect();
    if (inCells()) {
        return {row.left() + padX() + index * cellWidth_, padY(), cellWidth_, fontSize_};
    }
    // The content is as high as the larger of font and icon; with an icon of 30 and a font of 24
    // the text moves down by 3 to stay centred.
    const qreal content = row.height() - 2 * padY();
    return {padX(), padY() + (content - fontSize_) / 2, textWidth(pinyin_), fontSize_};
}

QRectF PinyinSpeakerView::iconRect() const {
    const QRectF row = rowRect();
    const qreal top = row.top() + (row.height() - iconSize_) / 2;
    if (inCells()) {
        // For a row ending at 141, an icon of 20 and a gap of 6 this gives 154, so the icon spans
        // 134 to 154 across the row's edge.
        const qreal right = row.right() + (iconSize_ + sw(kWritingGridIconGap)) / 2;
        return {right - iconSize_, top, iconSize_, iconSize_};
    }
    return {syllableRect(0).right() + sw(kWritingGridIconGap), top, iconSize_, iconSize_};
}

// Makes the same check as paintIcon, so the answer agrees with what is painted.
bool PinyinSpeakerView::hasIconPicture() const {
    return VectorPicture::fromFile(assetResourcePath(kWritingGridSpeakerIcon)).isValid();
}

QSize PinyinSpeakerView::sizeHint() const {
    const QRectF row = rowRect();
    // The overhang counts on both sides although the icon uses only the right one. The extra
    // height covers the lowest guide line, which ends 3.25 below the row.
    return {static_cast<int>(std::ceil(row.width() + 2 * overhang())),
            static_cast<int>(std::ceil(row.height() + kWritingGridLowestLineRoom))};
}

void PinyinSpeakerView::paintIcon(QPainter& painter) const {
    const VectorPicture picture =
        VectorPicture::fromFile(assetResourcePath(kWritingGridSpeakerIcon));
    if (picture.isValid()) {
        picture.render(&painter, iconRect());
        return;
    }
    paintWritingGridSpeaker(painter, iconRect());
}

void PinyinSpeakerView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF row = rowRect();
    painter.save();
    painter.translate(row.topLeft());
    // Guide lines go down first so that the syllables and the icon lie over them.
    _LinePainter().paint(painter, row.size());
    painter.restore();
    const QFont font = textFont();
    if (inCells()) {
        const QStringList parts = syllables();
        for (int i = 0; i < parts.size(); ++i) {
            drawWritingGridText(painter, syllableRect(i), parts[i], font, textColorAt(i));
        }
    } else {
        drawWritingGridText(painter, syllableRect(0), pinyin_, font, textColorAt(0));
    }
    paintIcon(painter);
}

void PinyinSpeakerView::mousePressEvent(QMouseEvent* event) {
    // A press with another button clears the flag, so only a left press can lead to a tap.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void PinyinSpeakerView::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the view cancels the tap; the area tested is the whole widget, including
    // the free space around the row.
    const bool tapped = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (tapped && onTap_) {
        onTap_();
    }
}
