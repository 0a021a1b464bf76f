#pragma once

#include <functional>

#include <QColor>
#include <QVariantAnimation>
#include <QVariantMap>
#include <QWidget>

#include "widget/text/delay_timer.h"

class CustomText;
class DelayScheduler;

// The preparation bar: fills from the left over the given seconds while it shows the seconds
// left ("请准备 9s"). The text takes the text colour over the fill and the background text colour
// over the rest, so that every letter stands out from what lies under it.
class CountdownProgressBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        qreal width = 0;
        qreal height = 0;
        int seconds = 0;
        QVariantMap textStyle;
        QColor textColor = Qt::white;
        QColor backgroundTextColor = QColor::fromRgba(0xFF203D40);
        QColor backgroundColor = QColor::fromRgba(0xFFE4E5E6);
        QColor fillColor = QColor::fromRgba(0xFF2BC5D6);
        std::function<void(int remaining)> onRemaining;
        DelayScheduler* scheduler = nullptr;  // the context's when absent
    };

    explicit CountdownProgressBar(Options options, QWidget* parent = nullptr);
    ~CountdownProgressBar() override;

    int remaining() const { return remaining_; }
    QString text() const;
    double fillFraction() const { return animation_.currentValue().toDouble(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void tick();
    void showText();
    // Each colour of the text shows only over its own part of the bar.
    void clipFilledText();

    Options options_;
    int remaining_;
    QVariantAnimation animation_;
    DelayTimer timer_;
    CustomText* label_ = nullptr;
    CustomText* backgroundLabel_ = nullptr;
};
