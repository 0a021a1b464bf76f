/*
 * Paints a number inside a ring that shrinks as whole seconds run out, driven by two timers in
 * sequence. The first waits out the delay and then starts the second, which ticks once a second,
 * lowers the remaining time and repaints. Both timers call back into this widget, and what changes
 * between paints is just the remaining seconds and the fraction derived from them.
 */
#include "page/exam/machine_exam/machine_test/widget/count_down_widget.h"

#include <chrono>

#include <QPainter>
#include <QPainterPath>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "widget/text/common_text_style.h"

namespace {

using SizeExtension::setWidth;

constexpr QRgb kCountDownFill = 0xFF2BC5D6;
constexpr QRgb kCountDownTrack = 0xFFF6F9FB;
constexpr qreal kCountDownRing = 5;
constexpr qreal kCountDownMargin = 10;
constexpr qreal kCountDownPadding = 20;

}  // namespace

CountDownWidget::CountDownWidget(Options options, DelayScheduler& scheduler, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      remainingTime_(options_.time),
      start_(scheduler, this, std::chrono::seconds(std::max(0, options_.delay)), false,
             [this] { startCountdown(); }),
      tick_(scheduler, this, std::chrono::seconds(1), true, [this] { onTick(); }) {
    // The delay runs even for an interrupted view, which then stays still.
    start_.start();
}

void CountDownWidget::stop() {
    start_.cancel();
    tick_.cancel();
}

// An interrupted view ends here: the delay has run out, but the tick timer is left unstarted, so
// the full time stays on screen.
void CountDownWidget::startCountdown() {
    if (options_.isInterrupt) {
        return;
    }
    tick_.start();
}

// The zero check comes before the decrement, so 0 stays visible for a full tick. With a time of
// 15, ticks 1 to 15 show 14 down to 0 and tick 16 calls `onFinish`.
void CountDownWidget::onTick() {
    if (remainingTime_ == 0) {
        // Cancelled before the callback, since the tick repeats and would otherwise report the
        // finish again every second.
        tick_.cancel();
        if (options_.onFinish) {
            options_.onFinish();
        }
        return;
    }
    --remainingTime_;
    progress_ = options_.time > 0 ? static_cast<double>(remainingTime_) / options_.time : 0.0;
    update();
}

QSize CountDownWidget::sizeHint() const {
    const QFont number =
        CommonTextStyle::fontOf(font_config::textStyle(font_config::kBoldWeight, 36));
    const QFont label =
        CommonTextStyle::fontOf(font_config::textStyle(font_config::kMediumWeight, 14));
    const qreal content = QFontMetricsF(number).height() + QFontMetricsF(label).height();
    const int side =
        qCeil(2 * (setWidth(kCountDownRing) + kCountDownMargin + kCountDownPadding) + content);
    return {side, side};
}

void CountDownWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = std::min(width(), height());
    const qreal ring = setWidth(kCountDownRing);
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    // A pen is centred on its path, so the box shrinks by half the ring width to keep the stroke
    // inside the widget.
    const QRectF ringBox = box.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2);

    painter.setPen(QPen(QColor::fromRgba(kCountDownTrack), ring));
    painter.drawEllipse(ringBox);
    // Qt measures arcs in sixteenths of a degree, and a negative span runs clockwise: a progress
    // of 0.5 gives -2880, half the ring.
    painter.setPen(QPen(QColor::fromRgba(kCountDownFill), ring, Qt::SolidLine, Qt::RoundCap));
    // From the top, clockwise, the part still to go.
    painter.drawArc(ringBox, 90 * 16, -qRound(progress_ * 360 * 16));

    const qreal inset = ring + kCountDownMargin;
    const QRectF disc = box.adjusted(inset, inset, -inset, -inset);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kCountDownFill));
    painter.drawEllipse(disc);

    const QFont numberFont =
        CommonTextStyle::fontOf(font_config::textStyle(font_config::kBoldWeight, 36));
    const QFont labelFont =
        CommonTextStyle::fontOf(font_config::textStyle(font_config::kMediumWeight, 14));
    const qreal numberHeight = QFontMetricsF(numberFont).height();
    const qreal labelHeight = QFontMetricsF(labelFont).height();
    const qreal top = disc.center().y() - (numberHeight + labelHeight) / 2;
    painter.setPen(Qt::white);
    painter.setFont(numberFont);
    painter.drawText(QRectF(disc.left(), top, disc.width(), numberHeight), Qt::AlignCenter,
                     QString::number(remainingTime_));
    painter.setFont(labelFont);
    painter.drawText(QRectF(disc.left(), top + numberHeight, disc.width(), labelHeight),
                     Qt::AlignCenter, QStringLiteral("倒计时"));
}
