#pragma once

#include <QPointF>
#include <QSizeF>

class QPainter;

// The slider thumb as a white disc with a teal ring.
namespace hollow_slider_thumb {
inline constexpr QSizeF kPreferredSize{17, 17};
void paint(QPainter& painter, const QPointF& centre);
}  // namespace hollow_slider_thumb
