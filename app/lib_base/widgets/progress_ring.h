/*
 * Declares a fixed-size ring whose timer moves an angle that the paint event reads.
 */
#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

// A turning circular progress indicator; it turns only while shown.
class ProgressRing : public QWidget {
    Q_OBJECT
public:
    ProgressRing(qreal diameter, qreal strokeWidth, QColor color, QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    qreal diameter_;
    qreal strokeWidth_;
    QColor color_;
    QTimer turn_;
    // In degrees, 0 to 330; hiding keeps it, so the ring resumes where it stopped.
    int angle_ = 0;
};
