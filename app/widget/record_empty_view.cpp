/*
 * Stacks a picture, a line of text and a button in a column and returns the column with a pointer
 * to its button. The sizes and colours that vary come from the look; minHeight and the spacings
 * are scaled here.
 */
#include "widget/record_empty_view.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kRecordButtonBorder = 0x40203D40;

QWidget* recordTrainNowButton(std::function<void()> onTap, const RecordEmptyLook& style) {
    BoxDecoration look;
    look.color = Qt::white;
    // fromRgba keeps the alpha of 0x40, which QColor's plain QRgb constructor would drop.
    look.borderColor = QColor::fromRgba(kRecordButtonBorder);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(16));
    auto* box = new DecoratedBox(look);
    box->setFixedSize(setWidthPx(112), setWidthPx(32));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(CustomText::styled(QStringLiteral("立即训练"), font_config::kNormalWeight,
                                      style.buttonTextSize, style.buttonTextColor),
                   0, Qt::AlignCenter);
    CustomClickOptions options;
    // The same radius as the box, so the click area's corners match the drawn ones.
    options.borderRadius = setWidth(16);
    // The wrapper around the box is what gets named and returned, as it is the widget that carries
    // the tap callback.
    QWidget* button = onCustomClick(box, std::move(onTap), options);
    button->setObjectName(QStringLiteral("trainNowButton"));
    return button;
}

}  // namespace

RecordEmptyView RecordEmptyView::build(qreal minHeight, std::function<void()> onTrainNow,
                                       const RecordEmptyLook& look) {
    RecordEmptyView empty;
    // Created without a parent, so the caller has to place or delete it. The button becomes its
    // child through the layout, and trainNowButton is valid no longer than the view.
    empty.view = new QWidget;
    empty.view->setMinimumHeight(setWidthPx(minHeight));
    auto* column = new QVBoxLayout(empty.view);
    column->setSpacing(0);
    // Equal stretches here and after the button keep the group vertically centred when the view is
    // taller than its content.
    column->addStretch(1);
    column->addWidget(
        new ImageItem(look.picture, setWidth(look.pictureWidth), setWidth(look.pictureHeight)), 0,
        Qt::AlignHCenter);
    column->addSpacing(setWidthPx(8));
    column->addWidget(CustomText::styled(QStringLiteral("空空如也，快去训练吧"),
                                         font_config::kNormalWeight, look.textSize, look.textColor),
                      0, Qt::AlignHCenter);
    column->addSpacing(setWidthPx(16));
    empty.trainNowButton = recordTrainNowButton(std::move(onTrainNow), look);
    column->addWidget(empty.trainNowButton, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return empty;
}
