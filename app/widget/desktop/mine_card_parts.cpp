/*
 * Builds the parts that the cards of the personal centre are assembled from: title controls,
 * framed buttons, table rows and cells, the empty and end-of-list views, and the wrapper that
 * shows a load state. The functions keep no state between calls, and each returns a newly
 * allocated widget without a parent, so the caller has to place it in a layout or give it a
 * parent. Table rows are composed in two steps: the cells are made first, for instance with
 * mineTableText, and then handed to mineTableRow, which shares out the width.
 */
#include "widget/desktop/mine_card_parts.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kMineRowShade = 0xFFF8FAFB;
constexpr QRgb kMineFrameLine = 0xFFE1E4E6;
// The leading byte is alpha: 0x80 is 128 of 255, about half opacity over the ink 203D40.
constexpr QRgb kMineHalfInk = 0x80203D40;

}  // namespace

QWidget* mineTitleControl(QWidget* control) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, setWidthPx(14), 0);
    row->setSpacing(0);
    // The stretch takes all the spare width, which pushes the control against the right margin.
    row->addStretch(1);
    row->addWidget(control, 0, Qt::AlignVCenter);
    return box;
}

QWidget* mineFramedButton(const QString& label, const QString& icon, std::function<void()> onTap) {
    BoxDecoration look;
    look.borderColor = QColor::fromRgba(kMineFrameLine);
    look.borderWidth = setWidth(1);
    look.borderRadius = BorderRadius::circular(setWidth(4));
    auto* frame = new DecoratedBox(look);
    auto* row = new QHBoxLayout(frame);
    // The right padding is 10 for a bare label and 6 when an icon follows it; the left padding is
    // 10 in both cases.
    row->setContentsMargins(setWidthPx(10), setWidthPx(4), setWidthPx(icon.isEmpty() ? 10 : 6),
                            setWidthPx(4));
    row->setSpacing(setWidthPx(2));
    row->addWidget(
        CustomText::styled(label, font_config::kNormalWeight, 11, KXTheme::kBaseTextColor), 0,
        Qt::AlignVCenter);
    if (!icon.isEmpty()) {
        row->addWidget(new ImageItem(icon, setWidth(12), setWidth(12)), 0, Qt::AlignVCenter);
    }
    // The caller gets the widget that onCustomClick returns, so layout code should place that one
    // and not the frame.
    return onCustomClick(frame, std::move(onTap));
}

QWidget* mineEmptyRecords() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("mineEmptyRecords"));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(8));
    // This stretch and the equal one at the end split the spare height, which keeps picture and
    // text in the middle.
    column->addStretch(1);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png"),
                      setWidth(107), setWidth(85)),
        0, Qt::AlignHCenter);
    column->addWidget(CustomText::styled(QStringLiteral("暂时没有相关记录哦"),
                                         font_config::kNormalWeight, 11, kMineHalfInk),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

QWidget* mineNoMoreLine() {
    auto* line = CustomText::styled(QStringLiteral("没有更多了"), font_config::kNormalWeight, 11,
                                    kMineHalfInk);
    // The name sits on the text, not on the returned box, so a lookup by name finds the inner
    // line.
    line->setObjectName(QStringLiteral("mineNoMore"));
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, setWidthPx(10), 0, setWidthPx(10));
    row->addWidget(line, 0, Qt::AlignHCenter);
    return box;
}

QWidget* mineTableRow(int index, const std::vector<QWidget*>& cells, qreal height) {
    BoxDecoration look;
    // Index 0 is white, 1 shaded, 2 white again; the index must be the row's position in the list
    // for the stripes to alternate.
    look.color = index % 2 == 0 ? QColor(Qt::white) : QColor::fromRgba(kMineRowShade);
    auto* row = new DecoratedBox(look);
    row->setFixedHeight(qRound(height));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), 0);
    layout->setSpacing(setWidthPx(8));
    for (QWidget* cell : cells) {
        // Without a zero minimum and the Ignored policy, a long text would claim its own size hint
        // and the columns of different rows would no longer line up. With both, the stretch factor
        // of 1 alone divides the width, so four cells get a quarter each after margins and
        // spacing.
        cell->setMinimumWidth(0);
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(cell, 1, Qt::AlignVCenter);
    }
    return row;
}

QWidget* mineTableText(const QString& text, int weight) {
    return CustomText::styled(text, weight, 11, KXTheme::kBaseTextColor);
}

DesktopLoadStateView* mineLoadArea(DesktopLoadStatus status, qreal height,
                                   std::function<void()> onRetry, QWidget* body,
                                   DelayScheduler& delays) {
    DesktopLoadStateView::Options options;
    options.status = status;
    options.onRetry = std::move(onRetry);
    options.height = height;
    // Only the address is passed on, so the scheduler has to outlive the view's use of it.
    options.scheduler = &delays;
    return new DesktopLoadStateView(options, body);
}
