#pragma once

#include <functional>

#include <QWidget>

#include "widget/text/delay_timer.h"

class CustomText;

namespace change_password {

// The resend count-down of the change-password form: "（60）重新发送" down to "（0）重新发送", one
// step a second on the context's scheduler, then 2 ("重新发送" offered) through `callback`.
class countDown : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSeconds = 60;

    explicit countDown(std::function<void(int)> callback, QWidget* parent = nullptr);

    QString text() const;

private:
    void _startTimer();
    void tick();
    void sendValueToParent();

    std::function<void(int)> callback_;
    int seconds_ = kSeconds;
    DelayTimer timer_;
    CustomText* label_;
};

}  // namespace change_password
