#pragma once

#include <array>
#include <memory>
#include <vector>

#include <QColor>
#include <QWidget>

#include "lib_base/animation/clocked_animation.h"

class CustomText;
class MediaScheduler;

// The ring of the frequent wrong words' sound groups: one segment per group, clockwise from the
// top, each as long as its share of the whole circle, with the word count and its caption in the
// hole. New shares move the segments from where they are over 400 ms on the given clock.
class FrequentWordRingChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGroupCount = 5;
    static constexpr int kAnimationMs = 400;
    using Shares = std::array<double, kGroupCount>;

    // One drawn segment, in degrees clockwise from the top.
    struct Segment {
        QColor color;
        double startDegrees = 0;
        double spanDegrees = 0;
    };

    explicit FrequentWordRingChart(MediaScheduler& clock, QWidget* parent = nullptr);

    void setShares(const Shares& shares);
    void setCount(int count);

    // What is drawn now (mid-animation: between the old shares and the new).
    Shares shownShares() const;
    std::vector<Segment> segments() const;
    CustomText* countText() const { return count_; }
    // The radius of the ring's middle line and the ring's width, in logical pixels, for the
    // window's class.
    static qreal radius();
    static qreal strokeWidth();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ClockedAnimation animation_;
    Shares from_{};
    Shares target_{};
    CustomText* count_;
};
