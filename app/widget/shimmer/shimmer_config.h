#pragma once

#include <QColor>
#include <QRgb>
#include <QVariantAnimation>
#include <QWidget>

// The moving sheen laid over a box: its colours, period and direction.
struct ShimmerConfig {
    QRgb baseColor = 0xFFE0E0E0;
    QRgb highlightColor = 0xFFF5F5F5;
    int periodMs = 2500;
    Qt::LayoutDirection direction = Qt::LeftToRight;
};

inline constexpr ShimmerConfig kShimmerConfig{};

// The wrapped box with a light sheen sweeping across it, one sweep per period, for as long as
// it is shown. The sheen keeps to the box's rounded corners; outside its band the box shows as
// it is.
class ShimmerEffect : public QWidget {
    Q_OBJECT
public:
    // The highlight's opacity at the middle of the band.
    static constexpr qreal kHighlightOpacity = 0.4;

    // Takes over `box`.
    ShimmerEffect(QWidget* box, ShimmerConfig config = kShimmerConfig, QWidget* parent = nullptr);

    QWidget* box() const { return box_; }
    qreal cornerRadius() const { return radius_; }
    // The sweep: 0 to 1 over one period, repeating; tests drive its time.
    QVariantAnimation& sweep() { return sweep_; }

    QSize sizeHint() const override { return box_->sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class Sheen;

    QWidget* box_;
    ShimmerConfig config_;
    qreal radius_;
    Sheen* sheen_;
    QVariantAnimation sweep_;
};

namespace ShimmerExtension {

// The box under the constant sheen.
ShimmerEffect* shimmer(QWidget* box);

}  // namespace ShimmerExtension
