/*
 * Shows a number that falls once a second and reports through a callback when it has run out. The
 * constructor starts the timer, and the ticks do the rest until the last one cancels it.
 */
#include "page/login/change_password/count_down.h"

#include <chrono>

#include <QHBoxLayout>

#include "config/font_config.h"
#include "framework/delay_scheduler.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace change_password {

countDown::countDown(std::function<void(int)> callback, QWidget* parent)
    : QWidget(parent),
      callback_(std::move(callback)),
      timer_(DelayScheduler::system(), this, std::chrono::seconds(1), true, [this] { tick(); }),
      label_(new CustomText(text(), font_config::textStyle(font_config::kNormalWeight, 12),
                            KXTheme::ff203d40With50())) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_);
    _startTimer();
}

QString countDown::text() const {
    return QStringLiteral("（") + QString::number(seconds_) + QStringLiteral("）重新发送");
}

void countDown::_startTimer() {
    timer_.start();
}

// From 60, sixty ticks bring the number to 0; the 61st finds 0, cancels the timer and reports. So
// "0" stays up for a second.
void countDown::tick() {
    if (seconds_ >= 1) {
        --seconds_;
        TextSpan span = label_->span();
        span.text = text();
        label_->setSpan(std::move(span));
        return;
    }
    timer_.cancel();
    seconds_ = 0;
    sendValueToParent();
}

void countDown::sendValueToParent() {
    if (callback_) {
        callback_(2);
    }
}

}  // namespace change_password
