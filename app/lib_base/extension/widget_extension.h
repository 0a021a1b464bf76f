#pragma once

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <functional>
#include <optional>

#include "lib_base/extension/container_box.h"
#include "lib_base/widgets/decorated_box.h"

class QWidget;
enum class ScrollPhysics;

// Four side values in design sizes.
struct EdgeValues {
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;
};

// The edges a layer is placed by inside its parent, in design sizes; an absent edge stays free.
struct PositionedEdges {
    std::optional<qreal> left;
    std::optional<qreal> top;
    std::optional<qreal> right;
    std::optional<qreal> bottom;
};

// Named arguments of the wrappers below: sizes are design sizes, insets logical pixels.
struct ContainerOptions {
    std::optional<Qt::Alignment> alignment;
    std::optional<BorderRadius> borderRadius;  // wins over `radius`
    QList<BoxShadow> boxShadow;
    std::optional<QColor> color;
    std::optional<BoxSizeConstraints> constraints;  // logical pixels
    std::optional<qreal> height;
    QString key;  // the wrapper's object name
    std::optional<LinearGradient> linearGradient;
    QMarginsF margin;
    QMarginsF padding;
    qreal radius = 0;
    std::optional<qreal> width;  // infinity fills the width given
};

struct FrameOptions {
    std::optional<QColor> bgColor;
    qreal borderWidth = 0.5;
    std::optional<QColor> color;  // the border; grey 0xFF9E9E9E when absent
    std::optional<qreal> height;
    QMarginsF margin;
    QMarginsF padding;
    qreal radius = 5;
    std::optional<qreal> width;  // infinity fills the width given
};

struct InkWellOptions {
    std::optional<BorderRadius> borderRadius;  // wins over `radius`
    std::optional<qreal> height;
    QMarginsF margin;
    QMarginsF padding;
    qreal radius = 0;
    std::optional<qreal> width;
};

struct InkWellFrameOptions {
    std::optional<QColor> bgColor;
    qreal borderWidth = 0.5;
    std::optional<qreal> height;
    QMarginsF margin;
    QMarginsF padding;
    std::optional<qreal> width;
};

struct ScrollViewOptions {
    QMarginsF padding;
    std::optional<ScrollPhysics> physics;  // clamping when absent
    Qt::Orientation scrollDirection = Qt::Vertical;
};

struct DividerOptions {
    qreal paddingBottom = 0;
    qreal paddingTop = 0;
    bool show = true;
};

// Chains wrapping operations on a view, each wrapping the result of the one before:
//
//   QWidget* card = WidgetExtension(row).toPaddingLeft(10).toFrame().toGestureDetector(open);
//
// Sizes are design sizes scaled by the base library's 0.9; edge insets (QMarginsF) and corner
// radii are logical pixels used as they are. Each wrapper takes over the view it holds; the
// result is unparented and owned by whoever adds it to a layout.
class WidgetExtension {
public:
    static constexpr QRgb kFrameBorderColor = 0xFF9E9E9E;
    static constexpr QRgb kDividerColor = 0xFFEBEBEB;

    explicit WidgetExtension(QWidget* view) : view_(view) {}

    QWidget* view() const { return view_; }
    operator QWidget*() const { return view_; }

    [[nodiscard]] WidgetExtension toPaddingLeft(qreal value) const;
    [[nodiscard]] WidgetExtension toPaddingTop(qreal value) const;
    [[nodiscard]] WidgetExtension toPaddingRight(qreal value) const;
    [[nodiscard]] WidgetExtension toPaddingBottom(qreal value) const;
    [[nodiscard]] WidgetExtension toPaddingHorizontal(qreal value) const;
    [[nodiscard]] WidgetExtension toPaddingVertical(qreal value) const;
    [[nodiscard]] WidgetExtension toPaddingSymmetric(qreal horizontal, qreal vertical = 0) const;
    [[nodiscard]] WidgetExtension toPaddingOnly(const EdgeValues& sides) const;
    // 8 on every side.
    [[nodiscard]] WidgetExtension toPaddingAll() const;
    [[nodiscard]] WidgetExtension toPadding(const QMarginsF& insets) const;
    [[nodiscard]] WidgetExtension toMarginOnly(const EdgeValues& sides) const;
    // 4 on every side.
    [[nodiscard]] WidgetExtension toMarginSymmetric() const;
    // Without a height the view keeps its own.
    [[nodiscard]] WidgetExtension toSizedBox(qreal width,
                                             std::optional<qreal> height = std::nullopt) const;
    [[nodiscard]] WidgetExtension toContainer(const ContainerOptions& options = {}) const;
    // A border on all four sides with rounded corners.
    [[nodiscard]] WidgetExtension toFrame(const FrameOptions& options = {}) const;
    [[nodiscard]] WidgetExtension toInkWell(const QColor& color, std::function<void()> onTap,
                                            const InkWellOptions& options = {}) const;
    [[nodiscard]] WidgetExtension toInkWellFrame(const QColor& borderColor,
                                                 std::function<void()> onTap, qreal radius,
                                                 const InkWellFrameOptions& options = {}) const;
    [[nodiscard]] WidgetExtension toGestureDetector(
        std::function<void()> onTap, std::function<void()> onVerticalDragEnd = {}) const;
    // A layer of a plain parent (one without a layout), kept at the given edges whenever the
    // parent resizes; along an axis with a free edge the view keeps its own size.
    [[nodiscard]] WidgetExtension toPositioned(const PositionedEdges& edges) const;
    // A layer filling its parent.
    [[nodiscard]] WidgetExtension toPositionedZero() const;
    [[nodiscard]] WidgetExtension toCenter() const;
    // The view itself, made to take the free space of its row or column in proportion to `flex`.
    [[nodiscard]] WidgetExtension toExpanded(int flex = 1) const;
    // The view itself, allowed a share of the free space but no more than its own size.
    [[nodiscard]] WidgetExtension toFlexible() const;
    // The view itself; hidden it takes no space. Its state survives either way.
    [[nodiscard]] WidgetExtension toVisibility(bool visible) const;
    // Drawn or not, the view keeps its space and still takes the pointer.
    [[nodiscard]] WidgetExtension toOpacityVisibility(bool visible) const;
    [[nodiscard]] WidgetExtension toOpacity(qreal opacity) const;
    // Drawn and hit only within the ellipse of its bounds.
    [[nodiscard]] WidgetExtension toClipOval() const;
    // As high as its content needs, however much height it is offered.
    [[nodiscard]] WidgetExtension toIntrinsicHeight() const;
    // At most 360 wide.
    [[nodiscard]] WidgetExtension toConstrainedBox() const;
    // Scrolls the view, with the platform's scroll bar.
    [[nodiscard]] WidgetExtension toSingleChildScrollView(
        const ScrollViewOptions& options = {}) const;
    // A thin divider line above the view.
    [[nodiscard]] WidgetExtension toDividerTop(const DividerOptions& options = {}) const;
    // Drawn turned clockwise about its centre; the pointer still meets it unturned.
    [[nodiscard]] WidgetExtension toTransformRotate(qreal degrees) const;

private:
    WidgetExtension contained(ContainerBox::Options options) const;
    WidgetExtension inMargin(const QMarginsF& margin) const;

    QWidget* view_;
};
