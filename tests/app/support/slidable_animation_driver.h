#pragma once

#include <memory>

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QVariantAnimation>

// Drives every animation of the process by hand while it lives, so tests step through
// transitions without waiting for real time. A looping animation keeps the animation timer
// running throughout: a timer that stops and restarts would jump by the time in between.
class ManualAnimationDriver : public QAnimationDriver {
public:
    ManualAnimationDriver() : keepRunning_(std::make_unique<QVariantAnimation>()) {
        install();
        keepRunning_->setStartValue(0.0);
        keepRunning_->setEndValue(1.0);
        keepRunning_->setDuration(1000);
        keepRunning_->setLoopCount(-1);
        keepRunning_->start();
    }
    ~ManualAnimationDriver() override {
        keepRunning_.reset();
        uninstall();
    }

    qint64 elapsed() const override { return elapsed_; }

    // Moves animation time on by `ms` in frames of 10 ms, handling posted events between them.
    void advance(int ms) {
        QCoreApplication::processEvents();
        for (int done = 0; done < ms; done += kFrameMs) {
            elapsed_ += kFrameMs;
            QAnimationDriver::advance();
            QCoreApplication::processEvents();
        }
    }

private:
    static constexpr int kFrameMs = 10;
    std::unique_ptr<QVariantAnimation> keepRunning_;
    qint64 elapsed_ = 0;
};
