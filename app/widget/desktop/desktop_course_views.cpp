/*
 * Builds the course cards, card layouts and placeholder views from plain data and callbacks, and
 * returns them as widgets without a parent for the caller to place. Card makers passed to the wrap
 * or the grid supply the cards, and both layouts go through the same side-margin wrapper, so their
 * edges line up. The training card is composed from the tag and outlined-box helpers. The load
 * view puts such content behind a load status, at the same design height as the empty view.
 * Nothing here keeps state: a change in the data means building the widgets again.
 */
#include "widget/desktop/desktop_course_views.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/wrap_layout.h"
#include "theme/kx_theme.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kDesktopCourseGap = 11;
constexpr qreal kDesktopCourseSide = 17;
// Shared by the empty view and the load view, so a card keeps its height when loading ends with
// nothing to show.
constexpr qreal kDesktopCourseEmptyHeight = 180;
// The top byte is alpha: 0x80 is about half opaque, so the ink blends with whatever lies behind
// it.
constexpr QRgb kDesktopCourseHalfInk = 0x80203D40;
constexpr QRgb kDesktopCourseLine = 0xFFE1E4E6;

// Adding `content` to the layout makes `box` its parent, so deleting the returned box deletes the
// content too.
QWidget* desktopCourseSides(QWidget* content) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(setWidthPx(kDesktopCourseSide), 0, setWidthPx(kDesktopCourseSide),
                               0);
    layout->setSpacing(0);
    // A card taller than its cards, the page's last, keeps them at its top.
    layout->addWidget(content, 0, Qt::AlignTop);
    return box;
}

// `radius` is a design length and is scaled here, while `padding` must arrive already scaled. No
// fill colour is set, only the border.
QWidget* desktopCourseOutlined(QWidget* content, QRgb border, qreal radius, QMargins padding) {
    BoxDecoration look;
    look.borderColor = QColor::fromRgba(border);
    look.borderWidth = setWidth(0.5);
    look.borderRadius = BorderRadius::circular(setWidth(radius));
    auto* box = new DecoratedBox(look);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(padding);
    layout->addWidget(content, 0, Qt::AlignCenter);
    return box;
}

// The square is fixed and does not grow with its text, so the caller picks a font size at which
// the text fits 18 by 18.
QWidget* desktopTrainingTag(const QString& text, QColor color, qreal fontSize) {
    BoxDecoration look;
    look.color = color;
    look.borderRadius = BorderRadius::circular(setWidth(3));
    auto* tag = new DecoratedBox(look);
    tag->setFixedSize(setWidthPx(18), setWidthPx(18));
    auto* layout = new QHBoxLayout(tag);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CustomText::styled(text, font_config::kMediumWeight, fontSize, 0xFFFFFFFF), 0,
                      Qt::AlignCenter);
    return tag;
}

}  // namespace

// Everything needed later is copied out of `item`, so the caller may pass a temporary.
QWidget* desktopTrainingItem(const DesktopTrainingItem& item) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(kDesktopCourseLine);
    look.borderWidth = setWidth(0.5);
    look.borderRadius = BorderRadius::circular(setWidth(6));
    auto* card = new DecoratedBox(look);
    card->setObjectName(item.name + QStringLiteral("Item"));
    auto* column = new QVBoxLayout(card);
    const int inset = setWidthPx(10);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(setWidthPx(6));

    auto* top = new QHBoxLayout;
    top->setSpacing(setWidthPx(8));
    top->addWidget(desktopTrainingTag(item.tag, item.tagColor, item.tagFontSize), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(setWidthPx(4));
    texts->addWidget(
        CustomText::styled(item.title, font_config::kMediumWeight, 11, KXTheme::kBaseTextColor));
    texts->addWidget(
        CustomText::styled(item.subtitle, font_config::kNormalWeight, 10, kDesktopCourseHalfInk));
    // The left alignment keeps the chip as wide as its text; without it the column would stretch
    // the outline across the whole text area.
    texts->addWidget(
        desktopCourseOutlined(
            CustomText::styled(QString::number(item.lessonCount) + QStringLiteral("课时"),
                               font_config::kNormalWeight, 9, kDesktopCourseHalfInk),
            0x40203D40, 3, QMargins(setWidthPx(4), 0, setWidthPx(4), 0)),
        0, Qt::AlignLeft);
    // The stretch gives the texts all the width the tag leaves, which keeps the tag at the far
    // left.
    top->addLayout(texts, 1);
    column->addLayout(top);

    QWidget* button = desktopCourseOutlined(
        CustomText::styled(QStringLiteral("去训练"), font_config::kNormalWeight, 10,
                           KXTheme::kAccentColor),
        KXTheme::kAccentColor, 12,
        QMargins(setWidthPx(12), setWidthPx(3), setWidthPx(12), setWidthPx(3)));
    // The callback is copied into the tap handler because `item` may be gone by the time of a tap.
    // An empty one is skipped, since calling an empty std::function throws.
    QWidget* tap = onCustomClick(button, [onGo = item.onGo] {
        if (onGo) {
            onGo();
        }
    });
    tap->setObjectName(item.name + QStringLiteral("Go"));
    column->addWidget(tap, 0, Qt::AlignRight);
    return card;
}

QWidget* desktopCourseEmptyView(const QString& text) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("desktopCourseEmpty"));
    view->setFixedHeight(setWidthPx(kDesktopCourseEmptyHeight));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which centres the picture
    // and text as one group.
    column->addStretch(1);
    column->addWidget(new ImageItem(QStringLiteral("assets/image/windows/pctest_img_notask@2x.png"),
                                    setWidth(130), setWidth(100)),
                      0, Qt::AlignHCenter);
    column->addWidget(
        CustomText::styled(text, font_config::kNormalWeight, 11, kDesktopCourseHalfInk), 0,
        Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// `card` is called at once, for indexes 0 to count - 1 in order, and is not kept, so it may refer
// to the caller's locals. A count of zero gives an empty wrap inside its side margins.
QWidget* desktopCourseWrap(int count, const std::function<QWidget*(int index)>& card) {
    auto* cards = new QWidget;
    cards->setObjectName(QStringLiteral("desktopCourseWrap"));
    auto* wrap =
        new WrapLayout(setWidthPx(kDesktopCourseGap), setWidthPx(kDesktopCourseGap), cards);
    wrap->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < count; ++i) {
        wrap->addWidget(card(i));
    }
    return desktopCourseSides(cards);
}

QWidget* desktopCourseGrid(int count, const std::function<QWidget*(int index)>& item) {
    CustomGridView::Options grid;
    grid.itemCount = count;
    grid.crossAxisCount = 3;
    grid.crossAxisSpacing = setWidth(kDesktopCourseGap);
    grid.mainAxisSpacing = setWidth(kDesktopCourseGap);
    // The builder holds its own copy of `item`, so it does not depend on the caller's function
    // object staying alive. The widget argument is ignored; only the index chooses the cell.
    grid.itemBuilder = [item](QWidget*, int index) { return item(index); };
    return desktopCourseSides(new CustomGridView(std::move(grid)));
}

// The status is fixed for the life of the returned view, so the page builds a new one when the
// status changes. `delays` is handed on by pointer, not copied. The height counts only while
// loading or failed; loaded content takes its own height.
DesktopLoadStateView* desktopCourseLoadView(DesktopLoadStatus status, std::function<void()> retry,
                                            QWidget* content, DelayScheduler& delays) {
    DesktopLoadStateView::Options options;
    options.status = status;
    options.onRetry = std::move(retry);
    options.height = setWidth(kDesktopCourseEmptyHeight);
    options.scheduler = &delays;
    return new DesktopLoadStateView(options, content);
}
