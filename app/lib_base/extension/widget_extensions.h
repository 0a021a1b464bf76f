#pragma once

#include <QColor>

class KXScrollView;
class QWidget;

// The application's own view wrappers; unlike the base library's they scale nothing.
namespace FlexX {

// The view itself, taking the free space of its row or column in proportion to `flex`.
QWidget* expanded(QWidget* view, int flex = 1);

}  // namespace FlexX

namespace Scroll {

// The view in a vertical scroll view without scroll bar that stops at both ends.
KXScrollView* scrollable(QWidget* view);

}  // namespace Scroll

namespace BgColorExtension {

// The box on a fill of `color`.
QWidget* backGroundColor(QWidget* box, const QColor& color);

}  // namespace BgColorExtension
