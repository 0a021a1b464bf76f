/*
 * Draws the seek bar and turns mouse drags into seek times. Progress and total come in through
 * setters and become the thumb's fraction; while a drag runs, moveThumbTo sets that fraction and
 * the progress from the pointer instead, and the release hands the resulting time to the seek
 * handler. Painting, hit testing and the marker share one geometry: label widths, side padding and
 * half the bar height for the round line ends. Assistive tools read and move the thumb through an
 * accessible interface whose factory the constructor registers.
 */
#include "page/exam/normal_exam/article_video_reading/widget/progress_bar.h"

#include <algorithm>
#include <cmath>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtMath>

#include "generated/json/base/dart_number.h"

namespace {

constexpr QRgb kProgressBarMarkerColor = 0x802BC5D6;
constexpr qint64 kMsPerHour = 3600000;
constexpr int kIntrinsicWidth = 100;

// Whole hours, cut toward zero: 3,599,999 ms gives 0 and 3,600,000 ms gives 1. The setters compare
// this to see when a label changes its hour part.
qint64 wholeHours(std::chrono::milliseconds time) {
    return time.count() / kMsPerHour;
}

// Announces the bar as a progress bar whose two actions move the thumb by a step.
class ProgressBarAccessible : public QAccessibleWidget {
public:
    explicit ProgressBarAccessible(ProgressBar* bar)
        : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return QStringLiteral("Progress bar");
            case QAccessible::Value:
                return bar()->valueText();
            default:
                return QAccessibleWidget::text(kind);
        }
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::increaseAction(),
                QAccessibleActionInterface::decreaseAction()};
    }
    void doAction(const QString& action) override {
        if (action == QAccessibleActionInterface::increaseAction()) {
            bar()->stepThumb(ProgressBar::kAccessibilityStep);
        } else if (action == QAccessibleActionInterface::decreaseAction()) {
            bar()->stepThumb(-ProgressBar::kAccessibilityStep);
        }
    }

private:
    ProgressBar* bar() const { return static_cast<ProgressBar*>(widget()); }
};

// Qt asks the installed factories by class name when it needs an interface for an object; null
// leaves the object to the other factories.
QAccessibleInterface* progressBarAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("ProgressBar") && object && object->isWidgetType()) {
        if (auto* bar = qobject_cast<ProgressBar*>(object)) {
            return new ProgressBarAccessible(bar);
        }
    }
    return nullptr;
}

}  // namespace

ProgressBar::ProgressBar(QWidget* parent) : QWidget(parent) {
    // Qt keeps one entry per factory, however often it is installed.
    QAccessible::installFactory(progressBarAccessible);
    // Keeps the elapsed time at the left and the bar filling rightwards even in a right-to-left
    // application.
    setLayoutDirection(Qt::LeftToRight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    labelStyle_.font = font();
}

ProgressBar::~ProgressBar() = default;

void ProgressBar::setTimestamp(Duration timestamp) {
    if (timestamp == timestamp_) {
        return;
    }
    timestamp_ = timestamp;
    update();
}

void ProgressBar::setShowTimestamp(bool show) {
    if (show == showTimestamp_) {
        return;
    }
    showTimestamp_ = show;
    update();
}

void ProgressBar::setProgress(Duration progress) {
    if (progress == progress_) {
        return;
    }
    // The label gains or loses its hours: measure it again.
    if (wholeHours(progress) != wholeHours(progress_)) {
        dropLabelCaches();
    }
    // Until finishDrag the pointer owns both values, so playback reports can't pull the thumb
    // away.
    if (!dragging_) {
        progress_ = progress;
        thumbValue_ = fractionOf(progress_, total_);
    }
    update();
}

void ProgressBar::setTotal(Duration total) {
    if (total == total_) {
        return;
    }
    if (wholeHours(total) != wholeHours(total_)) {
        dropLabelCaches();
    }
    total_ = total;
    // During a drag the thumb stays under the pointer; the release then reads its time against the
    // new total.
    if (!dragging_) {
        thumbValue_ = fractionOf(progress_, total_);
    }
    update();
}

void ProgressBar::setBarHeight(qreal height) {
    if (height == barHeight_) {
        return;
    }
    barHeight_ = height;
    update();
}

void ProgressBar::setBaseBarColor(const QColor& color) {
    if (color == baseBarColor_) {
        return;
    }
    baseBarColor_ = color;
    update();
}

void ProgressBar::setProgressBarColor(const QColor& color) {
    if (color == progressBarColor_) {
        return;
    }
    progressBarColor_ = color;
    update();
}

void ProgressBar::setTimeLabelTextStyle(const ProgressBarLabelStyle& style) {
    if (style == labelStyle_) {
        return;
    }
    labelStyle_ = style;
    dropLabelCaches();
    // The label height feeds sizeHint, so the layout has to ask for it again.
    updateGeometry();
    update();
}

QString ProgressBar::timeLabelText(Duration time) {
    if (time.count() < 0) {
        return QStringLiteral("0:00");
    }
    // Part seconds are cut, not rounded: 59,999 ms shows 0:59. For 3,723,000 ms the 3,723 seconds
    // split into 1 hour, 62 % 60 = 2 minutes and 3 seconds.
    const qint64 totalSeconds = time.count() / 1000;
    const qint64 hours = totalSeconds / 3600;
    const qint64 minutes = totalSeconds / 60 % 60;
    const QString seconds = QStringLiteral("%1").arg(totalSeconds % 60, 2, 10, QChar(u'0'));
    if (hours == 0) {
        return QString::number(minutes) + u':' + seconds;
    }
    return QString::number(hours) + u':' + QStringLiteral("%1").arg(minutes, 2, 10, QChar(u'0')) +
           u':' + seconds;
}

double ProgressBar::fractionOf(Duration time, Duration total) {
    if (total.count() == 0 || time.count() < 0) {
        return 0;
    }
    return static_cast<double>(time.count()) / static_cast<double>(total.count());
}

QSizeF ProgressBar::labelSize(const QString& text) const {
    return QFontMetricsF(labelStyle_.font).size(Qt::TextSingleLine, text);
}

QSizeF ProgressBar::leftLabelSize() const {
    // Filled on first use, also from const methods; after dropLabelCaches the next call measures
    // the text current at that moment.
    if (!leftLabelSize_) {
        leftLabelSize_ = labelSize(timeLabelText(progress_));
    }
    return *leftLabelSize_;
}

QSizeF ProgressBar::rightLabelSize() const {
    if (!rightLabelSize_) {
        rightLabelSize_ = labelSize(timeLabelText(total_));
    }
    return *rightLabelSize_;
}

void ProgressBar::dropLabelCaches() {
    leftLabelSize_.reset();
    rightLabelSize_.reset();
}

qreal ProgressBar::desiredHeight() const {
    // The left label stands for both: they are single lines in the same font and equally high.
    return std::max({2 * kThumbRadius, barHeight_, leftLabelSize().height()});
}

QSize ProgressBar::sizeHint() const {
    return {kIntrinsicWidth, qCeil(desiredHeight())};
}

QSize ProgressBar::minimumSizeHint() const {
    return sizeHint();
}

QRectF ProgressBar::barArea() const {
    const qreal left = leftLabelSize().width();
    const qreal right = rightLabelSize().width();
    const qreal barBoxHeight = std::max(2 * kThumbRadius, barHeight_);
    // With labels 30 and 40 wide in a widget 300 wide, the bar area starts at 41 and is 300 - 22 -
    // 70 = 208 wide.
    return {left + kSidePadding, (height() - barBoxHeight) / 2,
            width() - 2 * kSidePadding - left - right, barBoxHeight};
}

qreal ProgressBar::barX(double fraction, qreal barWidth) const {
    // Half the bar height stays free at each end for the round line caps. With width 205 and
    // height 5 the centre travels from 2.5 to 202.5, and a fraction of 0.25 lands at 52.5.
    return fraction * (barWidth - barHeight_) + barHeight_ / 2;
}

std::optional<qreal> ProgressBar::markerCenterX() const {
    // Without a length the marker has no place.
    if (!showTimestamp_ || total_.count() == 0) {
        return std::nullopt;
    }
    const QRectF area = barArea();
    const double fraction =
        static_cast<double>(timestamp_.count()) / static_cast<double>(total_.count());
    return area.left() + barX(fraction, area.width());
}

void ProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const QSizeF left = leftLabelSize();
    const QSizeF right = rightLabelSize();
    const qreal labelTop = (height() - left.height()) / 2;
    painter.setFont(labelStyle_.font);
    painter.setPen(labelStyle_.color);
    // The texts are current; their places keep the sizes measured last.
    painter.drawText(QRectF(QPointF(0, labelTop), left), Qt::AlignLeft | Qt::TextDontClip,
                     timeLabelText(progress_));
    painter.drawText(QRectF(QPointF(width() - right.width(), labelTop), right),
                     Qt::AlignLeft | Qt::TextDontClip, timeLabelText(total_));

    const QRectF area = barArea();
    const qreal lineY = area.center().y();
    const auto drawLine = [&](double fraction, const QColor& color) {
        // Round caps reach half the pen width past both points, which is why the line starts that
        // far inside the area.
        painter.setPen(QPen(color, barHeight_, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(area.left() + barHeight_ / 2, lineY),
                         QPointF(area.left() + barX(fraction, area.width()), lineY));
    };
    // Drawing order is depth: base line, played part, thumb, marker.
    drawLine(1, baseBarColor_);
    drawLine(fractionOf(progress_, total_), progressBarColor_);

    // The glow under the thumb and the marker is transparent in every use, so it is not drawn.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(area.left() + barX(thumbValue_, area.width()), lineY), kThumbRadius,
                        kThumbRadius);
    if (const std::optional<qreal> marker = markerCenterX()) {
        painter.setBrush(QColor::fromRgba(kProgressBarMarkerColor));
        painter.drawEllipse(QPointF(*marker, lineY), kMarkerRadius, kMarkerRadius);
    }
}

void ProgressBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    moveThumbTo(event->position().x());
    event->accept();
}

void ProgressBar::mouseMoveEvent(QMouseEvent* event) {
    // A move can also come with another button held, when there is no drag to follow.
    if (dragging_) {
        moveThumbTo(event->position().x());
    }
    event->accept();
}

void ProgressBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // The handler may destroy this bar, so finishDrag runs only if the guard is still set.
    // dragging_ stays true during the call, so a setProgress made from the handler does not move
    // the thumb.
    QPointer<ProgressBar> self(this);
    if (onSeek_) {
        onSeek_(thumbTime());
    }
    if (self) {
        finishDrag();
    }
}

// A drag cut short by the bar going away seeks nowhere.
void ProgressBar::hideEvent(QHideEvent* event) {
    if (dragging_) {
        finishDrag();
    }
    QWidget::hideEvent(event);
}

void ProgressBar::moveThumbTo(qreal x) {
    // The inverse of barX over the same travel: the pointer is clamped to it, then divided by its
    // length. With a travel of 200 and a total of 120,000 ms, 50 pixels past the start give 0.25
    // and a progress of 30,000 ms. A bar with no room left gives 0, which avoids dividing by zero.
    const qreal start = leftLabelSize().width() + kSidePadding + barHeight_ / 2;
    const qreal end = width() - (rightLabelSize().width() + kSidePadding) - barHeight_ / 2;
    const qreal barWidth = end - start;
    thumbValue_ = barWidth > 0 ? std::clamp(x - start, 0.0, barWidth) / barWidth : 0.0;
    progress_ = thumbTime();
    update();
}

ProgressBar::Duration ProgressBar::thumbTime() const {
    return Duration(std::llround(thumbValue_ * static_cast<double>(total_.count())));
}

void ProgressBar::finishDrag() {
    dragging_ = false;
    update();
}

QString ProgressBar::valueText() const {
    return QString::number(dart::roundHalfAwayFromZero(thumbValue_ * 100)) + u'%';
}

void ProgressBar::stepThumb(double delta) {
    // Only the thumb moves: progress_ and the label keep their values, and the next changed
    // progress or total puts the thumb back. From 0.98 a step of 0.05 stops at 1.
    thumbValue_ = std::clamp(thumbValue_ + delta, 0.0, 1.0);
    update();
    QAccessibleValueChangeEvent changed(this, valueText());
    QAccessible::updateAccessibility(&changed);
}
