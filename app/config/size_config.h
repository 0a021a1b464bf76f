#pragma once

#include <QSizeF>
#include <functional>
#include <optional>

class QWidget;

// What the window reports: its size in device pixels and its device pixel ratio.
struct WindowMetrics {
    QSizeF physicalSize{0, 0};
    qreal devicePixelRatio = 1.0;
};

// Window metrics, window classes and the window-based scale factors. The first usable width and
// height read are remembered for the "normal status" factors; everything else follows the live
// window.
class SizeConfig {
public:
    using MetricsSource = std::function<WindowMetrics()>;

    explicit SizeConfig(MetricsSource source);

    // The process-wide configuration; it sees no window (0 x 0) until a source is set.
    static SizeConfig& instance();
    // Reads the metrics of the window that holds `view`; 0 x 0 once the view is gone.
    static MetricsSource windowOf(QWidget* view);
    void setMetricsSource(MetricsSource source);

    QSizeF size() const;
    qreal pixelRatio() const;
    qreal screenWidth();
    qreal screenHeight();
    qreal screenRatio();

    bool screenFoldPhone();
    bool screenPadPortrait();
    bool screenPadLandscape();
    bool isPad();
    bool isWideScreenMode(bool enablePad = false);

    qreal scaleWidth();
    qreal scaleWidthNormalStatus() const;
    qreal scaleHeightNormalStatus() const;
    qreal scaleSSP() const;
    // On a fold phone the value shrinks as the window widens; elsewhere it stays.
    qreal smallerWideWidth(qreal value, qreal ratio = 1);

private:
    static qreal remembering(std::optional<qreal>& remembered, qreal live);
    // Height over width of the live window, without touching the remembered height.
    qreal liveRatio() const;

    MetricsSource source_;
    std::optional<qreal> rememberedWidth_;
    std::optional<qreal> rememberedHeight_;
};
