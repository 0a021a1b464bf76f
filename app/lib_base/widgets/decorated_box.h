#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QWidget>
#include <optional>

class QPainter;

struct BoxShadow {
    QColor color;
    QPointF offset;
    qreal blurRadius = 0;
};

// Corner radii in logical pixels, never scaled.
struct BorderRadius {
    qreal topLeft = 0;
    qreal topRight = 0;
    qreal bottomRight = 0;
    qreal bottomLeft = 0;

    static BorderRadius circular(qreal radius) { return {radius, radius, radius, radius}; }
    bool isZero() const {
        return topLeft == 0 && topRight == 0 && bottomRight == 0 && bottomLeft == 0;
    }
};

// A top-to-bottom or left-to-right fill between colours.
struct LinearGradient {
    QPointF start{0, 0};  // fractions of the box, (0, 0) the top left
    QPointF end{1, 0};
    QList<QColor> colors;
};

// How a box is painted: fill, gradient, border, corners and shadows.
struct BoxDecoration {
    QColor color = Qt::transparent;
    std::optional<LinearGradient> gradient{};
    QColor borderColor = Qt::transparent;
    qreal borderWidth = 0;
    BorderRadius borderRadius{};
    QList<BoxShadow> boxShadow{};

    void paint(QPainter& painter, const QRectF& box) const;
};

// A widget that paints a decoration behind its children; padding is its layout's margins.
class DecoratedBox : public QWidget {
    Q_OBJECT
public:
    explicit DecoratedBox(BoxDecoration decoration = {}, QWidget* parent = nullptr);

    const BoxDecoration& decoration() const { return decoration_; }
    void setDecoration(BoxDecoration decoration);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoxDecoration decoration_;
};
