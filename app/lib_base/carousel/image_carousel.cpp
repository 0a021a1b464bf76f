/*
 * Loops through the picture frames with a chain of single delays: showing a frame schedules the
 * next one, for as long as the current frame should stay. Without a fade, one ImageItem just
 * changes its source. With a fade, each step adds a new ImageItem above the old ones, and an old
 * one deletes itself when its fade-out ends.
 */
#include "lib_base/carousel/image_carousel.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QPropertyAnimation>

#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "lib_base/widgets/image_item.h"

namespace {

// The frame shown at progress t of a period is round(2t): frame 0 until a quarter, frame 1
// until three quarters, frame 2 to the end.
constexpr std::chrono::milliseconds carouselFrameDuration(int frame,
                                                          std::chrono::milliseconds period) {
    // A period of 300 ms gives 75, 150 and 75 ms; one of 1000 ms gives 250, 500 and 250 ms.
    return frame == 1 ? period / 2 : period / 4;
}

ImageItem::Options carouselFrameOptions(PictureRasterCache* rasters) {
    ImageItem::Options options;
    options.width = SizeExtension::sw(40);
    options.height = SizeExtension::sw(16);
    options.rasterCache = rasters;
    return options;
}

}  // namespace

ImageCarousel::ImageCarousel(QWidget* parent) : ImageCarousel(DelayScheduler::system(), parent) {}

ImageCarousel::ImageCarousel(DelayScheduler& scheduler, QWidget* parent)
    : ImageCarousel(scheduler, kPeriod, {}, parent) {}

ImageCarousel::ImageCarousel(DelayScheduler& scheduler, std::chrono::milliseconds period,
                             std::chrono::milliseconds fade, QWidget* parent)
    : ImageCarousel(scheduler, period, fade, nullptr, parent) {}

ImageCarousel::ImageCarousel(PictureRasterCache& rasters, QWidget* parent)
    : ImageCarousel(DelayScheduler::system(), kPeriod, {}, &rasters, parent) {}

// newFrame reads rasters_ while the members are still being initialised, so rasters_ must stay
// declared before image_ in the class.
ImageCarousel::ImageCarousel(DelayScheduler& scheduler, std::chrono::milliseconds period,
                             std::chrono::milliseconds fade, PictureRasterCache* rasters,
                             QWidget* parent)
    : QWidget(parent),
      scheduler_(scheduler),
      period_(period),
      fade_(fade),
      rasters_(rasters),
      image_(newFrame(frames().first())) {
    // The frames lie on top of each other in the one cell.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image_, 0, 0, Qt::AlignCenter);
    scheduleNextFrame();
}

ImageItem* ImageCarousel::newFrame(const QString& source) const {
    return new ImageItem(source, carouselFrameOptions(rasters_));
}

// Can exceed two when the fade outlasts the frames: with period and fade both 1000 ms, the step at
// 1000 ms adds a fourth layer, as the first one fades until 1250 ms.
int ImageCarousel::layerCount() const {
    return int(findChildren<ImageItem*>(Qt::FindDirectChildrenOnly).size());
}

const QStringList& ImageCarousel::frames() {
    static const QStringList paths{
        QStringLiteral("assets/image/pronunciation_table/pcloading1@3x.png"),
        QStringLiteral("assets/image/pronunciation_table/pcloading2@3x.png"),
        QStringLiteral("assets/image/pronunciation_table/pcloading3@3x.png"),
    };
    return paths;
}

void ImageCarousel::scheduleNextFrame() {
    // The delay belongs to the frame now showing, so frame_ must be up to date before this call.
    // The remainder wraps the loop: after frame 2 comes (2 + 1) % 3 = 0.
    scheduler_.schedule(carouselFrameDuration(frame_, period_), this,
                        [this] { showFrame((frame_ + 1) % int(frames().size())); });
}

void ImageCarousel::showFrame(int index) {
    frame_ = index;
    if (fade_.count() > 0) {
        fadeTo(frames().at(index));
    } else {
        image_->setSource(frames().at(index));
    }
    scheduleNextFrame();
}

void ImageCarousel::fadeTo(const QString& source) {
    const auto fade = [this](ImageItem* layer, qreal from, qreal to) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(layer->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(layer);
            layer->setGraphicsEffect(effect);
        }
        // A fade still under way gives way to the new one.
        for (auto* running : layer->findChildren<QPropertyAnimation*>()) {
            // Stopping early does not emit finished, and DeleteWhenStopped then frees the
            // animation.
            running->stop();
        }
        auto* animation = new QPropertyAnimation(effect, "opacity", layer);
        animation->setDuration(int(fade_.count()));
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        return animation;
    };
    // The old frame fades out from where it is and goes once it is gone.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(image_->graphicsEffect());
    // A frame without an effect was never faded and counts as opaque. One replaced halfway through
    // its fade-in, say 500 ms into 1000, starts from about 0.5 and so does not jump to full
    // opacity first.
    QPropertyAnimation* out = fade(image_, effect ? effect->opacity() : 1.0, 0.0);
    connect(out, &QAbstractAnimation::finished, image_, &QObject::deleteLater);
    image_ = newFrame(source);
    // Being the newest child, the frame is stacked above those still fading out in the same cell.
    qobject_cast<QGridLayout*>(layout())->addWidget(image_, 0, 0, Qt::AlignCenter);
    fade(image_, 0.0, 1.0);
}
