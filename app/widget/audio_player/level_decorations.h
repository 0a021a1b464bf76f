#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include "widget/text/delay_timer.h"

class DelayScheduler;
class ImageItem;

// An icon cycling through its frames every 250 ms while shown.
class DynamicMic : public QWidget {
    Q_OBJECT
public:
    DynamicMic(QStringList images, qreal size, DelayScheduler* scheduler = nullptr,
               QWidget* parent = nullptr);

    int frameIndex() const { return frameIndex_; }
    QSize sizeHint() const override;

private:
    QStringList images_;
    qreal size_;
    int frameIndex_ = 0;
    ImageItem* image_;
    DelayTimer timer_;
};

// A level meter of short columns filled from the left.
class ColumnProgressBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double progress = 0;
        QColor activeColor = Qt::white;
        QColor inactiveColor = QColor::fromRgba(0xFF12A1B3);
        qreal columnWidth = 5;
        qreal height = 28;
        qreal spacing = 5;
        qreal radius = 2;
    };

    explicit ColumnProgressBar(Options options, QWidget* parent = nullptr);

    // Columns for an offered width (10 when none is offered), and how many `progress` fills.
    static int columnCount(const Options& options, qreal width);
    static int filledCount(double progress, int count);

    void setProgress(double progress);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options options_;
};

// A rounded outline drawn for a share of its length, from the bottom centre round the right.
class RectangularBorderProgressIndicator : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double progress = 0;
        QColor trackColor = Qt::transparent;
        QColor progressColor = QColor::fromRgba(0xFF2BC5D6);
        qreal strokeWidth = 1;
        qreal height = 40;
        qreal borderRadius = 20;
        qreal width = 200;
    };

    explicit RectangularBorderProgressIndicator(Options options, QWidget* parent = nullptr);

    // The outline of `rect` from the middle of its bottom edge.
    static QPainterPath createPath(const QRectF& rect, qreal radius);
    // The part of the outline `progress` covers; empty at 0 or below, or not a number.
    static QPainterPath progressPath(const QRectF& rect, qreal radius, double progress);

    void setProgress(double progress);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options options_;
};
