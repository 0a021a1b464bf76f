#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include "page/exam/normal_exam/article_video_reading/widget/paper_painter.h"

class ClockedAnimation;
class MediaScheduler;
class QVBoxLayout;

// The bar shown while the learner records: two moving waves and "点击波纹，结束录音". The first
// tap calls `onTap`; `timeLimit` after it was made, if still shown, it calls `onTimeout`. Either
// turns it into a busy indicator while the recording is evaluated.
class WaveLoading : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWaveCycleMs = 2000;

    // Lengths in logical pixels.
    struct Options {
        qreal waveHeight = 0;
        QColor color;
        QSizeF size;
        qreal radius = 0;
        std::function<void()> onTap;
        std::function<void()> onTimeout;
        std::chrono::milliseconds timeLimit{0};
    };

    // `scheduler` is the clock of the waves and the time limit; none is the application's.
    explicit WaveLoading(Options options, QWidget* parent = nullptr,
                         MediaScheduler* scheduler = nullptr);
    ~WaveLoading() override;

    // The busy indicator, once a tap or the time limit stopped the waves; null before.
    QWidget* busyIndicator() const { return busy_; }
    double waveValue() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void tapped();
    void timedOut();
    void showBusy();

    Options options_;
    PaperPainter painter_;
    std::unique_ptr<ClockedAnimation> waves_;
    QVBoxLayout* content_ = nullptr;
    QPointer<QWidget> hint_;
    QPointer<QWidget> busy_;
    bool stopped_ = false;
};
