#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <functional>

#include "lib_base/widgets/decorated_box.h"

// Taps and the end of a vertical drag over the whole area, its transparent parts included. Plain
// children let the pointer through to it; a child that takes presses itself (a button) wins.
// A press that moves farther than the platform's drag distance is no tap.
class GestureDetector : public QWidget {
    Q_OBJECT
public:
    GestureDetector(QWidget* child, std::function<void()> onTap,
                    std::function<void()> onVerticalDragEnd = {}, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    // A press is held that can still become a tap.
    bool isPressed() const { return pressed_ && !moved_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QWidget* child_;
    std::function<void()> onTap_;
    std::function<void()> onVerticalDragEnd_;
    QPointF pressOrigin_;
    bool pressed_ = false;
    bool moved_ = false;
    bool dragging_ = false;
};

// A tappable surface: the colour filled within the corner shape, and a grey press highlight on
// it while a tap is held. Both lie under the child.
class InkWell : public GestureDetector {
    Q_OBJECT
public:
    static constexpr QRgb kHighlightColor = 0x66BCBCBC;

    InkWell(QWidget* child, QColor color, BorderRadius shape, std::function<void()> onTap,
            QWidget* parent = nullptr);

    const QColor& color() const { return color_; }
    const BorderRadius& shape() const { return shape_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
    BorderRadius shape_;
};
