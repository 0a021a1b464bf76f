#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

class DelayScheduler;
class QVariantAnimation;

// The feedback and gesture surface of a guarded control: hand cursor, a hover highlight at 40 %
// of the ripple colour's alpha, a ripple spreading from the release point, and tap / long-tap
// recognition. A press that leaves the area delivers nothing; a press held until the long tap
// fires delivers no tap.
class TouchRipple : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLongTapStartDelay{150};

    TouchRipple(QWidget* child, std::function<void()> onTap, std::function<void()> onLongTap,
                std::chrono::seconds longTappableDuration, QWidget* parent = nullptr);
    ~TouchRipple() override;

    QWidget* child() const { return child_; }
    QColor rippleColor() const { return rippleColor_; }
    void setRippleColor(const QColor& color);
    void setBorderRadius(double radius);
    // The timers of the long tap (the event loop's unless a test sets its own).
    void setDelayScheduler(DelayScheduler& scheduler) { scheduler_ = &scheduler; }

    // Ripples still spreading or fading.
    int liveRipples() const { return static_cast<int>(ripples_.size()); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class PaintLayer;
    struct Ripple {
        QPointF origin;
        QVariantAnimation* animation;
    };

    void startRipple(const QPointF& origin);
    void fireLongTap(int press);
    void paintLayers(QPainter& painter) const;

    QWidget* child_;
    PaintLayer* layer_;
    std::function<void()> onTap_;
    std::function<void()> onLongTap_;
    std::chrono::milliseconds longTapDelay_;
    DelayScheduler* scheduler_;
    QColor rippleColor_{0, 0, 0, 0};
    double borderRadius_ = 0;
    bool hovered_ = false;
    bool pressing_ = false;
    bool longTapFired_ = false;
    int press_ = 0;
    std::vector<Ripple> ripples_;
};
