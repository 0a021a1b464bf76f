#pragma once

#include <memory>
#include <vector>

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QWidget>

class QPainter;

// The score list a radar draws; a new list object asks for a repaint, the same one does not.
using RadarScores = std::shared_ptr<const std::vector<double>>;

// Draws a radar of category scores out of `maxValue` with four rings, axis 0 straight up and
// the others clockwise, each axis with its label above and its score below.
class RadarChartPainter {
public:
    RadarChartPainter(RadarScores scores, QStringList labels, double maxValue = 100);

    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const RadarChartPainter& oldPainter) const;

    // The outer ring's radius on a canvas of `size`.
    static qreal radius(const QSizeF& size);
    // The point at distance `distance` from `center` on axis `index` of `count`.
    static QPointF axisPoint(QPointF center, qreal distance, int index, int count);
    // Where the score polygon meets axis `index`: its share of the maximum, kept within the rings.
    QPointF scorePoint(QPointF center, qreal radius, int index) const;
    // The score as written below its axis ("85.0"; "-" for none) and its colour by band.
    static QString scoreText(double score);
    static QColor scoreColor(const QString& text);

    static constexpr int kRings = 4;

private:
    void drawLabel(QPainter& painter, const QString& text, QPointF anchor) const;
    void drawScore(QPainter& painter, const QString& text, QPointF anchor) const;

    RadarScores scores_;
    QStringList labels_;
    double maxValue_;
};

// The learner's average scores in five pronunciation categories as a radar.
class CustomRadarChart : public QWidget {
    Q_OBJECT
public:
    explicit CustomRadarChart(RadarScores scores, QWidget* parent = nullptr);

    // Replaces the scores; repaints only for a different list object.
    void setScores(RadarScores scores);
    const RadarChartPainter& painter() const { return painter_; }
    static const QStringList& labels();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RadarChartPainter painter_;
};
