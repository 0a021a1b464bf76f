#pragma once

#include <QStringList>
#include <QWidget>
#include <chrono>

class DelayScheduler;
class ImageItem;
class PictureRasterCache;

// The loading animation: three picture frames in a loop (300 ms by default), the first for a
// quarter of the period, the second for half, the third for the last quarter. It runs from
// creation until the view goes; it has no content, indicator or taps of its own. Frames replace
// each other at once unless a fade is given: then each new frame fades in over the fading old
// ones.
class ImageCarousel : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kPeriod{300};
    // The loading mark of the desktop pages cycles once a second.
    static constexpr std::chrono::milliseconds kLoadingMarkPeriod{1000};

    explicit ImageCarousel(QWidget* parent = nullptr);
    // Tests pass a scheduler whose time they move on by hand.
    explicit ImageCarousel(DelayScheduler& scheduler, QWidget* parent = nullptr);
    // The same frames over another period (the video loading view's takes a second and fades
    // each frame in over a second).
    ImageCarousel(DelayScheduler& scheduler, std::chrono::milliseconds period,
                  std::chrono::milliseconds fade = {}, QWidget* parent = nullptr);
    // The frames kept rasterised in `rasters` across starts (the start page's).
    explicit ImageCarousel(PictureRasterCache& rasters, QWidget* parent = nullptr);

    static const QStringList& frames();
    int frameIndex() const { return frame_; }
    // The newest frame's picture.
    const ImageItem& image() const { return *image_; }
    // The pictures on screen: the newest and those still fading out.
    int layerCount() const;

private:
    ImageCarousel(DelayScheduler& scheduler, std::chrono::milliseconds period,
                  std::chrono::milliseconds fade, PictureRasterCache* rasters, QWidget* parent);
    ImageItem* newFrame(const QString& source) const;
    void scheduleNextFrame();
    void showFrame(int index);
    void fadeTo(const QString& source);

    DelayScheduler& scheduler_;
    std::chrono::milliseconds period_;
    std::chrono::milliseconds fade_;
    PictureRasterCache* rasters_;
    ImageItem* image_;
    int frame_ = 0;
};
