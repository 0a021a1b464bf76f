/*
 * Shows a list of pictures in turn in a single image widget, moved on by a repeating timer that
 * the constructor starts.
 */
#include "widget/video_player/play_frame_image.h"

#include <QVBoxLayout>

#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"

namespace {

QString playFrameSource(const QString& name) {
    return QStringLiteral("assets/image/") + name + QStringLiteral(".png");
}

}  // namespace

PlayFrameImage::Options PlayFrameImage::evaluating() {
    Options options;
    options.images = {QStringLiteral("train/test/basicstrain_ic_loading1"),
                      QStringLiteral("train/test/basicstrain_ic_loading2"),
                      QStringLiteral("train/test/basicstrain_ic_loading3")};
    return options;
}

PlayFrameImage::PlayFrameImage(Options options, QWidget* parent, MediaScheduler& scheduler)
    : QWidget(parent), options_(std::move(options)), timer_(scheduler.createRepeating()) {
    ImageItem::Options look;
    look.width = SizeExtension::sw(options_.width);
    // A height left unset is passed on as 0.
    look.height = options_.height ? SizeExtension::sw(*options_.height) : 0;
    look.fit = options_.fit;
    image_ = new ImageItem(currentSource(), look);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image_, 0, Qt::AlignCenter);
    // Without pictures the timer stays off, which keeps advance() from taking a remainder by zero.
    if (!options_.images.isEmpty()) {
        timer_->start(std::chrono::milliseconds(options_.intervalMs), [this] { advance(); });
    }
}

PlayFrameImage::~PlayFrameImage() {
    // The timer's callback holds a bare this, so it is stopped before the members go.
    timer_->stop();
}

QString PlayFrameImage::currentSource() const {
    return options_.images.isEmpty() ? QString() : playFrameSource(options_.images.at(frame_));
}

void PlayFrameImage::advance() {
    // Three pictures run 0, 1, 2, 0; at the default 100 ms a round takes 300 ms.
    frame_ = (frame_ + 1) % int(options_.images.size());
    image_->setSource(currentSource());
}
