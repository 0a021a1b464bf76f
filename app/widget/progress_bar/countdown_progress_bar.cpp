/*
 * Runs two clocks side by side: an animation from 0 to 1 moves the fill smoothly, and a repeating
 * one-second timer counts the number down. The text exists twice, as two labels in the same place
 * with different colours. Each step of the animation masks them at the edge of the fill, so that
 * together they show the text once.
 */
#include "widget/progress_bar/countdown_progress_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <QRegion>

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
    backgroundLabel_ =
        new CustomText(text(), options_.textStyle, labelLook(options_.backgroundTextColor), this);
    label_ = new CustomText(text(), options_.textStyle, labelLook(options_.textColor), this);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] {
        clipFilledText();
        update();
    });
    // Started only once both labels exist, because each value change masks them.
    animation_.start();
    clipFilledText();
    timer_.start();
}

CountdownProgressBar::~CountdownProgressBar() {
    // Both clocks call back into this object, so they are stopped before its members go.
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
    // The timer is cancelled on the tick that reaches zero, and that tick is still shown and
    // reported: 3 seconds report 2, 1 and 0.
    if (remaining_ <= 1) {
        timer_.cancel();
    }
    --remaining_;
    showText();
    if (options_.onRemaining) {
        options_.onRemaining(remaining_);
    }
}

void CountdownProgressBar::showText() {
    for (CustomText* label : {label_, backgroundLabel_}) {
        const QColor color = label == label_ ? options_.textColor : options_.backgroundTextColor;
        label->setSpan(
            CustomText::commonStyleOf(text(), options_.textStyle, labelLook(color)).span());
    }
}

void CountdownProgressBar::clipFilledText() {
    // Both labels start at x 0 and span the bar, so bar positions serve as mask positions. Width
    // 200 at fraction 0.3 gives 60: the filled label shows 0 to 60, the other one 60 to 200.
    const int filled = qRound(width() * fillFraction());
    // An empty mask would show the whole label: a label with nothing to show hides.
    label_->setVisible(filled > 0);
    if (filled > 0) {
        label_->setMask(QRegion(0, 0, filled, label_->height()));
    }
    backgroundLabel_->setVisible(filled < width());
    if (filled < width()) {
        backgroundLabel_->setMask(
            QRegion(filled, 0, backgroundLabel_->width() - filled, backgroundLabel_->height()));
    }
}

void CountdownProgressBar::resizeEvent(QResizeEvent*) {
    // One height serves both labels, since they differ only in colour.
    const int labelHeight = label_->heightForWidth(width());
    for (CustomText* label : {backgroundLabel_, label_}) {
        label->setGeometry(0, (height() - labelHeight) / 2, width(), labelHeight);
    }
    // The masks depend on the bar's width and the labels' height, so they are rebuilt after the
    // labels are placed.
    clipFilledText();
}

void CountdownProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, width(), height());
    QPainterPath rounded;
    rounded.addRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.fillPath(rounded, options_.backgroundColor);
    // Held in the bar's rounded ends, as the bar around it is.
    painter.setClipPath(rounded);
    painter.fillRect(QRectF(0, 0, box.width() * fillFraction(), box.height()), options_.fillColor);
}
