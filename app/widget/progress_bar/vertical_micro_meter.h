#pragma once

#include <functional>

#include "base/base_micro_meter.h"

// The upright level meter: a dark column of cells lit from the bottom, green to red.
class VerticalMicroMeter : public BaseMicroMeter {
    Q_OBJECT
public:
    VerticalMicroMeter(VolumeQuery volume, qreal height, qreal width,
                       std::function<void(double)> onLevel, QWidget* parent = nullptr,
                       MediaScheduler& scheduler = MediaScheduler::system());

    // Cells that fit an inner height, and how many of them a level lights.
    static int cellCount(qreal innerHeight);
    static int litCells(int cells, double level);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSizeF size_;
};
