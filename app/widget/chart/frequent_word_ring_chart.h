#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QWidget>

#include "lib_base/animation/clocked_animation.h"

class CustomText;
class MediaScheduler;

// A ring of word groups: one segment per group, clockwise from the top, each as long as its
// share of the whole circle, with the word count and its caption in the hole. New shares move
// the segments from where they are over 400 ms on the given clock.
class FrequentWordRingChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 400;
    // One share per colour of the look, in its order.
    using Shares = std::vector<double>;

    // One drawn segment, in degrees clockwise from the top.
    struct Segment {
        QColor color;
        double startDegrees = 0;
        double spanDegrees = 0;
    };

    // What a page's ring looks like; lengths in logical pixels, fonts in design sizes.
    struct Look {
        std::vector<QRgb> colors;
        QString caption;
        // Asked at every layout: the window's class may change the ring.
        std::function<qreal()> radius;  // of the ring's middle line
        std::function<qreal()> strokeWidth;
        qreal countFontSize = 32;
        qreal captionFontSize = 12;
        // Drawn as the whole ring under the segments, so that a ring without words still shows.
        std::optional<QRgb> emptyColor;
    };

    // The phone page's ring of the five sound groups, sized by the window's class.
    static Look phoneLook();

    explicit FrequentWordRingChart(MediaScheduler& clock, Look look = phoneLook(),
                                   QWidget* parent = nullptr);

    // Throws std::invalid_argument unless there is one share per colour.
    void setShares(const Shares& shares);
    void setCount(int count);

    // What is drawn now (mid-animation: between the old shares and the new).
    Shares shownShares() const;
    std::vector<Segment> segments() const;
    CustomText* countText() const { return count_; }
    CustomText* captionText() const { return caption_; }
    qreal radius() const { return look_.radius(); }
    qreal strokeWidth() const { return look_.strokeWidth(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Look look_;
    ClockedAnimation animation_;
    Shares from_;
    Shares target_;
    CustomText* count_;
    CustomText* caption_;
};
