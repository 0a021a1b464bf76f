#pragma once

#include <QPainterPath>
#include <QWidget>

#include "lib_base/route/popup_route.h"

// The route of a sheet: at the bottom edge at full width over a dark barrier, 250 ms in and
// 200 ms out; a tap on the barrier closes it when `dismissible`.
PopupRouteOptions bottomSheetRouteOptions(bool dismissible);

// The nearest navigator holding `context`, which a sheet opens on; none when there is none.
Navigator* sheetEnclosingNavigator(QWidget* context);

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
