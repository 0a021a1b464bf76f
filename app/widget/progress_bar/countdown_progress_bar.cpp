#include "widget/progress_bar/countdown_progress_bar.h"

#include <QPainter>
#include <QPainterPath>

#include "framework/delay_scheduler.h"
#include "widget/text/custom_text.h"

using namespace std::chrono_literals;

namespace {

CustomText::Options labelLook(const QColor& color) {
    CustomText::Options look;
    look.color = color;
    look.alignment = Qt::AlignCenter;
    return look;
}

}  // namespace

CountdownProgressBar::CountdownProgressBar(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      remaining_(options_.seconds),
      timer_(options_.scheduler ? *options_.scheduler : DelayScheduler::system(), this, 1s, true,
             [this] { tick(); }) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(std::max(0, options_.seconds) * 1000);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    animation_.start();
    label_ = new CustomText(text(), options_.textStyle, labelLook(options_.textColor), this);
    timer_.start();
}

CountdownProgressBar::~CountdownProgressBar() {
    animation_.stop();
    timer_.cancel();
}

QString CountdownProgressBar::text() const {
    return QStringLiteral("请准备 %1s").arg(remaining_);
}

QSize CountdownProgressBar::sizeHint() const {
    return QSizeF(options_.width, options_.height).toSize();
}

void CountdownProgressBar::tick() {
    if (remaining_ <= 1) {
        timer_.cancel();
    }
    --remaining_;
    label_->setSpan(
        CustomText::commonStyleOf(text(), options_.textStyle, labelLook(options_.textColor))
            .span());
    if (options_.onRemaining) {
        options_.onRemaining(remaining_);
    }
}

void CountdownProgressBar::resizeEvent(QResizeEvent*) {
    const int labelHeight = label_->heightForWidth(width());
    label_->setGeometry(0, (height() - labelHeight) / 2, width(), labelHeight);
}

void CountdownProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height());
    QPainterPath rounded;
    rounded.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(rounded, options_.backgroundColor);
    painter.fillRect(QRectF(0, 0, box.width() * fillFraction(), box.height()), options_.fillColor);
}
