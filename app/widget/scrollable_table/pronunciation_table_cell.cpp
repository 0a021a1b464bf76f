/*
 * Draws the cells of the pronunciation table and reports clicks on them. A cell paints its
 * background, border and text directly, choosing colours from its fixed kind and its active flag,
 * while the corner is put together from a decorated box and an image. Both take their size from
 * the same two functions, which keeps rows and columns aligned.
 */
#include "widget/scrollable_table/pronunciation_table_cell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/click_debounce.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/common_text_style.h"

using SizeExtension::sw;

namespace {

constexpr QRgb kTableAccent = 0xFF2BC5D6;
constexpr QRgb kTableHeadingBorder = 0xFFF3FBFC;

// Replaces the accent's alpha, so 0.1 gives a faint tint and 1 the solid colour.
QColor tableAccent(qreal opacity) {
    QColor color = QColor::fromRgba(kTableAccent);
    color.setAlphaF(float(opacity));
    return color;
}

}  // namespace

int PronunciationTableCell::cellWidth() {
    return qRound(sw(52));
}

int PronunciationTableCell::cellHeight() {
    return qRound(sw(38));
}

QWidget* PronunciationTableCell::corner() {
    BoxDecoration decoration;
    decoration.color = tableAccent(0.1);
    decoration.borderColor = QColor::fromRgba(kTableHeadingBorder);
    decoration.borderWidth = 1;
    auto* corner = new DecoratedBox(decoration);
    corner->setFixedSize(cellWidth(), cellHeight());
    auto* inside = new QVBoxLayout(corner);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(new ImageItem(
        QStringLiteral("assets/image/pronunciation_table/alphabet_img_putong_n@3x.png"),
        cellWidth(), cellHeight()));
    return corner;
}

PronunciationTableCell::PronunciationTableCell(Kind kind, QString text, std::function<void()> onTap,
                                               QWidget* parent)
    : QWidget(parent), kind_(kind), text_(std::move(text)), onTap_(std::move(onTap)) {
    // The size is taken once, at construction.
    setFixedSize(cellWidth(), cellHeight());
    setCursor(Qt::PointingHandCursor);
}

void PronunciationTableCell::setActive(bool active) {
    // Repaints only on a real change, so a caller may set the state of many cells freely.
    if (active_ != active) {
        active_ = active;
        update();
    }
}

void PronunciationTableCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Half a pixel inwards puts the border line on pixel centres. In a cell of 52 by 38 it runs
    // from 0.5 to 51.5 and 37.5, so the right and bottom lines are not cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor text = QColor::fromRgba(0xFF203D40);
    // An active heading turns solid with white text. An active cell of the other kind only gets a
    // stronger tint and darker accent text.
    if (kind_ == Kind::heading) {
        painter.fillRect(rect(), active_ ? tableAccent(1) : tableAccent(0.1));
        painter.setPen(QColor::fromRgba(kTableHeadingBorder));
        text = active_ ? QColor(Qt::white) : QColor::fromRgba(0xFF008F9F);
    } else {
        painter.fillRect(rect(), active_ ? tableAccent(0.15) : QColor(Qt::white));
        painter.setPen(tableAccent(0.1));
        if (active_) {
            text = QColor::fromRgba(0xFF008F9F);
        }
    }
    painter.drawRect(box);
    // The pen still has the border's colour, and drawText uses the pen.
    painter.setPen(text);
    painter.setFont(
        CommonTextStyle::fontOf(font_config::textStyle(font_config::kMediumWeight, 13)));
    painter.drawText(rect(), Qt::AlignCenter, text_);
}

void PronunciationTableCell::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the cell cancels the click. The debounce is asked last, so a release that
    // fails the earlier tests never reaches it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        ClickDebounce::of(this).ableToClick()) {
        // The callback must be set, as calling an empty std::function throws.
        onTap_();
    }
}
