/*
 * Builds the bar from a painted track and two time labels, with the geometry in two static
 * functions, one for painting and one for dragging. A new position comes in through setProgress,
 * which stores the times in options_, hands the track a full copy to repaint from, and rewrites
 * both labels. A drag runs the other way: the track turns the pointer's x into a time with
 * positionAt and calls onSeek. The drag itself moves nothing on screen; the thumb follows once
 * setProgress is called with the new time.
 */
#include "widget/progress_bar/custom_progress_bar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "widget/text/common_text_style.h"

namespace {

// The track, its filled part and the thumb; a drag reports positions.
class ProgressTrack : public QWidget {
public:
    explicit ProgressTrack(const CustomProgressBar::Options& options) : options_(options) {
        // Rounded up so that a fractional diameter still fits: a radius of 8.3 gives 16.6, hence
        // 17 pixels.
        setFixedHeight(int(std::ceil(options.thumbRadius * 2)));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void setOptions(const CustomProgressBar::Options& options) {
        options_ = options;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        const qreal h = options_.barHeight;
        const qreal top = (height() - h) / 2;
        painter.setBrush(options_.trackColor);
        painter.drawRoundedRect(QRectF(h / 2, top, width() - h, h), h / 2, h / 2);
        const qreal x = CustomProgressBar::thumbX(options_, width());
        painter.setBrush(options_.progressColor);
        painter.drawRoundedRect(QRectF(h / 2, top, x - h / 2, h), h / 2, h / 2);
        const QPointF centre(x, height() / 2.0);
        painter.setBrush(options_.thumbFillColor);
        painter.drawEllipse(centre, options_.thumbRadius, options_.thumbRadius);
        painter.setPen(QPen(options_.thumbRingColor, options_.thumbRingWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, options_.thumbRadius, options_.thumbRadius);
        painter.setPen(Qt::NoPen);
        painter.setBrush(options_.thumbRingColor);
        const qreal dot = options_.thumbRadius * options_.centerDotRatio;
        painter.drawEllipse(centre, dot, dot);
    }
    // Mouse tracking is not turned on here, so moves arrive while a button is held, which is what
    // makes them a drag.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (options_.onSeek) {
            options_.onSeek(
                CustomProgressBar::positionAt(options_, event->position().x(), width()));
        }
    }

private:
    CustomProgressBar::Options options_;
};

QLabel* timeLabel(Qt::Alignment alignment) {
    auto* label = new QLabel;
    CommonTextStyle style;
    style.fontSize = font_config::normal12().value(font_config::kFontSizeKey).toReal();
    label->setFont(style.font());
    label->setStyleSheet(QStringLiteral("color: rgba(32, 61, 64, 128);"));
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

}  // namespace

CustomProgressBar::Options CustomProgressBar::playerOptions() {
    Options options;
    options.barHeight = SizeExtension::setWidth(2);
    options.thumbRadius = SizeExtension::setWidth(8);
    options.thumbRingWidth = SizeExtension::setWidth(1.5);
    return options;
}

CustomProgressBar::CustomProgressBar(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    bar_ = new ProgressTrack(options_);
    // Both labels are made whatever the location, because setProgress writes to them without a
    // null check.
    played_ = timeLabel(Qt::AlignLeft);
    length_ = timeLabel(Qt::AlignRight);
    switch (options_.labelLocation) {
        case CustomTimeLabelLocation::none: {
            auto* layout = new QHBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(bar_);
            played_->hide();
            length_->hide();
            break;
        }
        case CustomTimeLabelLocation::sides: {
            auto* layout = new QHBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(4);
            // Stretches 1:6:1 share what the two gaps leave: of 400 pixels, 392 remain, about 49
            // for a label and 294 for the bar.
            layout->addWidget(played_, 1);
            layout->addWidget(bar_, 6);
            layout->addWidget(length_, 1);
            break;
        }
        case CustomTimeLabelLocation::above:
        case CustomTimeLabelLocation::below: {
            auto* layout = new QVBoxLayout(this);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(4);
            auto* labels = new QHBoxLayout;
            labels->addWidget(played_);
            labels->addStretch();
            labels->addWidget(length_);
            if (options_.labelLocation == CustomTimeLabelLocation::above) {
                layout->addLayout(labels);
                layout->addWidget(bar_);
            } else {
                layout->addWidget(bar_);
                layout->addLayout(labels);
            }
            break;
        }
    }
    setProgress(options_.progress, options_.total);
}

void CustomProgressBar::setProgress(Duration progress, Duration total) {
    options_.progress = progress;
    options_.total = total;
    // ProgressTrack is local to this file, so the header can hold it just as a QWidget. The cast
    // relies on the constructor storing nothing else in bar_.
    static_cast<ProgressTrack*>(bar_)->setOptions(options_);
    played_->setText(formatDuration(progress));
    length_->setText(formatDuration(total));
}

QString CustomProgressBar::formatDuration(Duration duration) {
    // The default total of 1 ms means "not known yet", so it shows dashes, as do zero and negative
    // times.
    if (duration.count() <= 1) {
        return QStringLiteral("--:--");
    }
    // Whole seconds, the rest cut off: 3,725,000 ms is 3725 s, so 62 minutes, which wrap to 2, and
    // 5 seconds, shown as "02:05".
    const auto seconds = duration.count() / 1000;
    return QStringLiteral("%1:%2")
        .arg((seconds / 60) % 60, 2, 10, QChar(u'0'))
        .arg(seconds % 60, 2, 10, QChar(u'0'));
}

// The ends are inset by half the bar height, where the rounded caps have their centres. With width
// 202, height 2 and 250 of 1000 ms, the span is 200, the filled part 50 and the result 51. A total
// below 1 counts as 1 to avoid dividing by zero, and the span never goes negative, which
// std::clamp needs.
qreal CustomProgressBar::thumbX(const Options& options, qreal width) {
    const qreal span = std::max<qreal>(0, width - options.barHeight);
    const qreal total = std::max<qreal>(1, qreal(options.total.count()));
    const qreal filled = std::clamp(qreal(options.progress.count()) / total * span, 0.0, span);
    return options.barHeight / 2 + filled;
}

CustomProgressBar::Duration CustomProgressBar::positionAt(const Options& options, qreal x,
                                                          qreal width) {
    // A bar without width would divide by zero below and give std::clamp a reversed range.
    // Otherwise x 50 of 200 with a total of 1000 ms gives 250 ms, and an x dragged past either end
    // stops at 0 or the total.
    if (width <= 0) {
        return Duration(0);
    }
    const qreal share = std::clamp(x, 0.0, width) / width;
    return Duration(qint64(share * qreal(options.total.count())));
}
