/*
 * Paints two time labels with a track between them and turns pointer positions into times. The
 * geometry comes from trackRect, which painting and hit testing share, so the thumb and the seek
 * target agree. A press or drag reports a time through onSeek but leaves the shown position alone;
 * that changes through setProgress, which the owner has to call.
 */
#include "widget/audio_player/audio_seek_bar.h"

#include <algorithm>
#include <chrono>

#include <QMouseEvent>
#include <QPainter>

#include "config/size_extension.h"
#include "utils/date_time_utils.h"

namespace {

QString seekBarTime(qint64 ms) {
    return DateTimeUtils::formatDuration(std::chrono::milliseconds(ms));
}

}  // namespace

AudioSeekBar::AudioSeekBar(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    // Label width and size hint are measured with this font, so it also decides where the track
    // begins.
    QFont small = font();
    small.setPixelSize(qRound(SizeExtension::ssp(options_.labelSize)));
    setFont(small);
}

// Negative values become 0, but a position past the total is kept: the thumb stops at the end
// while the label shows the larger time.
void AudioSeekBar::setProgress(qint64 positionMs, qint64 totalMs) {
    position_ = std::max<qint64>(0, positionMs);
    total_ = std::max<qint64>(0, totalMs);
    update();
}

int AudioSeekBar::labelWidth() const {
    return fontMetrics().horizontalAdvance(QStringLiteral("00:00")) + 8;
}

// The thumb radius is left free at both ends so that the thumb never covers a label. With labels
// of 40, a radius of 7 and a width of 240, the track runs from 47 to 193.
QRectF AudioSeekBar::trackRect() const {
    const qreal left = labelWidth() + options_.thumbRadius;
    const qreal right = width() - labelWidth() - options_.thumbRadius;
    return QRectF(left, height() / 2.0 - 2, std::max<qreal>(0, right - left), 4);
}

qint64 AudioSeekBar::positionAt(qreal x) const {
    const QRectF track = trackRect();
    if (track.width() <= 0 || total_ <= 0) {
        return 0;
    }
    // On a track from 47 to 193, x = 120 gives 73 / 146 = 0.5, so 30000 of a total of 60000.
    // Points beyond the ends clamp to 0 or the total.
    const qreal share = std::clamp((x - track.left()) / track.width(), 0.0, 1.0);
    return static_cast<qint64>(share * total_);
}

QSize AudioSeekBar::sizeHint() const {
    return QSize(240,
                 qRound(std::max<qreal>(options_.thumbRadius * 2, fontMetrics().height())) + 4);
}

void AudioSeekBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = trackRect();
    const qreal share = total_ > 0 ? std::clamp(double(position_) / total_, 0.0, 1.0) : 0.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(options_.trackColor);
    painter.drawRoundedRect(track, 2, 2);
    painter.setBrush(options_.playedColor);
    painter.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * share, 4), 2, 2);
    painter.drawEllipse(QPointF(track.left() + track.width() * share, track.center().y()),
                        options_.thumbRadius, options_.thumbRadius);
    painter.setPen(options_.labelColor);
    painter.drawText(QRectF(0, 0, labelWidth(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     seekBarTime(position_));
    painter.drawText(QRectF(width() - labelWidth(), 0, labelWidth(), height()),
                     Qt::AlignRight | Qt::AlignVCenter, seekBarTime(total_));
}

void AudioSeekBar::mousePressEvent(QMouseEvent* event) {
    if (options_.onSeek && total_ > 0) {
        options_.onSeek(positionAt(event->position().x()));
    }
}

// Without mouse tracking Qt sends moves only while a button is held, so this is a drag, and each
// move seeks again.
void AudioSeekBar::mouseMoveEvent(QMouseEvent* event) {
    mousePressEvent(event);
}
