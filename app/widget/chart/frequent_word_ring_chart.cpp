/*
 * Draws a ring of coloured segments around a number and a caption, and glides from one set of
 * shares to the next. setShares stores a start and a target; each animation value only asks for a
 * repaint, and the painter then works out the shares for that moment through shownShares and
 * segments. The ring's size comes from the functions in the look, asked again at each layout and
 * paint, so nothing about it is cached but the widget's fixed height.
 */
#include "widget/chart/frequent_word_ring_chart.h"

#include <stdexcept>
#include <utility>

#include <QPainter>
#include <QVBoxLayout>
#include <QtMath>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "lib_audio_record/media_scheduler.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

// The opacity, from 0 to 1, replaces the alpha of the base text colour.
QColor ringInk(qreal opacity) {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    color.setAlphaF(opacity);
    return color;
}

}  // namespace

// The number of colours here also fixes how many shares setShares accepts. With a screen width of
// 800 the radius is 160 on a pad and 100 on a fold phone; a phone 378 wide gets 140.
FrequentWordRingChart::Look FrequentWordRingChart::phoneLook() {
    Look look;
    // Flat and retroflex, nasal finals, n-l and h-f, j-q-x, other sounds.
    look.colors = {0xFF87CBFF, 0xFF87A8FF, 0xFFBC88FF, 0xFFFF9DCE, 0xFF85EDFF};
    look.caption = QStringLiteral("常错字词");
    look.radius = [] {
        SizeConfig& screen = SizeConfig::instance();
        if (screen.isPad()) {
            return screen.screenWidth() / 5;
        }
        return screen.screenWidth() / (screen.screenFoldPhone() ? 8 : 2.7);
    };
    look.strokeWidth = [] { return setWidth(SizeConfig::instance().screenFoldPhone() ? 40 : 60); };
    return look;
}

// The look is moved into look_ first, so the later initialisers and the body must read look_, not
// the parameter. Both share lists start at zero, which draws no segment until setShares is called.
FrequentWordRingChart::FrequentWordRingChart(MediaScheduler& clock, Look look, QWidget* parent)
    : QWidget(parent),
      look_(std::move(look)),
      animation_(kAnimationMs, &ClockedAnimation::linear, clock),
      from_(look_.colors.size(), 0.0),
      target_(look_.colors.size(), 0.0) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // This already calls the look's radius and strokeWidth, so both must be set; an empty
    // std::function would throw.
    setFixedHeight(sizeHint().height());
    animation_.setOnValue([this](double) { update(); });

    auto* centre = new QVBoxLayout(this);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->setSpacing(0);
    centre->addStretch(1);
    CustomText::Options number;
    number.fontFamily = QStringLiteral("DIN");
    number.color = ringInk(1);
    count_ = new CustomText(QStringLiteral("0"),
                            font_config::textStyle(font_config::kBoldWeight, look_.countFontSize),
                            number);
    centre->addWidget(count_, 0, Qt::AlignHCenter);
    caption_ = new CustomText(
        look_.caption, font_config::textStyle(font_config::kNormalWeight, look_.captionFontSize),
        ringInk(0.5));
    centre->addWidget(caption_, 0, Qt::AlignHCenter);
    centre->addStretch(1);
}

void FrequentWordRingChart::setShares(const Shares& shares) {
    if (shares.size() != look_.colors.size()) {
        throw std::invalid_argument("FrequentWordRingChart: one share per colour");
    }
    // Setting the current target again leaves a running animation undisturbed.
    if (shares == target_) {
        return;
    }
    // Must come before target_ and the animation change, because it is computed from both. A share
    // halfway from 0.2 to 0.6 restarts from 0.4, so the ring doesn't jump.
    from_ = shownShares();
    target_ = shares;
    animation_.forward();
}

void FrequentWordRingChart::setCount(int count) {
    // Copies the whole span so that font and colour survive the change of text.
    TextSpan span = count_->span();
    span.text = QString::number(count);
    count_->setSpan(std::move(span));
}

FrequentWordRingChart::Shares FrequentWordRingChart::shownShares() const {
    const double fraction = animation_.value();
    Shares shown(target_.size());
    for (size_t group = 0; group < target_.size(); ++group) {
        shown[group] = from_[group] + (target_[group] - from_[group]) * fraction;
    }
    return shown;
}

std::vector<FrequentWordRingChart::Segment> FrequentWordRingChart::segments() const {
    const Shares shown = shownShares();
    std::vector<Segment> drawn;
    double start = 0;
    for (size_t group = 0; group < shown.size(); ++group) {
        const double span = 360.0 * shown[group];
        if (span > 0) {
            drawn.push_back({QColor::fromRgba(look_.colors[group]), start, span});
        }
        // Advances for skipped groups too, which keeps the order simple: shares 0.5, 0 and 0.25
        // give segments at 0 and 180 degrees, spanning 180 and 90. Shares are not normalised, so a
        // sum below 1 leaves a gap before the top.
        start += span;
    }
    return drawn;
}

QSize FrequentWordRingChart::sizeHint() const {
    // The stroke is centred on the radius, so half of it lies outside on either side: radius 100
    // and stroke 20 need 220.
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
    if (look_.emptyColor) {
        painter.setPen(QPen(QColor::fromRgba(*look_.emptyColor), strokeWidth()));
        painter.drawEllipse(circle);
    }
    for (const Segment& segment : segments()) {
        // Flat caps end each arc exactly at its angle; Qt's default square cap would run into the
        // neighbouring segment.
        painter.setPen(QPen(segment.color, strokeWidth(), Qt::SolidLine, Qt::FlatCap));
        // Qt counts sixteenths of a degree anticlockwise from three o'clock.
        painter.drawArc(circle, qRound((90 - segment.startDegrees) * 16),
                        -qRound(segment.spanDegrees * 16));
    }
}
