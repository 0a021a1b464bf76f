/*
 * Shows a running time in a text view and redraws it as a one-second timer ticks. The remaining
 * seconds are the single source for the shown text, the spent time and the end of the run. A
 * separate hold state decides whether resuming has an effect: a paused text can resume, a stopped
 * one cannot. An outside controller forwards its calls to the text bound to it last, and the text
 * binds and unbinds itself.
 */
#include "widget/text/count_down_text.h"

#include <QFontMetricsF>
#include <QVBoxLayout>
#include <cmath>

#include "framework/delay_scheduler.h"
#include "widget/text/custom_text.h"

using namespace std::chrono_literals;

void CountDownTextController::stop() {
    if (bound_) {
        bound_->stopCountdown();
    }
}

void CountDownTextController::pause() {
    if (bound_) {
        bound_->pauseCountdown();
    }
}

void CountDownTextController::resume() {
    if (bound_) {
        bound_->resumeCountdown();
    }
}

void CountDownTextController::reset() {
    if (bound_) {
        bound_->resetCountdown();
    }
}

void CountDownTextController::bind(CountDownText* text) {
    bound_ = text;
}

// A new text may bind to the controller before the old one is destroyed. The comparison keeps the
// old text's destructor from releasing the new one.
void CountDownTextController::unbind(CountDownText* text) {
    if (bound_ == text) {
        bound_ = nullptr;
    }
}

// The timer reads options_, not the moved-from parameter, so options_ must stay declared before
// timer_. onFinish is called without a test and must hold a function, while onTimeSpend may be
// empty.
CountDownText::CountDownText(int time, QVariantMap textStyle, std::function<void()> onFinish,
                             Options options, QWidget* parent)
    : QWidget(parent),
      time_(time),
      textStyle_(std::move(textStyle)),
      onFinish_(std::move(onFinish)),
      options_(std::move(options)),
      remainingTime_(time),
      timer_(options_.scheduler ? *options_.scheduler : DelayScheduler::system(), this, 1s, true,
             [this] { tick(); }) {
    if (options_.controller) {
        options_.controller->bind(this);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new CustomText(text(), textStyle_, look(), this);
    layout->addWidget(view_);
    // Starting comes last because a tick redraws through view_.
    if (options_.enable) {
        startCountdown();
    }
}

CountDownText::~CountDownText() {
    if (options_.controller) {
        options_.controller->unbind(this);
    }
    timer_.cancel();
}

// 75 seconds give "75", "01:15" or "01分15秒". Padding does not cut longer numbers, so 6000 seconds
// give "100:00".
QString CountDownText::formatTime(int seconds, CountDownTextStyle style) {
    const int minutes = seconds / 60;
    int rest = seconds % 60;
    // The C++ remainder takes the sign of the dividend: -5 % 60 is -5, which becomes 55 and stays
    // within two digits.
    if (rest < 0) {
        rest += 60;
    }
    const QString mm = QString::number(minutes).rightJustified(2, u'0');
    const QString ss = QString::number(rest).rightJustified(2, u'0');
    switch (style) {
        case CountDownTextStyle::seconds:
            return QString::number(seconds);
        case CountDownTextStyle::mmssWithText:
            return mm + QStringLiteral("分") + ss + QStringLiteral("秒");
        case CountDownTextStyle::mmss:
            break;
    }
    return mm + u':' + ss;
}

CustomText::Options CountDownText::look() const {
    CustomText::Options look;
    look.color = options_.color;
    return look;
}

// Counting up shows the spent part: with a time of 60 and 45 remaining, it shows 15.
QString CountDownText::text() const {
    const int shown = options_.countDown ? remainingTime_ : time_ - remainingTime_;
    return options_.prefixString.value_or(QString()) +
           formatTime(shown, options_.countDownTextStyle) +
           options_.suffixString.value_or(QString());
}

// Measures with the font the view draws in. Rounding up and adding a pixel keeps a fractional
// width from cutting the last digit.
QSize CountDownText::sizeHint() const {
    const QFontMetricsF metrics(CustomText::commonStyleOf(text(), textStyle_, look()).font());
    const QMargins margins = contentsMargins();
    return QSize(int(std::ceil(metrics.horizontalAdvance(text()))) + 1,
                 int(std::ceil(metrics.height())))
        .grownBy(margins);
}

void CountDownText::refresh() {
    view_->setSpan(CustomText::commonStyleOf(text(), textStyle_,
                                             [this] {
                                                 CustomText::Options look;
                                                 look.color = options_.color;
                                                 return look;
                                             }())
                       .span());
    // The hint follows the text, so the layout must ask again when, say, "10" becomes "9".
    updateGeometry();
}

void CountDownText::tick() {
    if (options_.onTimeSpend) {
        // Reported before the decrement, hence the + 1: with a time of 10 the first tick reports 1
        // and the tenth reports 10.
        options_.onTimeSpend(time_ - remainingTime_ + 1);
    }
    // Reached when the run began with nothing left, as with a time of 0; it ends on the first tick
    // without going negative.
    if (remainingTime_ < 1) {
        timer_.cancel();
        onFinish_();
        return;
    }
    --remainingTime_;
    refresh();
    // The end comes in the tick that shows zero, not a second later. The timer is cancelled before
    // the callback, so a reset made inside onFinish_ is not undone afterwards.
    if (remainingTime_ == 0) {
        timer_.cancel();
        onFinish_();
    }
}

void CountDownText::startCountdown() {
    hold_ = TimerHold::running;
    timer_.start();
}

void CountDownText::pauseCountdown() {
    timer_.cancel();
    hold_ = TimerHold::none;
}

// Only the none state passes, which is that of a paused text or one not yet started. After a
// normal end the state is still running, so resuming does not finish twice.
void CountDownText::resumeCountdown() {
    if (hold_ != TimerHold::none) {
        return;
    }
    if (remainingTime_ > 0) {
        startCountdown();
    } else {
        onFinish_();
    }
}

// Works from every hold state, held included, and starts the countdown even if enable was false.
void CountDownText::resetCountdown() {
    timer_.cancel();
    hold_ = TimerHold::none;
    remainingTime_ = time_;
    refresh();
    startCountdown();
}

void CountDownText::stopCountdown() {
    timer_.cancel();
    hold_ = TimerHold::held;
}
