#pragma once

#include <chrono>
#include <functional>

#include <QColor>
#include <QSizeF>
#include <QWidget>

class MediaScheduler;

// The bar shown while the learner records: two moving waves and "点击波纹，结束录音". The first
// tap calls `onTap`; `timeLimit` after it was made, if still shown, it calls `onTimeout`. Either
// turns it into a busy indicator while the recording is evaluated.
class WaveLoading : public QWidget {
    Q_OBJECT

public:
    struct Options {
        qreal waveHeight = 0;
        QColor color;
        QSizeF size;
        qreal radius = 0;
        std::function<void()> onTap;
        std::function<void()> onTimeout;
        std::chrono::milliseconds timeLimit{0};
    };

    explicit WaveLoading(Options options, QWidget* parent = nullptr,
                         MediaScheduler* scheduler = nullptr);
    ~WaveLoading() override;
};
