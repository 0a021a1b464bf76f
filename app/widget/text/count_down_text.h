#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include "widget/text/custom_text.h"
#include "widget/text/delay_timer.h"

class CountDownText;
class DelayScheduler;

enum class CountDownTextStyle { seconds, mmss, mmssWithText };

// The outside handle of one count-down text at a time; calls do nothing while none is bound.
class CountDownTextController {
public:
    void stop();
    void pause();
    void resume();
    void reset();

    bool isBound() const { return bound_ != nullptr; }

private:
    friend class CountDownText;
    void bind(CountDownText* text);
    // Clears the handle only while `text` is the bound one.
    void unbind(CountDownText* text);

    QPointer<CountDownText> bound_;
};

// A time counted down (or up) once a second, with a callback each second and one when the time
// is over.
class CountDownText : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::optional<QString> prefixString;
        std::optional<QString> suffixString;
        QColor color = Qt::white;
        CountDownTextStyle countDownTextStyle = CountDownTextStyle::mmss;
        bool countDown = true;
        std::function<void(int seconds)> onTimeSpend;
        bool enable = true;
        // Not owned; it must outlive the text or be unbound by it.
        CountDownTextController* controller = nullptr;
        DelayScheduler* scheduler = nullptr;  // the context's when absent
    };

    CountDownText(int time, QVariantMap textStyle, std::function<void()> onFinish, Options options,
                  QWidget* parent = nullptr);
    ~CountDownText() override;

    static QString formatTime(int seconds, CountDownTextStyle style);

    QString text() const;
    int remainingTime() const { return remainingTime_; }

    void startCountdown();
    void pauseCountdown();
    void resumeCountdown();
    void resetCountdown();
    void stopCountdown();

    QSize sizeHint() const override;
    // The whole time is always shown.
    QSize minimumSizeHint() const override { return sizeHint(); }

private:
    enum class TimerHold { none, running, held };

    void tick();
    void refresh();
    CustomText::Options look() const;

    int time_;
    QVariantMap textStyle_;
    std::function<void()> onFinish_;
    Options options_;
    int remainingTime_;
    TimerHold hold_ = TimerHold::none;
    DelayTimer timer_;
    CustomText* view_ = nullptr;
};
