/*
 * Turns a resolved text style into the forms the drawing code takes: a font, a span, and the view
 * options for wrapping and overflow. An empty family is replaced before it reaches the font or the
 * span.
 */
#include "widget/text/common_text_style.h"

#include "config/font_config.h"

QString CommonTextStyle::defaultFontFamily() const {
    return fontFamily.isEmpty() ? QString(font_config::kDefaultFontFamily) : fontFamily;
}

QStringList CommonTextStyle::fontFamilies() const {
    return font_config::families(fontFamily);
}

QFont CommonTextStyle::font() const {
    return font_config::font(defaultFontFamily(), fontSize, fontWeight);
}

// Only the weight has a fallback here. The map must carry a size, since an absent one reads as 0
// and not as the struct's 14.
QFont CommonTextStyle::fontOf(const QVariantMap& style) {
    CommonTextStyle common;
    common.fontSize = style.value(font_config::kFontSizeKey).toReal();
    common.fontWeight =
        style.value(font_config::kFontWeightKey, font_config::kNormalWeight).toInt();
    return common.font();
}

TextSpan CommonTextStyle::span() const {
    TextStyle style;
    style.color = color;
    style.fontSize = fontSize;
    style.fontWeight = fontWeight;
    style.fontFamily = defaultFontFamily();
    style.height = height;
    style.decoration = decoration;
    style.decorationColor = decorationColor;
    style.decorationThickness = 1.0;
    return TextSpan{text, style, {}, {}};
}

// With soft wrap off, maxLines is ignored: a value of 3 still gives 1.
TextViewOptions CommonTextStyle::viewOptions() const {
    TextViewOptions options;
    options.alignment = textAlign;
    // Without soft wrap the text stays on one line.
    options.maxLines = softWrap ? maxLines : std::optional<int>(1);
    options.overflow = ellipsis ? TextOverflow::ellipsis : TextOverflow::clip;
    return options;
}
