/*
 * Builds dialog text in two steps: a style from weight, design size and colour, then a text view
 * that shows a string in it.
 */
#include "lib_base/dialog_builder/dialog_text.h"

#include "config/font_config.h"
#include "lib_base/widgets/text_view.h"

TextStyle dialogTextStyle(int weight, qreal designSize, const QColor& color) {
    TextStyle style;
    style.color = color;
    style.fontWeight = weight;
    // Only the size is taken from the font configuration; the weight and colour come straight from
    // the arguments.
    style.fontSize =
        font_config::textStyle(weight, designSize).value(font_config::kFontSizeKey).toReal();
    return style;
}

TextView* dialogText(const QString& text, const TextStyle& style, Qt::Alignment alignment,
                     std::optional<int> maxLines) {
    TextSpan span;
    span.text = text;
    span.style = style;
    TextViewOptions options;
    options.alignment = alignment;
    options.maxLines = maxLines;
    // The ellipsis goes with a line limit; unlimited text keeps the default overflow.
    if (maxLines) {
        options.overflow = TextOverflow::ellipsis;
    }
    return new TextView(std::move(span), options);
}
