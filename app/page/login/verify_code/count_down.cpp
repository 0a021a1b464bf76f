#include "page/login/verify_code/count_down.h"

#include <chrono>

#include <QHBoxLayout>

#include "config/font_config.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace verify_code {

countDown::countDown(std::function<void(int)> callback, std::unique_ptr<RepeatingTimer> timer,
                     QWidget* parent)
    : QWidget(parent), callback_(std::move(callback)), timer_(std::move(timer)) {
    label_ = new CustomText(text(), font_config::textStyle(font_config::kNormalWeight, 14),
                            KXTheme::ff203d40With50());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label_, 0, Qt::AlignRight | Qt::AlignVCenter);
    _startTimer();
}

countDown::~countDown() {
    if (timer_) {
        timer_->stop();
    }
}

QString countDown::text() const {
    return QStringLiteral("（") + QString::number(seconds_) + QStringLiteral("）重新发送");
}

void countDown::_startTimer() {
    timer_->start(std::chrono::seconds(1), [this] { tick(); });
}

void countDown::tick() {
    if (seconds_ >= 1) {
        --seconds_;
        TextSpan span = label_->span();
        span.text = text();
        label_->setSpan(std::move(span));
        return;
    }
    timer_->stop();
    seconds_ = 0;
    sendValueToParent();
}

void countDown::sendValueToParent() {
    if (callback_) {
        callback_(2);
    }
}

}  // namespace verify_code
