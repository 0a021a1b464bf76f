/*
 * Small factories for the shared pieces of a result page: surfaces, a rule, a pill, and the column
 * the sections go into. A page makes a card, lays out its scrolled widget with the column, then
 * adds slots whose contents can be rebuilt later. Lengths are scaled from design units, except for
 * one-pixel lines.
 */
#include "widget/desktop/desktop_result_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"
#include "widget/text/machine_result_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace desktop_result {

DecoratedBox* card(qreal radius) {
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(radius));
    return new DecoratedBox(white);
}

// The new layout installs itself on `scrolled`, which must not have a layout yet, since a Qt
// widget accepts only one.
QVBoxLayout* column(QWidget* scrolled, qreal spacing) {
    auto* column = new QVBoxLayout(scrolled);
    const int side = setWidthPx(17);
    column->setContentsMargins(side, side, side, side);
    column->setSpacing(setWidthPx(spacing));
    return column;
}

// The slot is owned by `column` and keeps its place there, so a section can be refilled without
// moving its neighbours.
QVBoxLayout* addSlot(QVBoxLayout* column) {
    auto* slot = new QVBoxLayout;
    slot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(slot);
    return slot;
}

QWidget* rule(QRgb color) {
    BoxDecoration look;
    look.color = QColor::fromRgba(color);
    auto* line = new DecoratedBox(look);
    // Left unscaled on purpose of the fixed height: the line stays one unit thick at any screen
    // scale.
    line->setFixedHeight(1);
    return line;
}

DecoratedBox* outlinedBox(QRgb border) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(border);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(6));
    return new DecoratedBox(look);
}

DecoratedBox* teacherCommentPill() {
    BoxDecoration look;
    look.color = QColor::fromRgba(KXTheme::kAccentColor);
    // A radius of 20 is half the height of 40, which makes both ends half circles.
    look.borderRadius = BorderRadius::circular(setWidth(20));
    auto* pill = new DecoratedBox(look);
    pill->setFixedSize(setWidthPx(228), setWidthPx(40));
    auto* row = new QHBoxLayout(pill);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        machine_result_text::text(QStringLiteral("老师点评详情"), 14, Qt::white, {.weight = 500}),
        0, Qt::AlignCenter);
    return pill;
}

}  // namespace desktop_result
