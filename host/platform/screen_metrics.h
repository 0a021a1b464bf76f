#pragma once

#include <QPoint>
#include <QSize>

namespace host::platform {

// Scale of one screen: the DPI the window is laid out for (96 at 100 %) and the factor between
// Qt's logical coordinates and physical pixels.
struct ScreenScale {
    int dpi = 96;
    qreal devicePixelRatio = 1.0;
};

// What the host asks of the displays when it places its window.
class ScreenMetrics {
public:
    virtual ~ScreenMetrics() = default;

    // The primary screen's size in physical pixels.
    virtual QSize primaryScreenSize() const = 0;
    // The scale of the screen nearest to a point given in physical pixels.
    virtual ScreenScale scaleNearest(QPoint physicalPoint) const = 0;
};

// The displays as Qt sees them.
class QtScreenMetrics : public ScreenMetrics {
public:
    QSize primaryScreenSize() const override;
    ScreenScale scaleNearest(QPoint physicalPoint) const override;
};

}  // namespace host::platform
