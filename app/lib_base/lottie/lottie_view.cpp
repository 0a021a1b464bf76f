/*
 * Plays a vector animation by rendering one frame at a time into an off-screen image and painting
 * that image onto the widget. The constructor reads the asset and gets the loader from a
 * late-loaded module; if any step fails it returns before the timer starts, so the widget stays
 * blank.
 */
#include "lib_base/lottie/lottie_view.h"

#include <QFile>
#include <QPainter>

#include "lib_late/late_modules.h"
#include "lib_late/lottie_animation.h"

LottieView::LottieView(const QString& assetPath, QSizeF size, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(size.toSize());
    QFile file(QStringLiteral(":/") + assetPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const auto loadAnimation = lateEntry<LottieAnimationEntry>(LateEntry::lottieAnimation);
    if (!loadAnimation) {
        return;
    }
    animation_.reset(loadAnimation(file.readAll().toStdString(), assetPath.toStdString()));
    if (!animation_) {
        return;
    }
    frameCount_ = animation_->totalFrame();
    const qreal ratio = devicePixelRatioF();
    // Sized in device pixels to stay sharp: 100 x 100 at ratio 1.5 gives a 150 x 150 surface.
    surface_ = QImage((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    surface_.setDevicePixelRatio(ratio);
    const double rate = animation_->frameRate();
    // At 60 frames a second 1000 / 60 rounds to 17 ms; a rate of zero falls back to 33 ms.
    timer_.setInterval(rate > 0 ? qRound(1000 / rate) : 33);
    connect(&timer_, &QTimer::timeout, this, &LottieView::advance);
    timer_.start();
}

LottieView::~LottieView() = default;

void LottieView::advance() {
    frame_ = frameCount_ > 0 ? (frame_ + 1) % frameCount_ : 0;
    update();
}

void LottieView::paintEvent(QPaintEvent*) {
    if (!animation_ || surface_.isNull()) {
        return;
    }
    surface_.fill(Qt::transparent);
    animation_->render(
        frame_, reinterpret_cast<uint32_t*>(surface_.bits()), static_cast<size_t>(surface_.width()),
        static_cast<size_t>(surface_.height()), static_cast<size_t>(surface_.bytesPerLine()));
    QPainter painter(this);
    painter.drawImage(rect(), surface_);
}
