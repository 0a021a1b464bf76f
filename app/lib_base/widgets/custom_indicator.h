#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <optional>

class QPainter;

// The drawings of the selected-tab mark, in this order.
enum class CustomIndicatorType { dot, triangle, rrect, insetRrect, line, shortLine };

// "CustomIndicatorType.rrect"
QString toString(CustomIndicatorType type);

// Paints one mark with the values copied from its indicator.
class CustomIndicatorPainter {
public:
    CustomIndicatorPainter(CustomIndicatorType type, qreal thickness, qreal length, QColor color,
                           qreal radius);

    // `offset` is the box's top left; all drawings but rrect place themselves by the height
    // alone, taking the top of the canvas as the box's top.
    void paint(QPainter& painter, const QPointF& offset, const QSizeF& size) const;

private:
    CustomIndicatorType type_;
    qreal thickness_;
    qreal length_;
    QColor color_;
    qreal radius_;
};

// The selected-tab mark of the tab bars: thickness a (circle radius, triangle height, inset or
// twice the line width), length b (horizontal inset or short-line length), corner radius c.
struct CustomIndicator {
    CustomIndicatorType type = CustomIndicatorType::line;
    qreal thickness = 2;
    qreal length = 0;
    QColor color = Qt::black;
    qreal radius = 0;

    CustomIndicatorPainter createBoxPainter() const;
    // The same mark with another corner radius.
    CustomIndicator withRadius(qreal cornerRadius) const;
};
