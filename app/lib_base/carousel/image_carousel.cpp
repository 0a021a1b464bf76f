#include "lib_base/carousel/image_carousel.h"

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "lib_base/widgets/image_item.h"

namespace {

// The frame shown at progress t of a period is round(2t): frame 0 until a quarter, frame 1
// until three quarters, frame 2 to the end.
constexpr std::chrono::milliseconds carouselFrameDuration(int frame,
                                                          std::chrono::milliseconds period) {
    return frame == 1 ? period / 2 : period / 4;
}

ImageItem::Options carouselFrameOptions() {
    ImageItem::Options options;
    options.width = SizeExtension::sw(40);
    options.height = SizeExtension::sw(16);
    return options;
}

}  // namespace

ImageCarousel::ImageCarousel(QWidget* parent) : ImageCarousel(DelayScheduler::system(), parent) {}

ImageCarousel::ImageCarousel(DelayScheduler& scheduler, QWidget* parent)
    : ImageCarousel(scheduler, kPeriod, parent) {}

ImageCarousel::ImageCarousel(DelayScheduler& scheduler, std::chrono::milliseconds period,
                             QWidget* parent)
    : QWidget(parent),
      scheduler_(scheduler),
      period_(period),
      image_(new ImageItem(frames().first(), carouselFrameOptions())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image_, 0, Qt::AlignCenter);
    scheduleNextFrame();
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
    scheduler_.schedule(carouselFrameDuration(frame_, period_), this,
                        [this] { showFrame((frame_ + 1) % int(frames().size())); });
}

// Each frame replaces the last at once, without a fade.
void ImageCarousel::showFrame(int index) {
    frame_ = index;
    image_->setSource(frames().at(index));
    scheduleNextFrame();
}
