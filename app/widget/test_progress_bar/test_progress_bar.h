#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "base/base_micro_meter.h"
#include "widget/text/count_down_text.h"
#include "widget/text/delay_timer.h"

class DelayScheduler;
class PercentBar;
class TestProgressBar;
class QLabel;

// The outside handle of one test progress bar at a time; calls do nothing while none is bound.
class TestProgressBarController {
public:
    void stop();
    bool isBound() const { return bound_ != nullptr; }

private:
    friend class TestProgressBar;
    void bind(TestProgressBar* bar);
    // Clears the handle only while `bar` is the bound one.
    void unbind(TestProgressBar* bar);

    QPointer<TestProgressBar> bound_;
};

// The timed bar of a recorded test item: a preparation phase, then a test phase that starts
// the recording, allows submitting after a delay and submits by itself when the time is over.
class TestProgressBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        int showSubmitDuration = 0;
        bool isCountDownMode = false;
        bool isInterrupt = false;
        std::optional<QColor> backgroundColor;
        std::optional<int> currentTestIndex;
        // Shown in the centre after submission; taken over.
        QWidget* resultWidget = nullptr;
        std::function<void(int remaining)> onPrepareTimeSpend;
        std::function<void()> onShowSubmit;
        std::function<void(int seconds)> onTimeSpend;
        // Not owned; it must outlive the bar or be unbound by it.
        TestProgressBarController* controller = nullptr;
        DelayScheduler* scheduler = nullptr;  // the context's when absent
        // What the level meter of the test phase polls; none reads 0.
        BaseMicroMeter::VolumeQuery recordingVolume;
    };

    TestProgressBar(std::function<void()> onStart, std::function<void()> onSubmit,
                    int prepareDuration, int testDuration, Options options,
                    QWidget* parent = nullptr);
    ~TestProgressBar() override;

    void submit();
    void stop();

    bool testing() const { return testing_; }
    bool submitted() const { return submitted_; }
    bool stopped() const { return stopped_; }
    bool submitEnabled() const { return submitEnabled_; }
    double fraction() const { return fraction_; }
    int barGeneration() const { return barGeneration_; }
    // The drawn bar and what its centre shows, for a look from outside.
    PercentBar* bar() const { return bar_; }
    QWidget* centerWidget() const;
    // The count-down mode's label ("放音" or "录音"), empty when none is shown.
    QString label() const;
    // The running time's text, empty when none is shown.
    QString timeText() const;

    QSize sizeHint() const override;

private:
    enum class Center { none, preparing, testing, result };

    void startTest();
    void enableSubmit();
    void onCountTimeSpend(int seconds);
    // The bar filled over the whole test time in count-down mode.
    void endAnimation();
    void rebuild();
    void rebuildMicroMeterMode();
    void rebuildCountDownMode();
    Center centerKind() const;
    QWidget* makeTestingRow();
    CountDownText* makeCount(CountDownText::Options options, const QVariantMap& style);

    std::function<void()> onStart_;
    std::function<void()> onSubmit_;
    int prepareDuration_;
    int testDuration_;
    Options options_;
    DelayScheduler& scheduler_;
    bool testing_ = false;
    bool submitted_ = false;
    bool stopped_ = false;
    bool submitEnabled_ = false;
    int barGeneration_ = 0;
    int drawnGeneration_ = -1;
    int timeSpent_ = 0;
    double fraction_ = 0.0;
    DelayTimer prepareTimer_;
    DelayTimer submitTimer_;
    DelayTimer animationEnd_;
    CountDownTextController countController_;

    PercentBar* bar_ = nullptr;
    Center center_ = Center::none;
    QPointer<QWidget> resultWidget_;
    QPointer<QWidget> submitButton_;
    QPointer<CountDownText> count_;
    QLabel* label_ = nullptr;
};
