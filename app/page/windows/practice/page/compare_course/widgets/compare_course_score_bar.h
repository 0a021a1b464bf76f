#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

// One letter's score on the result screen: the letter right-aligned in a label of a fixed width,
// then a grey track filled from the left to score/100 with the score band's gradient, and above
// the track a bubble with the score to one decimal at the same fraction of its length.
class CompareCourseScoreBar : public QWidget {
    Q_OBJECT
public:
    // `labelWidth` is in design units.
    CompareCourseScoreBar(QString letter, double score, qreal labelWidth,
                          QWidget* parent = nullptr);

    // The two colours of the band: cyan from 80, orange from 60, red below (and for no number).
    static QList<QColor> bandColors(double score);

    const QString& letter() const { return letter_; }
    QString bubbleText() const;
    // 0 to 1; 0 for a score that is no number.
    qreal fillFraction() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont letterFont() const;
    QFont bubbleFont() const;
    QSize bubbleSize() const;

    QString letter_;
    double score_;
    qreal labelWidth_;
};
