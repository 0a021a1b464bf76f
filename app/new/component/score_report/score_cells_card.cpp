/*
 * Builds a white rounded card that lays score cells out in a grid and, from four cells on, adds a
 * button that folds it. The fold state belongs to the caller and is shared by reference: the grid
 * receives it, the button flips it, and the label follows it through a subscription. The label
 * therefore has to exist before that subscription is made.
 */
#include "new/component/score_report/score_cells_card.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/app_info_util.h"
#include "framework/shared_views.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "theme/kx_theme.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kSccAccent = 0xFF2BC5D6;
// Compared with the number of cells, not rows, so four cells bring the button on a pad as well,
// although the grid is given 6 there instead of 3.
constexpr int kSccFoldButtonFrom = 4;

StringExtension::TextOptions sccText(QColor color, bool bold) {
    StringExtension::TextOptions options;
    options.color = color;
    options.bold = bold;
    options.textAlign = Qt::AlignHCenter;
    return options;
}

// The cell is created without a parent; whoever receives it has to place it in a layout or take
// ownership.
QWidget* sccCell(const ScoreCell& cell) {
    auto* made = new QWidget;
    auto* column = new QVBoxLayout(made);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(setWidth(2)));
    column->addWidget(StringExtension::toText(cell.value, 20, sccText(cell.color, true)));
    column->addWidget(
        StringExtension::toText(cell.name, 12, sccText(KXTheme::ff203d40With50(), false)));
    return made;
}

}  // namespace

ScoreCellsCard::ScoreCellsCard(const std::vector<ScoreCell>& cells, Rx<bool>& folded,
                               QWidget* parent)
    : QWidget(parent) {
    // The decorated box carries the background and sits in a layout without margins, so it fills
    // the whole widget; the padding belongs to the inner column.
    BoxDecoration fill;
    fill.color = Qt::white;
    fill.borderRadius = BorderRadius::circular(setWidth(12));
    auto* card = new DecoratedBox(fill);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(card);
    auto* column = new QVBoxLayout(card);
    const int side = static_cast<int>(setWidth(16));
    column->setContentsMargins(side, side, side, side);
    column->setSpacing(static_cast<int>(setWidth(10)));

    QList<QWidget*> items;
    for (const ScoreCell& cell : cells) {
        items.append(sccCell(cell));
    }
    grid_ = sharedViews().equalWidthCells(items, AppInfoUtil::isPad() ? 6 : 3,
                                          static_cast<int>(setWidth(20)), folded);
    // The grid can be null; the card then keeps its spacer or button without it.
    if (grid_) {
        column->addWidget(grid_);
    }
    // A short card ends with a fixed gap in place of the button. Returning here also skips the
    // subscription, so showFold() is not called without a label.
    if (items.size() < kSccFoldButtonFrom) {
        auto* spacer = new QWidget;
        spacer->setFixedHeight(static_cast<int>(setWidth(10)));
        column->addWidget(spacer);
        return;
    }
    auto* button = new DecoratedBox(BoxDecoration{});
    auto* stack = new QHBoxLayout(button);
    stack->setContentsMargins(0, 0, 0, 0);
    // fromRgba() keeps the alpha byte of the constant, here FF for opaque.
    StringExtension::TextOptions label = sccText(QColor::fromRgba(kSccAccent), false);
    foldLabel_ = StringExtension::toText(QString(), 13, label);
    auto* picture = new ImageItem(QStringLiteral("assets/image/rkl/score_bg_foldbtn.png"),
                                  setWidth(94), setWidth(28));
    auto* pictureLayout = new QHBoxLayout(picture);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(foldLabel_, 0, Qt::AlignCenter);
    stack->addWidget(picture);
    // The handler keeps a reference to the caller's value, which must outlive the button. It
    // changes only the value; the text follows from the subscription below, so a change made
    // elsewhere updates the label too.
    foldButton_ = onCustomClick(button, [&folded] { folded.set(!folded.value()); });
    column->addWidget(foldButton_, 0, Qt::AlignHCenter);
    // The label was created with empty text, so the current state is written once before changes
    // are followed.
    showFold(folded.value());
    folded.ever(foldButton_, [this](bool now) { showFold(now); });
}

// The text names what a press will do, not the current state. The existing span is copied and only
// its text replaced, which keeps the size and colour set at creation.
void ScoreCellsCard::showFold(bool folded) {
    TextSpan span = foldLabel_->span();
    span.text = folded ? QStringLiteral("展开") : QStringLiteral("折叠");
    foldLabel_->setSpan(std::move(span));
}
