#pragma once

#include <QColor>
#include <QWidget>

// The pointer of the mobile suggestion bubble: the right triangle of the top-left, top-right
// and bottom-right corners, in one colour, so that it points left.
class BasicTrainResultTrianglePainter : public QWidget {
    Q_OBJECT
public:
    explicit BasicTrainResultTrianglePainter(QColor color, QWidget* parent = nullptr);

    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};
