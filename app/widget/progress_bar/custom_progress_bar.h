#pragma once

#include <chrono>
#include <functional>

#include <QColor>
#include <QWidget>

class QLabel;

enum class CustomTimeLabelLocation { none, sides, above, below };

// The seekable audio progress bar with the played and the total time; a drag along the bar
// seeks.
class CustomProgressBar : public QWidget {
    Q_OBJECT
public:
    using Duration = std::chrono::milliseconds;

    struct Options {
        Duration progress{0};
        Duration total{1};
        qreal barHeight = 0;
        QColor trackColor = QColor::fromRgba(0xFFF0F3F5);
        QColor progressColor = QColor::fromRgba(0xFF2BC5D6);
        QColor thumbRingColor = QColor::fromRgba(0xFF2BC5D6);
        QColor thumbFillColor = Qt::white;
        qreal thumbRadius = 0;
        qreal centerDotRatio = 0.4;
        qreal thumbRingWidth = 0;
        CustomTimeLabelLocation labelLocation = CustomTimeLabelLocation::sides;
        std::function<void(Duration position)> onSeek;
    };

    // The player's look: 2-unit track, 8-unit thumb, 1.5-unit ring.
    static Options playerOptions();

    explicit CustomProgressBar(Options options, QWidget* parent = nullptr);

    // "--:--" up to 1 ms, else minutes (hours dropped) and seconds.
    static QString formatDuration(Duration duration);
    // Where the thumb's centre lies on a bar of `width`.
    static qreal thumbX(const Options& options, qreal width);
    // The position a drag at `x` on a bar of `width` seeks to.
    static Duration positionAt(const Options& options, qreal x, qreal width);

    void setProgress(Duration progress, Duration total);
    QWidget* bar() const { return bar_; }

private:
    Options options_;
    QWidget* bar_ = nullptr;
    QLabel* played_ = nullptr;
    QLabel* length_ = nullptr;
};
