/*
 * Builds a legend entry: a row of a small round mark and a one-line label.
 */
#include "widget/legend_dot.h"

#include <QHBoxLayout>
#include <QWidget>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/decorated_box.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Alpha 0x80 is 128 of 255, so the label is about half opaque.
constexpr QRgb kLabelColor = 0x80203D40;

}  // namespace

QWidget* legendDot(QRgb color, const QString& label) {
    // Made without a parent: the caller puts it in a layout or deletes it.
    auto* item = new QWidget();
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(4));
    BoxDecoration dot;
    dot.color = QColor::fromRgba(color);
    // A radius of 4 on a mark of side 8 makes a circle.
    dot.borderRadius = BorderRadius::circular(setWidth(4));
    auto* mark = new DecoratedBox(dot);
    mark->setFixedSize(setWidthPx(8), setWidthPx(8));
    row->addWidget(mark);
    CustomText::Options options;
    options.color = QColor::fromRgba(kLabelColor);
    options.softWrap = false;
    options.ellipsis = true;
    row->addWidget(
        new CustomText(label, font_config::textStyle(font_config::kNormalWeight, 12), options));
    return item;
}
