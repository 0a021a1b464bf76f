#pragma once

#include <QPainterPath>
#include <QWidget>

// The barrier behind a sheet: black at 54 %.
inline constexpr QRgb kSheetBarrierColor = 0x8A000000;

// The outline of a sheet: the two top corners rounded by `radius`, the bottom ones square.
QPainterPath sheetTopRoundedPath(const QRectF& box, qreal radius);

// The frame of a sheet coming up from the bottom: a downward drag released past half its height
// closes its route, when dragging is allowed.
class SheetFrame : public QWidget {
    Q_OBJECT

public:
    explicit SheetFrame(bool enableDrag, QWidget* parent = nullptr);

    bool enableDrag() const { return enableDrag_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool enableDrag_;
    qreal dragStartY_ = 0;
};
