#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

// The total in a ring: a translucent white track and an arc over score / 100 of it in a
// gradient of two colours, from the top clockwise, the score and "分" in its centre. A score
// outside 0 to 100 fills the ring no further than its ends.
class ScoreReportRing : public QWidget {
    Q_OBJECT
public:
    ScoreReportRing(double score, QList<QColor> colors, QWidget* parent = nullptr);

    // The share of the ring filled, 0 to 1.
    double fill() const;
    QString scoreText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double score_;
    QList<QColor> colors_;
};
