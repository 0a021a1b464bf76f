/*
 * Offers three thin free functions over existing wrappers: the flex is handed to WidgetExtension,
 * the scrolling to a new KXScrollView with its default arguments, and the fill to a ContainerBox
 * whose decoration gets the colour.
 */
#include "lib_base/extension/widget_extensions.h"

#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/container_box.h"
#include "lib_base/extension/widget_extension.h"

namespace FlexX {

QWidget* expanded(QWidget* view, int flex) {
    return WidgetExtension(view).toExpanded(flex);
}

}  // namespace FlexX

namespace Scroll {

KXScrollView* scrollable(QWidget* view) {
    return new KXScrollView(view);
}

}  // namespace Scroll

namespace BgColorExtension {

QWidget* backGroundColor(QWidget* box, const QColor& color) {
    ContainerBox::Options fill;
    fill.decoration.color = color;
    return new ContainerBox(box, fill);
}

}  // namespace BgColorExtension
