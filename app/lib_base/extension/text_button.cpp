/*
 * Assembles a button from nested boxes: the label or spinner, a centring box with padding and a
 * minimum size, an InkWell that takes the tap, and a rounded frame outside. The layers scale
 * numbers at different points, ContainerBox taking final pixels while toText and toFrame scale
 * design sizes themselves.
 */
#include "lib_base/extension/text_button.h"

#include "lib_base/extension/container_box.h"
#include "lib_base/extension/gesture_detector.h"
#include "lib_base/extension/int_extension.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/extension/widget_extension.h"
#include "lib_base/widgets/progress_ring.h"
#include "theme/kx_theme.h"

namespace StringExtension {
namespace {

constexpr int kTextButtonMinimumSide = 30;
constexpr int kTextButtonSpinnerSide = 20;
constexpr int kTextButtonSpinnerStroke = 2;

QWidget* textButtonContent(const QString& text, const QColor& textColor,
                           const TextButtonOptions& options) {
    if (!options.progress) {
        TextOptions label;
        label.color = textColor;
        return toText(text, options.fontSize, label);
    }
    // ContainerBox and the ring are given pixels, so the side is scaled here: 20 becomes 18.
    const qreal side = IntExtension::w(kTextButtonSpinnerSide);
    auto* spinner =
        new ProgressRing(side, IntExtension::w(kTextButtonSpinnerStroke),
                         options.progressColor.value_or(QColor::fromRgba(KXTheme::kAccentColor)));
    ContainerBox::Options box;
    box.width = side;
    box.height = side;
    box.alignment = Qt::AlignCenter;
    return new ContainerBox(spinner, box);
}

}  // namespace

QWidget* toTextButton(const QString& text, const QColor& textColor, std::function<void()> onPressed,
                      qreal width, const TextButtonOptions& options) {
    ContainerBox::Options inner;
    inner.padding = options.padding;
    inner.alignment = Qt::AlignCenter;
    // Only the lower limits are set, at 27 pixels each way, so a long label can still widen the
    // button.
    inner.constraints = BoxSizeConstraints();
    inner.constraints->minWidth = IntExtension::w(kTextButtonMinimumSide);
    inner.constraints->minHeight = IntExtension::w(kTextButtonMinimumSide);
    // The padding lies inside the InkWell and therefore belongs to the tappable area.
    auto* button = new InkWell(new ContainerBox(textButtonContent(text, textColor, options), inner),
                               options.backgroundColor.value_or(Qt::transparent),
                               BorderRadius::circular(options.radius), std::move(onPressed));
    // toFrame scales width and height, so they go in as design sizes: 100 becomes 90, and infinity
    // stays infinite. The radius passes unscaled, equal to the InkWell's, so that fill and border
    // share their corners.
    FrameOptions frame;
    frame.width = width;
    frame.height = options.height;
    frame.radius = options.radius;
    frame.color = options.borderColor;
    return WidgetExtension(button).toFrame(frame);
}

}  // namespace StringExtension
