/*
 * Blends the old and new shares by the animation's progress and paints the result as arcs around a
 * centred count. Painting and the start of a new movement both read shownShares(), so a change in
 * mid-movement continues from what is on screen. The count changes at once, without animation. The
 * ring's size comes from the screen's width and class, and the widget's height follows it on each
 * resize.
 */
#include "page/home/frequent_wrong_word/frequent_word_ring_chart.h"

#include <utility>

#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

// Flat and retroflex, nasal finals, n-l and h-f, j-q-x, other sounds.
constexpr std::array<QRgb, FrequentWordRingChart::kGroupCount> kSegmentColors = {
    0xFF87CBFF, 0xFF87A8FF, 0xFFBC88FF, 0xFFFF9DCE, 0xFF85EDFF};

QColor ringInk(qreal opacity) {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    color.setAlphaF(opacity);
    return color;
}

}  // namespace

FrequentWordRingChart::FrequentWordRingChart(MediaScheduler& clock, QWidget* parent)
    : QWidget(parent), animation_(kAnimationMs, &ClockedAnimation::linear, &clock) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    // A tick only asks for a repaint; paintEvent works out the shares itself.
    animation_.setOnValue([this](double) { update(); });

    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addStretch(1);
    CustomText::Options number;
    number.fontFamily = QStringLiteral("DIN");
    number.color = ringInk(1);
    count_ = new CustomText(QStringLiteral("0"),
                            font_config::textStyle(font_config::kBoldWeight, 32), number);
    centre->addWidget(count_, 0, Qt::AlignHCenter);
    centre->addWidget(
        new CustomText(QStringLiteral("常错字词"),
                       font_config::textStyle(font_config::kNormalWeight, 12), ringInk(0.5)),
        0, Qt::AlignHCenter);
    centre->addStretch(1);
}

void FrequentWordRingChart::setShares(const Shares& shares) {
    // Compared with the target, not with what is shown, so publishing the same shares again leaves
    // a running movement alone.
    if (shares == target_) {
        return;
    }
    // Must come before target_ changes, because shownShares() reads both ends.
    from_ = shownShares();
    target_ = shares;
    animation_.forward();
}

void FrequentWordRingChart::setCount(int count) {
    // Changes the text in a copy of the present span, so its style is kept.
    TextSpan span = count_->span();
    span.text = QString::number(count);
    count_->setSpan(std::move(span));
}

FrequentWordRingChart::Shares FrequentWordRingChart::shownShares() const {
    const double fraction = animation_.value();
    Shares shown;
    for (int group = 0; group < kGroupCount; ++group) {
        // Moving from 0.2 to 0.6, a group shows 0.4 at half time.
        shown[group] = from_[group] + (target_[group] - from_[group]) * fraction;
    }
    return shown;
}

std::vector<FrequentWordRingChart::Segment> FrequentWordRingChart::segments() const {
    const Shares shown = shownShares();
    std::vector<Segment> drawn;
    double start = 0;
    for (int group = 0; group < kGroupCount; ++group) {
        const double span = 360.0 * shown[group];
        if (span > 0) {
            drawn.push_back({QColor::fromRgba(kSegmentColors[group]), start, span});
        }
        // Advances for skipped groups too. Shares 0.25, 0, 0.75, 0, 0 give one segment from 0 over
        // 90 degrees and one from 90 over 270; shares that sum to less than 1 leave a gap before
        // the top.
        start += span;
    }
    return drawn;
}

qreal FrequentWordRingChart::radius() {
    SizeConfig& screen = SizeConfig::instance();
    // Tested first, so a pad takes a fifth of the width whatever the fold flag says.
    if (screen.isPad()) {
        return screen.screenWidth() / 5;
    }
    return screen.screenWidth() / (screen.screenFoldPhone() ? 8 : 2.7);
}

qreal FrequentWordRingChart::strokeWidth() {
    return setWidth(SizeConfig::instance().screenFoldPhone() ? 40 : 60);
}

QSize FrequentWordRingChart::sizeHint() const {
    // The stroke lies half inside and half outside the middle line: radius 150 and stroke 60 need
    // 2 * 150 + 60 = 360. Rounding up keeps the outer edge from being cut.
    const int extent = qCeil(2 * radius() + strokeWidth());
    return {extent, extent};
}

void FrequentWordRingChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A new width may be a new window class with another ring.
    setFixedHeight(sizeHint().height());
}

void FrequentWordRingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal middle = radius();
    const QRectF circle(QPointF(width() / 2.0 - middle, height() / 2.0 - middle),
                        QSizeF(2 * middle, 2 * middle));
    for (const Segment& segment : segments()) {
        // Flat caps end exactly at the segment's angles; round or square ones would run into the
        // neighbours.
        painter.setPen(QPen(segment.color, strokeWidth(), Qt::SolidLine, Qt::FlatCap));
        // Qt counts sixteenths of a degree anticlockwise from three o'clock.
        painter.drawArc(circle, qRound((90 - segment.startDegrees) * 16),
                        -qRound(segment.spanDegrees * 16));
    }
}
