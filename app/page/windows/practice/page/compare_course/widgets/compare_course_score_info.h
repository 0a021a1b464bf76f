#pragma once

#include <QColor>
#include <QWidget>

// An upward-pointing triangle in one colour: bottom-left corner, middle of the top edge,
// bottom-right corner.
class _TrianglePainter : public QWidget {
    Q_OBJECT
public:
    explicit _TrianglePainter(QColor color, QWidget* parent = nullptr);

    QColor color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

// Explains the two score tabs in a popup below `icon`; a tap anywhere closes it.
void _showScoreChartInfo(QWidget* icon);
