/*
 * Paints equal segments, a highlight and the labels by hand, and moves between selections with two
 * independent animations. One drives the left edge of the highlight, the other blends the labels
 * between their unselected and selected looks; painting reads just the current values of both.
 * Child widgets over the segments take the taps and report an index, and the selection moves when
 * setSelectedIndex() is called. Positions derive from the widget's width, so the width has to be
 * set before anything is placed.
 */
#include "page/sentence_800/sentence_practice/widgets/segmented_tabs.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/click/custom_click.h"
#include "theme/kx_theme.h"
#include "widget/text/common_text_style.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kTabsLineColor = 0xFFE1E4E6;
constexpr int kTabsSlideMs = 180;
constexpr int kTabsRestyleMs = 160;
constexpr qreal kTabsLabelSize = 14;
constexpr qreal kTabsLabelPadding = 4;

// Blends each channel, alpha included, in a straight line: t = 0 gives `from`, t = 1 gives `to`. A
// t outside 0 to 1 could leave the range a colour channel may have.
QColor tabsBlend(const QColor& from, const QColor& to, qreal t) {
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

// Weights blend in steps of 100, as font weights come.
int tabsWeight(qreal emphasis) {
    const qreal weight = font_config::kNormalWeight +
                         (font_config::kMediumWeight - font_config::kNormalWeight) * emphasis;
    // A blend of 440 gives 400 and one of 460 gives 500, so the weight changes in a step while the
    // colour changes smoothly.
    return qRound(weight / 100) * 100;
}

}  // namespace

// The emphasis vectors take their size from labels_, which is declared before them and so is
// already filled.
_SegmentedTabs::_SegmentedTabs(QStringList labels, int selectedIndex, qreal width, qreal height,
                               qreal radius, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent),
      labels_(std::move(labels)),
      selected_(selectedIndex),
      radius_(setWidth(radius)),
      onTap_(std::move(onTap)),
      emphasisFrom_(labels_.size(), 0),
      emphasis_(labels_.size(), 0) {
    // Must come first: segmentWidth() divides the widget's width.
    setFixedSize(qRound(setWidth(width)), qRound(setWidth(height)));
    highlightLeft_ = selected_ * segmentWidth();
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        // The first selection starts in its final look, without an animation.
        emphasis_[i] = i == selected_ ? 1 : 0;
        QWidget* area = onCustomClick(new QWidget, [this, i] {
            if (onTap_) {
                onTap_(int(i));
            }
        });
        area->setParent(this);
        // Multiplying the fractional width keeps rounding errors from adding up: with 3 segments
        // in 100 pixels the third starts at 66.67, rounded to 67, not at 2 * 33 = 66.
        area->setGeometry(QRectF(i * segmentWidth(), 0, segmentWidth(), this->height()).toRect());
        segments_.push_back(area);
    }

    slide_.setDuration(kTabsSlideMs);
    slide_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        highlightLeft_ = value.toReal();
        update();
    });
    // Runs from 0 to 1 as one progress value shared by the labels, so its end values need no
    // change between selections.
    restyle_.setDuration(kTabsRestyleMs);
    restyle_.setStartValue(0.0);
    restyle_.setEndValue(1.0);
    connect(&restyle_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toReal();
        for (std::size_t i = 0; i < emphasis_.size(); ++i) {
            // At t = 0.5 a label that began at 0.4 stands at 0.7 if it is now selected, and at 0.2
            // if not.
            const qreal target = int(i) == selected_ ? 1 : 0;
            emphasis_[i] = emphasisFrom_[i] + (target - emphasisFrom_[i]) * t;
        }
        update();
    });
}

// The check for no labels avoids a division by zero.
qreal _SegmentedTabs::segmentWidth() const {
    return labels_.isEmpty() ? 0 : qreal(width()) / labels_.size();
}

// Selecting the current index again leaves a running animation alone. The callback is not called
// from here.
void _SegmentedTabs::setSelectedIndex(int index) {
    if (index == selected_) {
        return;
    }
    // Set before the animations start, as the slide's end and the labels' targets are worked out
    // from it.
    selected_ = index;
    slide_.stop();
    // Starts where the highlight is drawn now, so a change in mid-slide does not jump: stopped at
    // 120 and sent to segment 0, it runs from 120 to 0.
    slide_.setStartValue(highlightLeft_);
    slide_.setEndValue(selected_ * segmentWidth());
    slide_.start();
    restyle_.stop();
    // Copied before the start, because the blend is computed from this snapshot; an old one would
    // throw the labels back to an earlier look.
    emphasisFrom_ = emphasis_;
    restyle_.start();
}

// Compares whole pixels, so a change too small to show does nothing.
void _SegmentedTabs::setTabsWidth(qreal width) {
    const int pixels = qRound(setWidth(width));
    if (pixels == this->width()) {
        return;
    }
    setFixedWidth(pixels);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        segments_[i]->setGeometry(
            QRectF(qreal(i) * segmentWidth(), 0, segmentWidth(), height()).toRect());
    }
    // A running slide still aims at a position of the old width and would overwrite the new one.
    // The label blend does not depend on the width and runs on.
    slide_.stop();
    highlightLeft_ = selected_ * segmentWidth();
    update();
}

// Inner borders only: 4 segments of 100 pixels give 100, 200 and 300, a single one gives none.
QList<qreal> _SegmentedTabs::separatorPositions() const {
    QList<qreal> positions;
    for (qsizetype i = 1; i < labels_.size(); ++i) {
        positions.append(i * segmentWidth());
    }
    return positions;
}

QRectF _SegmentedTabs::highlightRect() const {
    return {highlightLeft_, 0, segmentWidth(), qreal(height())};
}

// Rounds the corners that meet the outer box: of three segments the first is rounded on its left,
// the last on its right, the middle nowhere. This follows the selection, not the drawn position,
// so the corners change as a slide begins.
BorderRadius _SegmentedTabs::highlightCorners() const {
    const qreal left = selected_ == 0 ? radius_ : 0;
    const qreal right = selected_ == labels_.size() - 1 ? radius_ : 0;
    return {left, right, right, left};
}

void _SegmentedTabs::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath outline;
    outline.addRoundedRect(box, radius_, radius_);
    // Keeps the square fills and separator ends inside the rounded outline.
    painter.setClipPath(outline);
    painter.fillRect(box, Qt::white);

    const QColor line = QColor::fromRgba(kTabsLineColor);
    painter.setPen(QPen(line, 1));
    for (const qreal x : separatorPositions()) {
        painter.drawLine(QPointF(x, 0), QPointF(x, box.height()));
    }

    // Painted after the separators, so it covers those it passes over, and before the labels,
    // which stay on top.
    BoxDecoration highlight;
    highlight.color = QColor::fromRgba(KXTheme::kAccentColor);
    highlight.borderRadius = highlightCorners();
    highlight.paint(painter, highlightRect());

    const QColor ink = QColor::fromRgba(KXTheme::kBaseTextColor);
    const qreal padding = setWidth(kTabsLabelPadding);
    for (qsizetype i = 0; i < labels_.size(); ++i) {
        CommonTextStyle style;
        style.fontSize = font_config::textStyle(font_config::kNormalWeight, kTabsLabelSize)
                             .value(font_config::kFontSizeKey)
                             .toReal();
        style.fontWeight = tabsWeight(emphasis_[i]);
        const QFont font = style.font();
        // A segment of 100 pixels with a padding of 4 leaves 92 for the text. Longer labels are
        // cut with an ellipsis, measured in the same font they are drawn in, since the weight
        // affects the width.
        const QRectF segmentBox(i * segmentWidth() + padding, 0, segmentWidth() - 2 * padding,
                                box.height());
        painter.setFont(font);
        painter.setPen(tabsBlend(ink, Qt::white, emphasis_[i]));
        painter.drawText(
            segmentBox, Qt::AlignCenter,
            QFontMetricsF(font).elidedText(labels_[i], Qt::ElideRight, segmentBox.width()));
    }

    // The border is drawn last and without the clip, which would cut into it. Moved in by half a
    // pixel, its line of width 1 covers exactly the outermost pixel.
    painter.setClipping(false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(line, 1));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
}
