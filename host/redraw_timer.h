#pragma once

#include <QTimer>
#include <functional>
#include <memory>

namespace host {

// The repeating timer behind the host window's redraw bursts. Starting it again replaces the
// running interval.
class RedrawTimer {
public:
    virtual ~RedrawTimer() = default;

    virtual void start(int intervalMs) = 0;
    virtual void stop() = 0;
};

// Makes the timer of a window; `onTick` runs at every expiry.
using RedrawTimerFactory =
    std::function<std::unique_ptr<RedrawTimer>(std::function<void()> onTick)>;

class QtRedrawTimer : public RedrawTimer {
public:
    explicit QtRedrawTimer(std::function<void()> onTick);

    void start(int intervalMs) override;
    void stop() override;

private:
    QTimer timer_;
};

std::unique_ptr<RedrawTimer> makeQtRedrawTimer(std::function<void()> onTick);

}  // namespace host
