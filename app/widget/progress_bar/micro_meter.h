#pragma once

#include "base/base_micro_meter.h"

// The horizontal level meter: white bars lit from the left by the recording level.
class MicroMeter : public BaseMicroMeter {
    Q_OBJECT
public:
    explicit MicroMeter(VolumeQuery volume, QWidget* parent = nullptr,
                        MediaScheduler& scheduler = MediaScheduler::system());

    // Bars that fit a width, and how many of them a level lights.
    static int barCount(qreal width);
    static int litBars(int bars, double level);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
