/*
 * Paints one score row from three values fixed at construction. The score yields a fill fraction,
 * a colour band and the bubble's text; the size hint and the painting both build on the same
 * bubble size and fonts, so a change to the vertical measures has to be made in both. Painting
 * goes from the bubble down to the letter and the track, with the filled part last, over the grey.
 */
#include "page/windows/practice/page/compare_course/widgets/compare_course_score_bar.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;

namespace {

constexpr qreal kScoreBarTrackHeight = 8;
constexpr qreal kScoreBarLabelGap = 8;
constexpr qreal kScoreBarBubblePadding = 6;
constexpr qreal kScoreBarBubbleHeight = 18;
constexpr qreal kScoreBarBubbleTail = 4;
constexpr qreal kScoreBarBubbleGap = 2;
constexpr qreal kScoreBarMinimumTrack = 80;
constexpr QRgb kScoreBarTrack = 0xFFF6F7F8;

}  // namespace

CompareCourseScoreBar::CompareCourseScoreBar(QString letter, double score, qreal labelWidth,
                                             QWidget* parent)
    : QWidget(parent), letter_(std::move(letter)), score_(score), labelWidth_(labelWidth) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// The limits belong to the higher band: 80 is cyan, 60 is orange. A NaN fails both comparisons and
// ends up red.
QList<QColor> CompareCourseScoreBar::bandColors(double score) {
    if (score >= 80) {
        return {QColor::fromRgba(0xFF96E3EB), QColor::fromRgba(0xFF2BC5D6)};
    }
    if (score >= 60) {
        return {QColor::fromRgba(0xFFFFD281), QColor::fromRgba(0xFFFFA501)};
    }
    return {QColor::fromRgba(0xFFFFA9AC), QColor::fromRgba(0xFFFF5259)};
}

QString CompareCourseScoreBar::bubbleText() const {
    return dart::toStringAsFixed(score_, 1);
}

// NaN is caught first because std::clamp would hand it through into the geometry. Other scores are
// cut to the track: 72.5 gives 0.725, 130 gives 1 and -5 gives 0.
qreal CompareCourseScoreBar::fillFraction() const {
    return std::isnan(score_) ? 0 : std::clamp(score_ / 100, 0.0, 1.0);
}

QFont CompareCourseScoreBar::letterFont() const {
    return font_config::font(QString(), setWidth(12 * 1.05), font_config::kMediumWeight);
}

QFont CompareCourseScoreBar::bubbleFont() const {
    return font_config::font(QString(), setWidth(10 * 1.05), font_config::kMediumWeight);
}

// Measured from the text, so "100.0" gets a wider bubble than "9.5"; the padding of 6 units counts
// once on either side.
QSize CompareCourseScoreBar::bubbleSize() const {
    const int textWidth = QFontMetrics(bubbleFont()).horizontalAdvance(bubbleText());
    return {textWidth + qRound(2 * setWidth(kScoreBarBubblePadding)),
            qRound(setWidth(kScoreBarBubbleHeight))};
}

// Stacks bubble, tail, gap and letter row. The row is as high as the taller of the letter's font
// and the track, so neither is cut off.
QSize CompareCourseScoreBar::sizeHint() const {
    const int row =
        std::max(QFontMetrics(letterFont()).height(), qRound(setWidth(kScoreBarTrackHeight)));
    const int height =
        bubbleSize().height() + qRound(setWidth(kScoreBarBubbleTail + kScoreBarBubbleGap)) + row;
    const int width = qRound(setWidth(labelWidth_ + kScoreBarLabelGap + kScoreBarMinimumTrack));
    return {width, height};
}

// The same as the hint, so a layout respecting it keeps at least 80 units of track beside the
// label.
QSize CompareCourseScoreBar::minimumSizeHint() const {
    return sizeHint();
}

void CompareCourseScoreBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QList<QColor> band = bandColors(score_);
    const qreal fraction = fillFraction();

    const qreal trackLeft = setWidth(labelWidth_ + kScoreBarLabelGap);
    // A widget narrower than its label column would give a negative width; the track then shrinks
    // to nothing.
    const qreal trackWidth = std::max<qreal>(0, width() - trackLeft);
    const QSize bubble = bubbleSize();
    const qreal tail = setWidth(kScoreBarBubbleTail);
    const qreal rowTop = bubble.height() + tail + setWidth(kScoreBarBubbleGap);
    const qreal rowHeight = height() - rowTop;

    // The bubble stands at the same fraction of the track, kept inside it.
    const qreal bubbleLeft = trackLeft + fraction * std::max<qreal>(0, trackWidth - bubble.width());
    // The bubble's left edge travels over the track less its own width. With a track of 200, a
    // bubble of 40 and a score of 75, it starts at 120 and its tip points to 140, while the fill
    // ends at 150.
    const QRectF bubbleBox(bubbleLeft, 0, bubble.width(), bubble.height());
    QPainterPath bubblePath;
    bubblePath.addRoundedRect(bubbleBox, setWidth(4), setWidth(4));
    const qreal tip = bubbleBox.center().x();
    QPainterPath tailPath;
    // Starts 1 above the bubble's bottom edge so the two shapes overlap and unite into one outline
    // with no seam between them.
    tailPath.moveTo(tip - tail, bubbleBox.bottom() - 1);
    tailPath.lineTo(tip + tail, bubbleBox.bottom() - 1);
    tailPath.lineTo(tip, bubbleBox.bottom() + tail);
    tailPath.closeSubpath();
    painter.fillPath(bubblePath.united(tailPath), band.last());
    painter.setPen(Qt::white);
    painter.setFont(bubbleFont());
    painter.drawText(bubbleBox, Qt::AlignCenter, bubbleText());

    painter.setPen(QColor::fromRgba(KXTheme::kBaseTextColor));
    painter.setFont(letterFont());
    painter.drawText(QRectF(0, rowTop, setWidth(labelWidth_), rowHeight),
                     Qt::AlignRight | Qt::AlignVCenter, letter_);

    const qreal trackHeight = setWidth(kScoreBarTrackHeight);
    // Centres the track in the letter row, in line with the vertically centred letter.
    const QRectF track(trackLeft, rowTop + (rowHeight - trackHeight) / 2, trackWidth, trackHeight);
    const qreal radius = trackHeight / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(kScoreBarTrack));
    painter.drawRoundedRect(track, radius, radius);
    // A score of 0, below 0 or NaN leaves the plain grey track.
    if (fraction > 0) {
        const QRectF filled(track.left(), track.top(), track.width() * fraction, trackHeight);
        // The gradient spans the filled part, not the whole track, so even a short bar runs
        // through both colours of its band.
        QLinearGradient gradient(filled.topLeft(), filled.topRight());
        gradient.setColorAt(0, band.first());
        gradient.setColorAt(1, band.last());
        painter.setBrush(gradient);
        painter.drawRoundedRect(filled, radius, radius);
    }
}
