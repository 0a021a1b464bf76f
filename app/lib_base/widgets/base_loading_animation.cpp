/*
 * Shows a list of images in turn through a single ImageItem. Each tick advances the frame and
 * schedules the next tick, so the animation is a chain of one-shot delays that ends when a tick
 * finds its generation outdated.
 */
#include "lib_base/widgets/base_loading_animation.h"

#include <QVBoxLayout>
#include <chrono>
#include <stdexcept>

#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "lib_base/widgets/image_item.h"

namespace {

constexpr qreal kLoadingAnimationFoldWidth = 200;
constexpr qreal kLoadingAnimationScreenShare = 0.5;

}  // namespace

BaseLoadingAnimation::BaseLoadingAnimation(QStringList frames, Options options,
                                           DelayScheduler* scheduler, QWidget* parent)
    : QWidget(parent),
      frames_(std::move(frames)),
      options_(options),
      scheduler_(scheduler ? scheduler : &DelayScheduler::system()) {
    // Checked before front() is called below, which needs at least one element.
    if (frames_.isEmpty()) {
        throw std::invalid_argument("BaseLoadingAnimation needs at least one frame");
    }
    ImageItem::Options look;
    look.width = frameWidth(options_);
    look.height = options_.height.value_or(0);
    look.gaplessPlayback = true;
    image_ = new ImageItem(frames_.front(), look);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image_);
    if (options_.running) {
        scheduleTick(generation_);
    }
}

qreal BaseLoadingAnimation::frameWidth(const Options& options) {
    if (options.width) {
        return *options.width;
    }
    SizeConfig& screen = SizeConfig::instance();
    if (screen.screenFoldPhone()) {
        return SizeExtension::setWidth(kLoadingAnimationFoldWidth);
    }
    return SizeExtension::setWidth(screen.screenWidth() * kLoadingAnimationScreenShare);
}

void BaseLoadingAnimation::setRunning(bool running) {
    // Repeating the current state must not reach the code below, which would restart the interval
    // of a running animation.
    if (running == options_.running) {
        return;
    }
    options_.running = running;
    ++generation_;
    if (running) {
        scheduleTick(generation_);
    }
}

void BaseLoadingAnimation::scheduleTick(int generation) {
    scheduler_->schedule(std::chrono::milliseconds(options_.intervalMs), this,
                         [this, generation] { tick(generation); });
}

void BaseLoadingAnimation::tick(int generation) {
    // Stopping and starting quickly moves the generation from 0 to 2. The pending tick still
    // carries 0 and ends here without scheduling another; otherwise two chains would advance the
    // frames side by side.
    if (generation != generation_) {
        return;
    }
    // With three frames the index runs 0, 1, 2, 0; a single frame stays at 0.
    index_ = index_ < frames_.size() - 1 ? index_ + 1 : 0;
    image_->setSource(frames_.at(index_));
    scheduleTick(generation);
}
