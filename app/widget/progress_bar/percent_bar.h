#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

// A horizontal bar filled from the left to a fraction, optionally animated from empty, with an
// optional view centred over it.
class PercentBar : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QColor backgroundColor;
        QColor progressColor;
        double percent = 0;  // 0 to 1
        qreal lineHeight = 0;
        qreal radius = 0;  // of the clipped ends
        std::optional<QColor> borderColor;
        qreal borderWidth = 0;
        // Milliseconds of the fill animation from 0; none when 0.
        int animationDuration = 0;
    };

    explicit PercentBar(Options options, QWidget* parent = nullptr);

    // Shows `center` over the bar, replacing the one shown before.
    void setCenter(QWidget* center);
    QWidget* center() const { return center_; }
    // Gives the centre view up without deleting it.
    QWidget* takeCenter();
    // The fraction drawn now.
    double shownPercent() const;
    const Options& options() const { return options_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Options options_;
    QVariantAnimation animation_;
    QPointer<QWidget> center_;
};
