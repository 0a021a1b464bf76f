#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

// The look of both time labels.
struct ProgressBarLabelStyle {
    QFont font;
    QColor color = Qt::white;

    friend bool operator==(const ProgressBarLabelStyle&, const ProgressBarLabelStyle&) = default;
};

// The seek bar of the article video: elapsed time at the left, total time at the right, the
// played part, a thumb and a marker at one fixed time. A press starts a drag at the pressed
// point at once; the release seeks to the time under the thumb. Each setter does nothing when
// the value is the current one.
class ProgressBar : public QWidget {
    Q_OBJECT

public:
    using Duration = std::chrono::milliseconds;
    using SeekHandler = std::function<void(Duration)>;

    static constexpr qreal kThumbRadius = 6;
    // Between a label and the bar: the thumb radius plus 5.
    static constexpr qreal kSidePadding = 11;
    static constexpr qreal kMarkerRadius = 4;
    // What the accessibility actions move the thumb by.
    static constexpr double kAccessibilityStep = 0.05;

    explicit ProgressBar(QWidget* parent = nullptr);
    ~ProgressBar() override;

    void setTimestamp(Duration timestamp);
    void setShowTimestamp(bool show);
    // Ignored while a drag is under way.
    void setProgress(Duration progress);
    void setTotal(Duration total);
    void setOnSeek(SeekHandler onSeek) { onSeek_ = std::move(onSeek); }
    void setBarHeight(qreal height);
    void setBaseBarColor(const QColor& color);
    void setProgressBarColor(const QColor& color);
    void setTimeLabelTextStyle(const ProgressBarLabelStyle& style);

    Duration progress() const { return progress_; }
    Duration total() const { return total_; }
    // The thumb's place as a fraction of the bar; it follows the progress except while dragging.
    double thumbValue() const { return thumbValue_; }
    bool isDragging() const { return dragging_; }
    // Where the bar runs, in this widget's coordinates.
    QRectF barArea() const;
    // The marker's centre in the bar area; none while it is hidden or the total is 0.
    std::optional<qreal> markerCenterX() const;

    // Accessibility: "42%", and the thumb moved by `delta` within 0 to 1 without seeking.
    QString valueText() const;
    void stepThumb(double delta);

    // "0:00" for a negative time, "5:07" under an hour, "1:02:03" from one hour on.
    static QString timeLabelText(Duration time);
    // 0 for a zero total or a negative time, else time over total, not clamped.
    static double fractionOf(Duration time, Duration total);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QSizeF leftLabelSize() const;
    QSizeF rightLabelSize() const;
    QSizeF labelSize(const QString& text) const;
    void dropLabelCaches();
    qreal desiredHeight() const;
    // A bar-area x for a fraction of the bar.
    qreal barX(double fraction, qreal barWidth) const;
    void moveThumbTo(qreal x);
    Duration thumbTime() const;
    void finishDrag();

    Duration timestamp_{0};
    bool showTimestamp_ = false;
    Duration progress_{0};
    Duration total_{0};
    SeekHandler onSeek_;
    qreal barHeight_ = 5;
    QColor baseBarColor_ = QColor(255, 255, 255, 51);
    QColor progressBarColor_ = Qt::white;
    ProgressBarLabelStyle labelStyle_;
    double thumbValue_ = 0;
    bool dragging_ = false;
    // Measured once and kept until the hour count or the style changes.
    mutable std::optional<QSizeF> leftLabelSize_;
    mutable std::optional<QSizeF> rightLabelSize_;
};
