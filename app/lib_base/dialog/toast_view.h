#pragma once

#include <QWidget>

#include "utils/toast_utils.h"

class TextView;

// The toast box: the message in white on black at 80 % opacity, corner radius 3 and insets
// 16 by 8 (scaled).
class ToastView : public QWidget {
    Q_OBJECT

public:
    explicit ToastView(ToastEntry entry, QWidget* parent = nullptr);

    const ToastEntry& entry() const { return entry_; }
    // Placed in an area of that size: centred across, its top at the entry's offset.
    void placeIn(const QSize& area);
    void setOpacity(qreal opacity);
    qreal opacity() const { return opacity_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QMargins insets() const;

    ToastEntry entry_;
    TextView* text_;
    qreal opacity_ = 1;
};
