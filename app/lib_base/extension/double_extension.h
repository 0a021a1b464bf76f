#pragma once

#include <QColor>

class TextView;

// The base library's helpers on real numbers.
namespace DoubleExtension {

// The number's shortest round-trip text (90 shows "90.0") at design size 24, weight 500, cut
// with an ellipsis; a new text view owned by the caller.
TextView* toText(double value, const QColor& color);

}  // namespace DoubleExtension
