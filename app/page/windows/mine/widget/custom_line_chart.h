#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <QWidget>

class ChartTransition;

// The score curve of the recent mock exams on a fixed 0 to 100 scale, oldest at the left. A
// touched point shows its score, date and time.
class CustomLineChart : public QWidget {
    Q_OBJECT
public:
    // Entries newest first, each with "score" (a number) and "timeStamp" ("yyyy-MM-dd HH:mm").
    explicit CustomLineChart(QList<QVariantMap> entries, QWidget* parent = nullptr);

    // Oldest first, each with "date" ("yyyy-MM-dd HH:mm", empty when unreadable) and "score".
    QList<QVariantMap> chartData() const;
    // A lone entry is drawn in the middle of a fixed 0 to 10 range, with a line at its score.
    bool isSinglePoint() const { return chartData_.size() == 1; }
    std::vector<QPointF> spots() const;
    // Moves the line from where `previous` draws it to this chart's spots, point by point; a
    // point the previous line lacks starts in its place.
    void transitionFrom(const CustomLineChart& previous);
    // The spots as drawn now.
    std::vector<QPointF> shownSpots() const;
    ChartTransition& transition() const { return *transition_; }
    qreal lineWidth() const;
    // The x range the spots span.
    qreal minX() const;
    qreal maxX() const;

    QRectF plotRect() const;
    QPointF spotPosition(QPointF spot) const;
    // The left axis title of a y value: multiples of 20 up to 100, others none.
    static QString yTitle(double value);
    // "86.50分\n2024-05-01\n14:30" for the spot at chart x `x`.
    QString tooltipText(qreal x) const;

    // The spot under `position` (widget coordinates), if one lies near enough.
    std::optional<int> spotAt(QPointF position) const;
    std::optional<int> touchedSpot() const { return touched_; }

    static constexpr double kMaxY = 100.1;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void touch(std::optional<int> spot);
    void paintGrid(QPainter& painter, const QRectF& plot) const;
    void paintLine(QPainter& painter, const QRectF& plot) const;
    void paintTouched(QPainter& painter, int spot) const;

    QList<QVariantMap> chartData_;
    std::optional<int> touched_;
    std::vector<QPointF> from_;
    ChartTransition* transition_;
};
