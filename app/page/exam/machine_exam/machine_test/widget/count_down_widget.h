#pragma once

#include <functional>

#include <QWidget>

#include "widget/text/delay_timer.h"

class DelayScheduler;

// A ring of whole seconds counting down: it waits `delay` seconds, then counts `time` seconds
// down to 0 and calls `onFinish` one second after 0 is shown. An interrupted one never starts.
class CountDownWidget : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int time = 0;
        int delay = 0;
        std::function<void()> onFinish;
        bool isInterrupt = false;
    };

    CountDownWidget(Options options, DelayScheduler& scheduler, QWidget* parent = nullptr);

    int remainingTime() const { return remainingTime_; }
    double progress() const { return progress_; }
    bool isCounting() const { return tick_.isActive(); }
    // Stops for good: neither the delayed start nor the count runs afterwards.
    void stop();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void startCountdown();
    void onTick();

    Options options_;
    int remainingTime_;
    double progress_ = 1.0;
    DelayTimer start_;
    DelayTimer tick_;
};
