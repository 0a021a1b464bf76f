/*
 * Builds views by chaining calls on a handle that holds one widget. A call either puts that widget
 * into a new wrapper and returns a handle on the wrapper, or, as toExpanded, toFlexible and
 * toVisibility do, changes the widget in place and returns the same handle. The order of a chain
 * is therefore the order of nesting, with the last wrapper outermost. Edge values, widths and
 * heights in design sizes are scaled by the base library's factor on their way in, while the
 * QMarginsF insets and radii of callers pass unscaled.
 */
#include "lib_base/extension/widget_extension.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QTransform>
#include <QVBoxLayout>
#include <cmath>

#include "config/size_extension.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/extension/gesture_detector.h"

namespace {

constexpr qreal kPaddingAllValue = 8;
constexpr qreal kMarginSymmetricValue = 4;
constexpr qreal kConstrainedMaxWidth = 360;
constexpr qreal kDividerThickness = 0.36;

// An infinite size stays infinite under the scaling, which ContainerBox relies on to recognise a
// side that should expand.
qreal widgetExtensionScaled(qreal designSize) {
    return designSize * SizeExtension::kBaseLibraryScale;
}

// An unset value has to stay unset, because ContainerBox and the positioned layer treat absence
// differently from zero.
std::optional<qreal> widgetExtensionScaled(std::optional<qreal> designSize) {
    if (!designSize) {
        return std::nullopt;
    }
    return widgetExtensionScaled(*designSize);
}

QMarginsF widgetExtensionScaledSides(const EdgeValues& sides) {
    return QMarginsF(widgetExtensionScaled(sides.left), widgetExtensionScaled(sides.top),
                     widgetExtensionScaled(sides.right), widgetExtensionScaled(sides.bottom));
}

// A layer placed in its parent by edges, re-placed whenever the parent or its own content
// changes size.
class WidgetExtensionPositionedBox : public QWidget {
public:
    // The layer starts without a parent, so nothing is placed here; the first placement comes with
    // the ParentChange event.
    WidgetExtensionPositionedBox(QWidget* child, const PositionedEdges& edges) : edges_(edges) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(child);
    }

protected:
    bool event(QEvent* event) override {
        // While this event is delivered parentWidget is still the old parent, so this is the
        // moment to stop watching it. Otherwise the old parent's resizes would keep arriving here.
        if (event->type() == QEvent::ParentAboutToChange && parentWidget()) {
            parentWidget()->removeEventFilter(this);
        } else if (event->type() == QEvent::ParentChange && parentWidget()) {
            parentWidget()->installEventFilter(this);
            // The parent may already have its final size and send no resize, so the layer is
            // placed at once.
            place();
        } else if (event->type() == QEvent::LayoutRequest) {
            // The layout posts this request when the size hint of its content may have changed,
            // which moves a layer held by its right or bottom edge.
            place();
        }
        return QWidget::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parentWidget() && event->type() == QEvent::Resize) {
            place();
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    // Start and length along one axis of `extent`.
    static std::pair<qreal, qreal> span(std::optional<qreal> start, std::optional<qreal> end,
                                        qreal own, qreal extent) {
        // Two edges fix the length and the content's own size is ignored: in an extent of 300, a
        // start of 20 and an end of 30 give a length of 250. With the end of 30 alone, content of
        // 100 starts at 170.
        if (start && end) {
            return {*start, extent - *start - *end};
        }
        if (end) {
            return {extent - *end - own, own};
        }
        // With neither edge set the layer sits at the start of the axis in its own size.
        return {start.value_or(0), own};
    }

    void place() {
        if (!parentWidget()) {
            return;
        }
        const QSize own = sizeHint();
        const QSize extent = parentWidget()->size();
        const auto [x, width] = span(edges_.left, edges_.right, own.width(), extent.width());
        const auto [y, height] = span(edges_.top, edges_.bottom, own.height(), extent.height());
        // Edges that together exceed the parent give a negative length, such as 200 and 200 in
        // 300, which is raised to zero here.
        setGeometry(QRectF(x, y, std::max<qreal>(width, 0), std::max<qreal>(height, 0)).toRect());
    }

    PositionedEdges edges_;
};

// Clips drawing and the pointer to the ellipse of the bounds.
class WidgetExtensionOvalBox : public ContainerBox {
public:
    explicit WidgetExtensionOvalBox(QWidget* child) : ContainerBox(child, Options()) {}

protected:
    void resizeEvent(QResizeEvent* event) override {
        ContainerBox::resizeEvent(event);
        // A mask is a fixed region that does not follow the widget, so it is rebuilt from the new
        // bounds on every resize.
        setMask(QRegion(rect(), QRegion::Ellipse));
    }
};

// Draws its source turned about the source's centre.
class WidgetExtensionRotateEffect : public QGraphicsEffect {
public:
    explicit WidgetExtensionRotateEffect(qreal degrees) : degrees_(degrees) {}

    // The area grows to hold the turned corners, which would otherwise be cut off. A box of 100 by
    // 40 turned by 90 degrees needs 40 by 100 around the same centre.
    QRectF boundingRectFor(const QRectF& rect) const override { return turn(rect).mapRect(rect); }

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        // NoPad asks for the source's own pixels without the room for the effect, and offset
        // receives the point where that pixmap has to be drawn.
        const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, NoPad);
        painter->save();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // The true argument combines the turn with the painter's present transform instead of
        // replacing it, which keeps the widget at its place.
        painter->setTransform(turn(sourceBoundingRect(Qt::LogicalCoordinates)), true);
        painter->drawPixmap(offset, source);
        painter->restore();
    }

private:
    QTransform turn(const QRectF& box) const {
        const QPointF centre = box.center();
        // Qt applies these factors from left to right: the centre moves to the origin, the turn
        // happens there, and the centre moves back.
        return QTransform::fromTranslate(-centre.x(), -centre.y()) * QTransform().rotate(degrees_) *
               QTransform::fromTranslate(centre.x(), centre.y());
    }

    qreal degrees_;
};

// A straight line of a thickness that may be below one pixel.
class WidgetExtensionDividerLine : public QWidget {
public:
    WidgetExtensionDividerLine(qreal thickness, QColor color)
        : thickness_(thickness), color_(color) {
        // A widget cannot be a fraction of a pixel high, so 0.36 takes a row of 1 pixel.
        setFixedHeight(int(std::ceil(thickness_)));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // Antialiasing turns the fractional height into partial coverage, so the line looks
        // thinner than its full pixel row.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(QRectF(0, 0, width(), thickness_), color_);
    }

private:
    qreal thickness_;
    QColor color_;
};

}  // namespace

// The new box's layout takes view_ as its child, so from here on the returned handle is the one to
// place in a page; this handle still points at the inner view.
WidgetExtension WidgetExtension::contained(ContainerBox::Options options) const {
    return WidgetExtension(new ContainerBox(view_, std::move(options)));
}

WidgetExtension WidgetExtension::inMargin(const QMarginsF& margin) const {
    ContainerBox::Options options;
    options.margin = margin;
    return contained(std::move(options));
}

WidgetExtension WidgetExtension::toPaddingLeft(qreal value) const {
    return toPaddingOnly({value, 0, 0, 0});
}

WidgetExtension WidgetExtension::toPaddingTop(qreal value) const {
    return toPaddingOnly({0, value, 0, 0});
}

WidgetExtension WidgetExtension::toPaddingRight(qreal value) const {
    return toPaddingOnly({0, 0, value, 0});
}

WidgetExtension WidgetExtension::toPaddingBottom(qreal value) const {
    return toPaddingOnly({0, 0, 0, value});
}

WidgetExtension WidgetExtension::toPaddingHorizontal(qreal value) const {
    return toPaddingSymmetric(value);
}

WidgetExtension WidgetExtension::toPaddingVertical(qreal value) const {
    return toPaddingSymmetric(0, value);
}

WidgetExtension WidgetExtension::toPaddingSymmetric(qreal horizontal, qreal vertical) const {
    return toPaddingOnly({horizontal, vertical, horizontal, vertical});
}

WidgetExtension WidgetExtension::toPaddingOnly(const EdgeValues& sides) const {
    // The one scaling step for the padding calls given in design sizes, as toPadding takes its
    // insets as they are.
    return toPadding(widgetExtensionScaledSides(sides));
}

WidgetExtension WidgetExtension::toPaddingAll() const {
    // The scaled value is 7.2, which the layout rounds to 7 whole pixels.
    const qreal value = kPaddingAllValue;
    return toPaddingOnly({value, value, value, value});
}

WidgetExtension WidgetExtension::toPadding(const QMarginsF& insets) const {
    ContainerBox::Options options;
    options.padding = insets;
    return contained(std::move(options));
}

WidgetExtension WidgetExtension::toMarginOnly(const EdgeValues& sides) const {
    return inMargin(widgetExtensionScaledSides(sides));
}

WidgetExtension WidgetExtension::toMarginSymmetric() const {
    // Scaled to 3.6, which rounds back to 4 whole pixels in the layout.
    const qreal value = kMarginSymmetricValue;
    return toMarginOnly({value, value, value, value});
}

WidgetExtension WidgetExtension::toSizedBox(qreal width, std::optional<qreal> height) const {
    ContainerBox::Options options;
    // No alignment is set, so the view is stretched to the box. An infinite width makes the box
    // expand, and an unset height leaves it to the content.
    options.width = widgetExtensionScaled(width);
    options.height = widgetExtensionScaled(height);
    return contained(std::move(options));
}

WidgetExtension WidgetExtension::toContainer(const ContainerOptions& options) const {
    ContainerBox::Options box;
    box.margin = options.margin;
    box.padding = options.padding;
    box.decoration.color = options.color.value_or(Qt::transparent);
    box.decoration.gradient = options.linearGradient;
    // An explicit borderRadius wins over the single radius, which applies to all corners alike.
    box.decoration.borderRadius =
        options.borderRadius.value_or(BorderRadius::circular(options.radius));
    box.decoration.boxShadow = options.boxShadow;
    box.width = widgetExtensionScaled(options.width);
    box.height = widgetExtensionScaled(options.height);
    box.alignment = options.alignment;
    box.constraints = options.constraints;
    const WidgetExtension container = contained(std::move(box));
    // The name goes on the new box and not on the wrapped view, so a lookup by key finds the
    // container.
    container.view()->setObjectName(options.key);
    return container;
}

WidgetExtension WidgetExtension::toFrame(const FrameOptions& options) const {
    ContainerBox::Options box;
    box.margin = options.margin;
    box.padding = options.padding;
    box.decoration.color = options.bgColor.value_or(Qt::transparent);
    // In a frame, color is the border's and bgColor the fill; without bgColor whatever lies behind
    // shows through.
    box.decoration.borderColor = options.color.value_or(QColor::fromRgba(kFrameBorderColor));
    box.decoration.borderWidth = widgetExtensionScaled(options.borderWidth);
    box.decoration.borderRadius = BorderRadius::circular(options.radius);
    box.width = widgetExtensionScaled(options.width);
    box.height = widgetExtensionScaled(options.height);
    return contained(std::move(box));
}

WidgetExtension WidgetExtension::toInkWell(const QColor& color, std::function<void()> onTap,
                                           const InkWellOptions& options) const {
    // No colour is passed on, so the container is transparent and the InkWell's fill and press
    // highlight, painted beneath it, stay visible.
    ContainerOptions inner;
    inner.height = options.height;
    inner.padding = options.padding;
    inner.radius = options.radius;
    inner.width = options.width;
    const BorderRadius shape =
        options.borderRadius.value_or(BorderRadius::circular(options.radius));
    // The margin goes around the InkWell and not into the container, which keeps it out of the
    // tappable area.
    return WidgetExtension(new InkWell(toContainer(inner), color, shape, std::move(onTap)))
        .inMargin(options.margin);
}

WidgetExtension WidgetExtension::toInkWellFrame(const QColor& borderColor,
                                                std::function<void()> onTap, qreal radius,
                                                const InkWellFrameOptions& options) const {
    // The same radius goes to the frame and to the InkWell's shape, so the press highlight ends at
    // the frame's corners.
    FrameOptions frame;
    frame.bgColor = options.bgColor;
    frame.borderWidth = options.borderWidth;
    frame.color = borderColor;
    frame.height = options.height;
    frame.padding = options.padding;
    frame.radius = radius;
    frame.width = options.width;
    // The frame's own fill is the visible surface.
    return WidgetExtension(new InkWell(toFrame(frame), Qt::transparent,
                                       BorderRadius::circular(radius), std::move(onTap)))
        .inMargin(options.margin);
}

WidgetExtension WidgetExtension::toGestureDetector(std::function<void()> onTap,
                                                   std::function<void()> onVerticalDragEnd) const {
    return WidgetExtension(
        new GestureDetector(view_, std::move(onTap), std::move(onVerticalDragEnd)));
}

WidgetExtension WidgetExtension::toPositioned(const PositionedEdges& edges) const {
    return WidgetExtension(new WidgetExtensionPositionedBox(
        view_, {widgetExtensionScaled(edges.left), widgetExtensionScaled(edges.top),
                widgetExtensionScaled(edges.right), widgetExtensionScaled(edges.bottom)}));
}

WidgetExtension WidgetExtension::toPositionedZero() const {
    // Zero is a set edge, unlike an absent one: with all four set the layer covers its whole
    // parent and follows its size.
    return WidgetExtension(new WidgetExtensionPositionedBox(view_, {0, 0, 0, 0}));
}

WidgetExtension WidgetExtension::toCenter() const {
    ContainerBox::Options options;
    options.alignment = Qt::AlignCenter;
    return contained(std::move(options));
}

// Both directions get the stretch because the view does not know which way its future layout runs;
// a box layout reads the one along its own axis. The policy sits on the current view, so a wrapper
// added afterwards does not carry the stretch, and this call belongs at the end of a chain.
WidgetExtension WidgetExtension::toExpanded(int flex) const {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    policy.setHorizontalStretch(flex);
    policy.setVerticalStretch(flex);
    view_->setSizePolicy(policy);
    return *this;
}

WidgetExtension WidgetExtension::toFlexible() const {
    // Maximum makes the size hint the upper limit, so the view may shrink but does not grow into
    // its share of the space.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    policy.setHorizontalStretch(1);
    policy.setVerticalStretch(1);
    view_->setSizePolicy(policy);
    return *this;
}

// Hiding is explicit in Qt, so a view hidden here stays hidden when its parent is shown later.
WidgetExtension WidgetExtension::toVisibility(bool visible) const {
    // Showing a view without a parent would open it as a window of its own.
    if (!visible || view_->parentWidget()) {
        view_->setVisible(visible);
    }
    return *this;
}

// Unlike toVisibility, a view at opacity 0 keeps its space in the layout and still receives the
// pointer.
WidgetExtension WidgetExtension::toOpacityVisibility(bool visible) const {
    return toOpacity(visible ? 1 : 0);
}

WidgetExtension WidgetExtension::toOpacity(qreal opacity) const {
    // A widget holds one graphics effect, and setting another deletes the first. The box of its
    // own lets opacity and rotation be chained on the same view.
    const WidgetExtension box = contained(ContainerBox::Options());
    // Full opacity needs no effect, which spares the view from being rendered through an offscreen
    // pixmap.
    if (opacity < 1) {
        auto* effect = new QGraphicsOpacityEffect();
        effect->setOpacity(opacity);
        box.view()->setGraphicsEffect(effect);
    }
    return box;
}

WidgetExtension WidgetExtension::toClipOval() const {
    return WidgetExtension(new WidgetExtensionOvalBox(view_));
}

WidgetExtension WidgetExtension::toIntrinsicHeight() const {
    const WidgetExtension box = contained(ContainerBox::Options());
    // Fixed keeps the box at the height of its size hint when the surrounding layout has more to
    // give; the horizontal behaviour is left as it was.
    box.view()->setSizePolicy(box.view()->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    return box;
}

WidgetExtension WidgetExtension::toConstrainedBox() const {
    ContainerBox::Options options;
    options.constraints = BoxSizeConstraints();
    // The limit comes to 324 pixels. The other limits keep their defaults, so the box may be
    // narrower and of any height.
    options.constraints->maxWidth = widgetExtensionScaled(kConstrainedMaxWidth);
    return contained(std::move(options));
}

WidgetExtension WidgetExtension::toSingleChildScrollView(const ScrollViewOptions& options) const {
    // The padding is wrapped around the content before it enters the scroll view, so it scrolls
    // along instead of framing the viewport.
    auto* scroll = new KXScrollView(toPadding(options.padding), options.scrollDirection,
                                    options.physics.value_or(ScrollPhysics::clamping));
    if (options.scrollDirection == Qt::Vertical) {
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    return WidgetExtension(scroll);
}

WidgetExtension WidgetExtension::toDividerTop(const DividerOptions& options) const {
    auto* column = new QWidget();
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Without the line the view is still returned inside a column, so the nesting is the same
    // either way.
    if (options.show) {
        auto* line =
            new WidgetExtensionDividerLine(kDividerThickness, QColor::fromRgba(kDividerColor));
        layout->addWidget(
            WidgetExtension(line).toMarginOnly({0, options.paddingTop, 0, options.paddingBottom}));
    }
    layout->addWidget(view_);
    return WidgetExtension(column);
}

WidgetExtension WidgetExtension::toTransformRotate(qreal degrees) const {
    const WidgetExtension box = contained(ContainerBox::Options());
    // The effect changes the drawing alone: the layout still reserves the unturned size, and
    // pointer positions are not turned with the picture.
    box.view()->setGraphicsEffect(new WidgetExtensionRotateEffect(degrees));
    return box;
}
