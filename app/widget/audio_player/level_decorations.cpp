/*
 * Paints three independent decorations: an icon that steps through pictures on a timer, a row of
 * level columns and an outline drawn in part. The two progress widgets work alike: setProgress
 * stores the raw value and asks for a repaint, and the limits are applied in the static helpers
 * that paintEvent calls. Geometry is worked out afresh at each paint, so a resize needs no extra
 * handling.
 */
#include "widget/audio_player/level_decorations.h"

#include <cmath>

#include <QPainter>

#include "framework/delay_scheduler.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/image_util.h"

using namespace std::chrono_literals;

DynamicMic::DynamicMic(QStringList images, qreal size, DelayScheduler* scheduler, QWidget* parent)
    : QWidget(parent),
      images_(std::move(images)),
      size_(size),
      // An image item, so that asset names find their pictures.
      image_(new ImageItem(images_.value(0), size, size, this)),
      timer_(scheduler ? *scheduler : DelayScheduler::system(), this, 250ms, true, [this] {
          // Three pictures give 0, 1, 2, 0; with one or none the index stays at 0, and value()
          // turns a missing picture into an empty name.
          frameIndex_ = frameIndex_ < images_.size() - 1 ? frameIndex_ + 1 : 0;
          image_->setSource(images_.value(frameIndex_));
      }) {
    timer_.start();
}

QSize DynamicMic::sizeHint() const {
    return QSizeF(size_, size_).toSize();
}

ColumnProgressBar::ColumnProgressBar(Options options, QWidget* parent)
    : QWidget(parent), options_(options) {}

// There is one gap fewer than columns, so one spacing is added to the width before dividing: 100
// wide with 5 and 5 gives 105 / 10, so 10 columns. A width too small for one column still gives 1.
int ColumnProgressBar::columnCount(const Options& options, qreal width) {
    if (width <= 0) {
        return 10;
    }
    return std::max(
        1, int(std::floor((width + options.spacing) / (options.columnWidth + options.spacing))));
}

// Halves round up, so 0.25 of 10 columns fills 3; a progress of 1.2 is cut to 10.
int ColumnProgressBar::filledCount(double progress, int count) {
    return std::clamp(int(std::round(progress * count)), 0, count);
}

void ColumnProgressBar::setProgress(double progress) {
    options_.progress = progress;
    update();
}

QSize ColumnProgressBar::sizeHint() const {
    // With the default sizes this is 10 * 5 + 9 * 5 = 95 wide, for which columnCount again gives
    // 10.
    const int count = 10;
    return QSizeF(count * options_.columnWidth + (count - 1) * options_.spacing, options_.height)
        .toSize();
}

void ColumnProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const int count = columnCount(options_, width());
    const int filled = filledCount(options_.progress, count);
    for (int i = 0; i < count; ++i) {
        painter.setBrush(i < filled ? options_.activeColor : options_.inactiveColor);
        painter.drawRoundedRect(QRectF(i * (options_.columnWidth + options_.spacing), 0,
                                       options_.columnWidth, options_.height),
                                options_.radius, options_.radius);
    }
}

RectangularBorderProgressIndicator::RectangularBorderProgressIndicator(Options options,
                                                                       QWidget* parent)
    : QWidget(parent), options_(options) {}

QSize RectangularBorderProgressIndicator::sizeHint() const {
    return QSizeF(options_.width, options_.height).toSize();
}

void RectangularBorderProgressIndicator::setProgress(double progress) {
    options_.progress = progress;
    update();
}

// Runs counterclockwise on screen. Each arc box is 2 * radius wide and its start angle lies where
// the line before it ended, so the pieces join without a jump; 270 is the bottom of the circle and
// 0 its right side.
QPainterPath RectangularBorderProgressIndicator::createPath(const QRectF& rect, qreal radius) {
    const qreal d = radius * 2;
    QPainterPath path;
    path.moveTo(rect.center().x(), rect.bottom());
    path.lineTo(rect.right() - radius, rect.bottom());
    path.arcTo(QRectF(rect.right() - d, rect.bottom() - d, d, d), 270, 90);
    path.lineTo(rect.right(), rect.top() + radius);
    path.arcTo(QRectF(rect.right() - d, rect.top(), d, d), 0, 90);
    path.lineTo(rect.left() + radius, rect.top());
    path.arcTo(QRectF(rect.left(), rect.top(), d, d), 90, 90);
    path.lineTo(rect.left(), rect.bottom() - radius);
    path.arcTo(QRectF(rect.left(), rect.bottom() - d, d, d), 180, 90);
    path.lineTo(rect.center().x(), rect.bottom());
    return path;
}

QPainterPath RectangularBorderProgressIndicator::progressPath(const QRectF& rect, qreal radius,
                                                              double progress) {
    QPainterPath part;
    // The negated test also catches NaN, for which `progress <= 0` would be false.
    if (!(progress > 0)) {
        return part;
    }
    const QPainterPath outline = createPath(rect, radius);
    const double share = std::clamp(progress, 0.0, 1.0);
    // Walks the outline by length, so every stretch of it counts by its drawn size.
    constexpr int kSteps = 400;
    // Segments grow with the share: 0.5 takes 200 steps, while 0.001 still gets 1.
    const int steps = std::max(1, int(std::ceil(kSteps * share)));
    part.moveTo(outline.pointAtPercent(0));
    for (int i = 1; i <= steps; ++i) {
        // The min keeps rounding from passing the share, since pointAtPercent takes nothing above
        // 1.
        part.lineTo(outline.pointAtPercent(std::min(share, share * i / steps)));
    }
    return part;
}

void RectangularBorderProgressIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its line, so insetting by half the stroke keeps the outer half inside
    // the widget.
    const qreal half = options_.strokeWidth / 2;
    const QRectF outline = QRectF(rect()).adjusted(half, half, -half, -half);
    QPen pen(options_.trackColor, options_.strokeWidth, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(pen);
    painter.drawRoundedRect(outline, options_.borderRadius, options_.borderRadius);
    pen.setColor(options_.progressColor);
    painter.setPen(pen);
    // Drawn after the track to lie on top of it; with no brush set, the open path is stroked and
    // not filled.
    painter.drawPath(progressPath(outline, options_.borderRadius, options_.progress));
}
