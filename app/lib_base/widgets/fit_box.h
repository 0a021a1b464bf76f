#pragma once

#include <QWidget>

// Holds one child at its natural size, aligned in the box; a child larger than the box is drawn
// scaled down to fit (keeping its proportions), never enlarged.
class FitBox : public QWidget {
    Q_OBJECT
public:
    explicit FitBox(QWidget* child, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter,
                    QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    // 1 when the child fits, below 1 when it is drawn smaller.
    qreal scale() const { return scale_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fit();
    QRectF scaledRect() const;

    QWidget* child_;
    Qt::Alignment alignment_;
    qreal scale_ = 1;
};
