#pragma once

#include <QColor>
#include <QLineF>
#include <QWidget>
#include <vector>

// The dashes of a dashed separator over `width`: from x = 0 in steps of `step`, one dash of
// `dash` each, the last one cut at the width when `cutAtEnd`.
std::vector<QLineF> dashedLineSegments(qreal width, qreal y, qreal dash, qreal step, bool cutAtEnd);

// A horizontal dashed line as wide as its parent and `thickness` high: dashes 6 long every 12,
// `thickness` wide, in 0xFFE1E4E6, along the middle; the last dash is cut at the right edge.
class DashedLine : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kColor = 0xFFE1E4E6;

    explicit DashedLine(qreal thickness, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    qreal thickness_;
};

// The separator of the training result pages: a strip 1 high with dashes 4 long every 8, 1 wide,
// in 0xFFD0D5DA along its top edge; the last dash is not cut.
class TrainResultDashedLine : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kColor = 0xFFD0D5DA;

    explicit TrainResultDashedLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// floor(width / 8) boxes 4 by 1 in 0xFFE1E4E6, spread over the width with equal space between
// them, the first at the left edge and the last at the right.
class DashLine : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kColor = 0xFFE1E4E6;

    explicit DashLine(QWidget* parent = nullptr);

    // The left edges of the dashes over `width`.
    static std::vector<qreal> dashLefts(qreal width);

protected:
    void paintEvent(QPaintEvent* event) override;
};
