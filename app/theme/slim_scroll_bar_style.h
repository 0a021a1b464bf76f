#pragma once

#include <QProxyStyle>

// The program's scroll bar on every scrolling view: a slim rounded thumb on a clear track,
// without arrow buttons; darker while hovered or dragged. Everything else is the base style's.
class SlimScrollBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Over the style of that name, or the platform's default style.
    using QProxyStyle::QProxyStyle;

    // The width of a vertical bar (the height of a horizontal one) in logical pixels.
    static int extent();

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
};
