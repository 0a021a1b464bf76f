#pragma once

#include <functional>

#include <QColor>
#include <QWidget>

// A seek bar with the elapsed time at its left end and the total at its right: a round-ended
// track, the played part and a round thumb. A tap or a drag seeks to the time under the pointer.
class AudioSeekBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QColor trackColor = QColor::fromRgba(0xFFF0F3F5);
        QColor playedColor = QColor::fromRgba(0xFF2BC5D6);
        qreal thumbRadius = 7;
        QColor labelColor = QColor::fromRgba(0x80203D40);
        qreal labelSize = 11;  // design units
        std::function<void(qint64 positionMs)> onSeek;
    };

    explicit AudioSeekBar(Options options, QWidget* parent = nullptr);

    void setProgress(qint64 positionMs, qint64 totalMs);
    qint64 progress() const { return position_; }
    qint64 total() const { return total_; }
    // The time under `x` of the track, within 0 and the total.
    qint64 positionAt(qreal x) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QRectF trackRect() const;
    int labelWidth() const;

    Options options_;
    qint64 position_ = 0;
    qint64 total_ = 0;
};
