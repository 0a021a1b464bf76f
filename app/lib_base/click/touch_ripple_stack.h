#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QWidget>
#include <vector>

class TouchRippleController;
class TouchRipplePaintable;

// Paints a control's layers: each one clipped (anti-aliased) to the area's rounded rectangle,
// the area being the canvas scaled by `scale` about its centre.
class TouchRipplePainter {
public:
    TouchRipplePainter(std::vector<const TouchRipplePaintable*> paints, QColor color, double scale,
                       double blur, double borderRadius);

    static QRectF getSizeRect(const QSizeF& size, double scale);
    void paint(QPainter& painter, const QSizeF& size) const;

private:
    std::vector<const TouchRipplePaintable*> paints_;
    QColor color_;
    double scale_;
    double blur_;
    double borderRadius_;
};

// The child with the controller's layers painted in front of it; repaints, without touching the
// child, on every notice of the controller. Pointers pass through the layers to the child.
class TouchRippleStack : public QWidget {
    Q_OBJECT
public:
    static constexpr double kBlur = 20;
    static constexpr double kScale = 1.0;

    // Binds `controller` to this stack (a second stack for it throws std::logic_error).
    TouchRippleStack(QWidget* child, TouchRippleController* controller, QWidget* parent = nullptr);
    ~TouchRippleStack() override;

    QWidget* child() const { return child_; }
    void setColor(const QColor& color);
    void setBorderRadius(double radius);
    double borderRadius() const { return borderRadius_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Layer;

    QWidget* child_;
    QPointer<TouchRippleController> controller_;
    Layer* layer_;
    QColor color_{0, 0, 0, 0};
    double borderRadius_ = 0;
};
