#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QString>
#include <QWidget>

class ClockedAnimation;
class MediaScheduler;

// The "开始录音" button while the teacher's sentence plays: its background fills from left to
// right over `duration`. `onTap` is called on the first press, `onComplete` when the fill first
// passes 90 %; each at most once.
class ProgressLoading : public QWidget {
    Q_OBJECT

public:
    static constexpr double kCompleteAt = 0.9;

    // `scheduler` is the fill's clock; none is the application's.
    ProgressLoading(std::chrono::milliseconds duration, std::function<void()> onTap,
                    std::function<void()> onComplete, QString text, QWidget* parent = nullptr,
                    MediaScheduler* scheduler = nullptr);
    ~ProgressLoading() override;

    // Restarts the fill from 0 over the new length.
    void setDuration(std::chrono::milliseconds duration);
    // The filled share, 0 to 1.
    double value() const;
    // The label's tap area.
    QWidget* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void onValue(double value);
    void press();

    std::chrono::milliseconds duration_;
    std::function<void()> onTap_;
    std::function<void()> onComplete_;
    std::unique_ptr<ClockedAnimation> fill_;
    QWidget* button_ = nullptr;
    bool pressed_ = false;
    bool completed_ = false;
};
