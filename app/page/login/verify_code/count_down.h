#pragma once

#include <functional>
#include <memory>

#include <QWidget>

#include "utils/repeating_timer.h"

class CustomText;

namespace verify_code {

// The resend count-down of the code panel: shows "（60）重新发送" and counts down once a second
// to 0; the tick after that stops it and reports 2 through `callback`.
class countDown : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    countDown(std::function<void(int)> callback, std::unique_ptr<RepeatingTimer> timer,
              QWidget* parent = nullptr);
    ~countDown() override;

    int seconds() const { return seconds_; }
    QString text() const;
    bool isRunning() const { return timer_ && timer_->isActive(); }

private:
    void _startTimer();
    void tick();
    void sendValueToParent();

    std::function<void(int)> callback_;
    std::unique_ptr<RepeatingTimer> timer_;
    CustomText* label_;
    int seconds_ = kSeconds;
};

}  // namespace verify_code
